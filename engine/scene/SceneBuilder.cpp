/*
 * Turns JSON into live objects in two passes, and turns objects back into JSON for copying. Build
 * first walks the array through BuildObject, which expands templates, creates objects depth first
 * and sets their component fields aside as Pending entries. The second pass reads those fields
 * through FileResolver, so a reference may point at an object that comes later in the file. The
 * passes share _tops (the roots built so far, used both for resolving paths and for undoing a
 * failed build) and _chain (the templates being expanded, used to find cycles). Copy joins both
 * directions: Serialize with a CopyWriter, then Build on the result.
 */
#include "engine/scene/SceneBuilder.h"

#include <set>

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/JsonShape.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/World.h"

namespace engine {

using nlohmann::json;

// The field values of one component, kept until the whole tree exists. Scopes is a copy per
// component because the surrounding templates differ from object to object, and Where is the
// finished location text for error messages.
struct SceneBuilder::Pending {
    Component* Target;
    const ComponentDesc* Desc;
    json Fields;
    std::string Where;
    TemplateScopes Scopes;
};

namespace {

const std::set<std::string> kObjectKeys = {"name",  "active",     "layer",    "tag",      "position", "rotation",
                                           "scale", "components", "children", "template", "id",       "override"};

std::string Got(const json& j) { return detail::Describe(j); }

// The name an unnamed object goes by in messages: its place in its array.
std::string IndexName(std::size_t i) {
    // Index 2 gives "#2".
    std::string name = std::to_string(i);
    name.insert(name.begin(), '#');
    return name;
}

// Resolves paths from the file's top-level objects, and {"id": n} for objects outside it.
// Inside a placed template, a path that starts with the template's own root name starts
// at the placed copy (the innermost template first).
class FileResolver : public RefResolver {
public:
    FileResolver(World& world, const std::vector<Object*>& tops) : _world(world), _tops(tops) {}
    // Must be set again for each component before its fields are read; while it is null, Resolve
    // looks at the top-level objects alone.
    void SetScopes(const std::vector<std::pair<std::string, Object*>>* scopes) { _scopes = scopes; }
    Object* Resolve(const json& ref) override {
        const json& r = ref.at("ref");
        // A number is an object's id, as CopyWriter writes it for targets outside the copied tree.
        // It is looked up in the whole world, and an object that has gone since is reported
        // instead of giving a null reference.
        if (r.is_number_unsigned()) {
            if (Object* o = _world.FindObjectById(r.get<std::uint64_t>())) return o;
            throw FieldError("expected a living object, the referenced one is gone");
        }
        if (!r.is_string()) throw FieldError("expected a reference path string, got " + Got(r));
        const std::string path = r.get<std::string>();
        // "Shop/Desk/Lamp" splits into first = "Shop" and the rest "Desk/Lamp" for Find. Without a
        // slash, substr(0, npos) yields the whole path, so first is the object itself.
        const std::size_t slash = path.find('/');
        const std::string first = path.substr(0, slash);
        if (_scopes) {
            // Scopes are stored outermost first, so walking backwards tries the innermost template
            // first. Once a root name matches, the search ends there: a missing child throws and
            // does not fall through to an outer template or to a top-level object of the same
            // name.
            for (auto it = _scopes->rbegin(); it != _scopes->rend(); ++it) {
                if (it->first != first) continue;
                if (slash == std::string::npos) return it->second;
                if (Object* o = it->second->Find(path.substr(slash + 1))) return o;
                throw FieldError("expected a path to an object in template \"" + first + "\", found nothing at \"" +
                                 path + "\"");
            }
        }
        // Unlike the template search, a failed Find moves on to the next top, because several
        // top-level objects may share a name and the path may exist under a later one.
        for (Object* top : _tops) {
            if (top->Name() != first) continue;
            if (slash == std::string::npos) return top;
            if (Object* o = top->Find(path.substr(slash + 1))) return o;
        }
        throw FieldError("expected a path to an object in this file, found nothing at \"" + path + "\"");
    }

private:
    World& _world;
    const std::vector<Object*>& _tops;
    const std::vector<std::pair<std::string, Object*>>* _scopes = nullptr;
};

// {"override": {"Machine": {"Cost": 50}}} on a placed template: field values for the first
// component of each named type on the template's root object.
void ApplyOverrides(json& merged, const json& overrides, const std::string& where) {
    if (!overrides.is_object())
        throw SceneError(where + ": override: expected {\"<component type>\": {fields...}}, got " + Got(overrides));
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        if (!it.value().is_object())
            throw SceneError(where + ": override." + it.key() + ": expected {fields...}, got " + Got(it.value()));
        json* target = nullptr;
        if (merged.contains("components") && merged["components"].is_array())
            for (json& c : merged["components"])
                if (c.is_object() && c.value("type", std::string()) == it.key()) {
                    target = &c;
                    break;
                }
        if (!target) throw SceneError(where + ": override: the template has no component \"" + it.key() + "\"");
        // Replaces or adds single fields; the component's other fields keep the template's values.
        for (auto f = it.value().begin(); f != it.value().end(); ++f) (*target)[f.key()] = f.value();
    }
}

}  // namespace

SceneBuilder::SceneBuilder(World& world, std::string fileLabel, TemplateSource templates)
    : _world(world), _file(std::move(fileLabel)), _templates(std::move(templates)) {}

// Gives for example: scene.json: object "Shop/Door" (placed at ...). PlacedAt is itself such a
// text, so nested placements show up as nested parentheses.
std::string SceneBuilder::Where(const Site& site) {
    std::string where = site.File + ": object \"" + site.Path + "\"";
    if (!site.PlacedAt.empty()) where += " (placed at " + site.PlacedAt + ")";
    return where;
}

std::string SceneBuilder::TemplateFile(const std::string& name) const {
    return _templateFolder.empty() ? "template \"" + name + "\"" : _templateFolder + "/" + name + ".json";
}

std::vector<Object*> SceneBuilder::Build(const json& objects, Object* parent) {
    if (!objects.is_array()) throw SceneError(_file + ": expected \"objects\" to be an array, got " + Got(objects));
    // Checked before the recursion starts, on the array as given; template bodies are fetched
    // later and fall under the depth limit in BuildObject.
    if (JsonShape::Depth(objects) > JsonShape::MaxDepth)
        throw SceneError(_file + ": nested deeper than " + std::to_string(JsonShape::MaxDepth) + " levels");
    std::vector<Pending> pending;
    std::vector<Object*> order;
    // A builder can be used again after a failed Build, which may leave entries in both lists, so
    // each run starts by emptying them.
    _tops.clear();
    _chain.clear();
    // Lives until the function returns or throws, so it spans both passes and also the discarding
    // in the catch block.
    World::BuildScope building(_world);
    try {
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const json& j = objects[i];
            const std::string name = j.is_object() && j.contains("name") && j["name"].is_string()
                                         ? j["name"].get<std::string>()
                                         : IndexName(i);
            // The name worked out above serves only as a label in messages. BuildObject does its
            // own strict check, after a template has had the chance to supply the name.
            BuildObject(j, parent, Site{_file, name, {}}, 0, pending, order, {});
        }
        FileResolver resolver(_world, _tops);
        // Second pass: every object and component exists by now, so references resolve whatever
        // their order in the file. Entries run in the order the components were added.
        for (auto& p : pending) {
            resolver.SetScopes(&p.Scopes);
            for (auto it = p.Fields.begin(); it != p.Fields.end(); ++it) {
                const FieldDesc* f = p.Desc->FindField(it.key());
                const std::string where = p.Where + ": " + p.Desc->Name + "." + it.key();
                if (!f)
                    throw SceneError(where + ": no such field (" + p.Desc->Name + " has " + [&] {
                        std::string names;
                        for (const auto& fd : p.Desc->Fields) names += (names.empty() ? "" : ", ") + fd.Name;
                        return names.empty() ? std::string("no fields") : names;
                    }() + ")");
                try {
                    // The codec knows what was wrong with the value but not where it stood; the
                    // catch below puts the file, object, component and field in front of the
                    // message.
                    f->Read(*p.Target, it.value(), resolver);
                } catch (const FieldError& e) {
                    throw SceneError(where + ": " + e.what());
                }
            }
        }
    } catch (...) {
        // Discarding the roots is enough to name the whole build, since deeper objects were
        // created below them. BuildObject records a root right after creating it, so one that
        // fails halfway is in the list too.
        for (Object* top : _tops) _world.DiscardBuilt(*top);
        throw;
    }
    return order;
}

std::vector<Object*> SceneBuilder::BuildTemplate(const std::string& name, Object* parent) {
    // Tells ExpandTemplates that the outermost placement is the one made up below, not one written
    // in a file. It is reset on both ways out, or a later Build would leave out a real placement
    // from its messages.
    _placedByCode = true;
    try {
        // The braces make an array of one object, such as [{"template": "Customer"}], so the
        // template takes the same route as a placed one.
        std::vector<Object*> objects = Build(json::array({{{"template", name}}}), parent);
        _placedByCode = false;
        return objects;
    } catch (...) {
        _placedByCode = false;
        throw;
    }
}

// Returns j itself when it names no template, which saves a copy, and otherwise the caller's
// `merged`. The result is therefore a reference that holds only as long as both arguments live.
const json& SceneBuilder::ExpandTemplates(const json& j, json& merged, Site& site,
                                          std::vector<std::string>& rootNames) {
    const json* current = &j;
    // Field overrides of each placement, outermost first; applied innermost first once the
    // components of the last template are in, so that the outer placement has the last word.
    std::vector<std::pair<json, std::string>> overrides;
    while (current->contains("template")) {
        const json& ref = (*current)["template"];
        if (!ref.is_string()) throw SceneError(Where(site) + ": template: expected a template name, got " + Got(ref));
        const std::string name = ref.get<std::string>();
        const std::string file = TemplateFile(name);
        // _chain holds the templates around this object as well as those followed in this loop. If
        // A has a child placing B and B has a child placing A, the chain is A, B when A comes up
        // again, and the message reads "A.json -> B.json -> A.json", with the folder in front when
        // one is set.
        for (std::size_t i = 0; i < _chain.size(); ++i) {
            if (_chain[i].Name != name) continue;
            std::string cycle;
            for (std::size_t k = i; k < _chain.size(); ++k) cycle += _chain[k].File + " -> ";
            throw SceneError(Where(site) + ": template \"" + name + "\": a cycle of templates: " + cycle + file);
        }
        json body;
        try {
            // Thrown inside the try on purpose, so that this message and those of the template
            // source both get the placement's location and the template's name.
            if (!_templates) throw SceneError("no template folder is set");
            body = _templates(name);
        } catch (const std::exception& e) {
            throw SceneError(Where(site) + ": template \"" + name + "\": " + e.what());
        }
        if (!body.is_object()) throw SceneError(Where(site) + ": template \"" + name + "\": expected an object");
        // The template's own name is its root's path inside the template file.
        const std::string rootName =
            body.contains("name") && body["name"].is_string() ? body["name"].get<std::string>() : "#0";
        rootNames.push_back(rootName);
        // The location is stored now because `site` is about to become the template's root, while
        // a bad override should be reported at its placement.
        if (current->contains("override")) overrides.emplace_back((*current)["override"], Where(site));
        // Keys of the placement replace the template's values whole: a "children" array takes the
        // place of the template's array and is not joined to it. "template" and "override" are
        // left out so that the body's own pair, if it has one, survives for the next round of the
        // loop.
        for (auto it = current->begin(); it != current->end(); ++it)
            if (it.key() != "template" && it.key() != "override") body[it.key()] = it.value();
        // `current` may point at `merged`, so this assignment has to come after the last read of
        // the placement's keys.
        merged = std::move(body);
        current = &merged;
        const bool byCode = _placedByCode && site.File == _file && _chain.empty();
        // The new Site is complete before it is assigned, so Where still describes the placement.
        // A scene object "Shop" placing Customer gives the template's file, its root name as the
        // path, and the scene's "Shop" text as PlacedAt.
        site = Site{file, rootName, byCode ? std::string() : Where(site)};
        _chain.push_back({name, file});
    }
    // No "template" key is left here, so a remaining "override" sits on an object that places
    // nothing.
    if (current->contains("override"))
        throw SceneError(Where(site) + ": override: only a placed template can override its fields");
    // If the outer placement sets Cost to 50 and an inner one sets it to 20, the reverse walk
    // writes 20 first and then 50, so 50 stays.
    for (auto it = overrides.rbegin(); it != overrides.rend(); ++it) ApplyOverrides(merged, it->first, it->second);
    return *current;
}

// Creates one object and then its children by recursion, parent before child, which gives `order`
// its file order. Site and scopes are passed by value because each call changes its own: a
// template's names must reach the objects under it but not its siblings.
Object& SceneBuilder::BuildObject(const json& j, Object* parent, Site site, int depth, std::vector<Pending>& pending,
                                  std::vector<Object*>& order, TemplateScopes scopes) {
    // Counts across template borders, which the JSON depth check in Build cannot see. The top
    // object has depth 0, so 64 still builds and 65 throws.
    if (depth > 64) throw SceneError(Where(site) + ": objects nested deeper than 64 levels");
    if (!j.is_object()) throw SceneError(Where(site) + ": expected an object {...}, got " + Got(j));

    // Remembers the chain as it was outside this object; ExpandTemplates adds one entry for each
    // template it follows.
    const std::size_t chainBefore = _chain.size();
    json expanded;
    std::vector<std::string> rootNames;
    const json& merged = ExpandTemplates(j, expanded, site, rootNames);

    // Runs on the merged object, so a misspelt key is caught whether it came from the placement or
    // from a template.
    for (auto it = merged.begin(); it != merged.end(); ++it)
        if (!kObjectKeys.count(it.key())) throw SceneError(Where(site) + ": unknown key \"" + it.key() + "\"");
    if (!merged.contains("name") || !merged["name"].is_string())
        throw SceneError(Where(site) + ": name: expected a string, got " +
                         (merged.contains("name") ? Got(merged["name"]) : std::string("nothing")));
    const std::string name = merged["name"].get<std::string>();
    // '/' separates the steps of a reference path, so a name containing it could not be reached.
    if (name.empty() || name.find('/') != std::string::npos)
        throw SceneError(Where(site) + ": name: expected a non-empty name without '/', got \"" + name + "\"");

    Object& o = _world.CreateObject(name, parent);
    // Done before the remaining keys are read, since those can throw and Build's cleanup depends
    // on this list.
    if (depth == 0) _tops.push_back(&o);
    // When a template is itself placed from another, each root name leads to this same object,
    // outermost first as Resolve expects.
    for (const std::string& root : rootNames) scopes.emplace_back(root, &o);
    order.push_back(&o);
    FileResolver noResolver(_world, _tops);
    // The type of `value` selects the codec. A missing key returns early without calling the
    // setter, so the object keeps the transform it was created with.
    auto readTransform = [&](const char* key, auto& value, auto setter) {
        if (!merged.contains(key)) return;
        try {
            FieldCodec<std::decay_t<decltype(value)>>::Read(value, merged[key], noResolver);
        } catch (const FieldError& e) {
            throw SceneError(Where(site) + ": " + key + ": " + e.what());
        }
        setter(value);
    };
    glm::vec3 pos(0.0f), scale(1.0f);
    glm::quat rot(1, 0, 0, 0);
    readTransform("position", pos, [&](const glm::vec3& v) { o.SetLocalPosition(v); });
    readTransform("rotation", rot, [&](const glm::quat& v) { o.SetLocalRotation(v); });
    readTransform("scale", scale, [&](const glm::vec3& v) { o.SetLocalScale(v); });
    if (merged.contains("active")) {
        if (!merged["active"].is_boolean())
            throw SceneError(Where(site) + ": active: expected true or false, got " + Got(merged["active"]));
        o.SetActive(merged["active"].get<bool>());
    }
    if (merged.contains("layer")) {
        const json& l = merged["layer"];
        // The range is tested in 64 bits before narrowing to int: 4294967296 would otherwise
        // become 0 and pass. Both branches are needed because json stores integers as either
        // signed or unsigned, and a negative one must not be read as unsigned.
        const bool inRange = l.is_number_integer() &&
                             (l.is_number_unsigned() ? l.get<std::uint64_t>() <= 31
                                                     : l.get<std::int64_t>() >= 0 && l.get<std::int64_t>() <= 31);
        if (!inRange) throw SceneError(Where(site) + ": layer: expected an integer 0..31, got " + Got(l));
        o.SetLayer(l.get<int>());
    }
    if (merged.contains("tag")) {
        if (!merged["tag"].is_string())
            throw SceneError(Where(site) + ": tag: expected a string, got " + Got(merged["tag"]));
        o.SetTag(merged["tag"].get<std::string>());
    }

    if (merged.contains("components")) {
        const json& comps = merged["components"];
        if (!comps.is_array()) throw SceneError(Where(site) + ": components: expected an array, got " + Got(comps));
        for (std::size_t i = 0; i < comps.size(); ++i) {
            const json& c = comps[i];
            const std::string where = Where(site) + ": component " + std::to_string(i);
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                throw SceneError(where + ": expected {\"type\": \"<component type>\", ...}, got " + Got(c));
            const std::string type = c["type"].get<std::string>();
            const ComponentDesc* desc = ComponentRegistry::Instance().Find(type);
            if (!desc) throw SceneError(where + ": unknown component type \"" + type + "\"");
            Component& comp = desc->Add(o);
            // A copy to take keys out of. The second pass treats each remaining key as a field
            // name, so "type" and "enabled" have to go or they would be refused as unknown fields.
            json fields = c;
            fields.erase("type");
            if (fields.contains("enabled")) {
                if (!fields["enabled"].is_boolean())
                    throw SceneError(Where(site) + ": " + type + ".enabled: expected true or false, got " +
                                     Got(fields["enabled"]));
                comp.SetEnabled(fields["enabled"].get<bool>());
                fields.erase("enabled");
            }
            // Fields wait for the second pass because they may refer to objects not made yet. The
            // scopes copied here already include this object's own template names.
            pending.push_back({&comp, desc, std::move(fields), Where(site), scopes});
        }
    }

    if (merged.contains("children")) {
        const json& kids = merged["children"];
        if (!kids.is_array()) throw SceneError(Where(site) + ": children: expected an array, got " + Got(kids));
        for (std::size_t i = 0; i < kids.size(); ++i) {
            const json& k = kids[i];
            const std::string childName = k.is_object() && k.contains("name") && k["name"].is_string()
                                              ? k["name"].get<std::string>()
                                              : IndexName(i);
            // Children keep the file and placement of the merged object. An unnamed second child
            // of "Shop" is labelled "Shop/#1".
            BuildObject(k, &o, Site{site.File, site.Path + "/" + childName, site.PlacedAt}, depth + 1, pending, order,
                        scopes);
        }
    }
    // Drops this object's templates once its children are done, so that a sibling may place the
    // same template without being taken for a cycle.
    _chain.resize(chainBefore);
    return o;
}

namespace {
// Writes references inside the copied tree as paths from its root and the rest by id.
class CopyWriter : public RefWriter {
public:
    explicit CopyWriter(const Object& root) : _root(root) {}
    json Write(const Object* o) override {
        if (!o) return nullptr;
        if (o == &_root) return json{{"ref", _root.Name()}};
        // Builds the path upwards from the target: for Lamp in Desk in Shop, "Lamp" becomes
        // "Desk/Lamp" and is written as "Shop/Desk/Lamp". The copy's root keeps the source's name
        // and is the sole top-level object of its build, so the path leads into the copy.
        if (o->IsDescendantOf(_root)) {
            std::string path = o->Name();
            for (const Object* p = o->Parent(); p != &_root; p = p->Parent()) path = p->Name() + "/" + path;
            return json{{"ref", _root.Name() + "/" + path}};
        }
        // Read back by the number branch of FileResolver::Resolve, so it finds the same living
        // object and not a copy.
        return json{{"ref", o->Id()}};
    }

private:
    const Object& _root;
};
}  // namespace

// `refs` decides how references are written, which keeps the tree walk the same for different
// uses. Layer 0, an empty tag, an enabled component and empty lists are left out, as Build treats
// a missing key as the default.
json SceneBuilder::Serialize(const Object& object, RefWriter& refs) {
    json j;
    j["name"] = object.Name();
    j["active"] = object.ActiveSelf();
    if (object.Layer() != 0) j["layer"] = object.Layer();
    if (!object.Tag().empty()) j["tag"] = object.Tag();
    // The transform holds no references, so the codecs get a plain writer just to fill the
    // parameter.
    RefWriter plain;
    j["position"] = FieldCodec<glm::vec3>::Write(object.LocalPosition(), plain);
    j["rotation"] = FieldCodec<glm::quat>::Write(object.LocalRotation(), plain);
    j["scale"] = FieldCodec<glm::vec3>::Write(object.LocalScale(), plain);
    json comps = json::array();
    for (const auto& c : object.Components()) {
        const ComponentDesc* desc = ComponentRegistry::Instance().Find(*c);
        if (!desc) continue;  // not described: nothing of it can be written
        json cj;
        cj["type"] = desc->Name;
        if (!c->Enabled()) cj["enabled"] = false;
        for (const auto& f : desc->Fields) cj[f.Name] = f.Write(*c, refs);
        comps.push_back(std::move(cj));
    }
    if (!comps.empty()) j["components"] = std::move(comps);
    if (object.ChildCount() > 0) {
        json kids = json::array();
        for (const Object* child : object.Children()) kids.push_back(Serialize(*child, refs));
        j["children"] = std::move(kids);
    }
    return j;
}

void SceneBuilder::Activate(World& world, const std::vector<Object*>& built) { world.ActivateBuilt(built); }

// The JSON tree is complete before Build adds objects, so a copy placed below its own source does
// not end up copying itself. No template source is passed, because Serialize writes templates'
// objects out in full and never a "template" key.
Object& SceneBuilder::Copy(World& world, Object& source, Object* parent) {
    CopyWriter writer(source);
    json tree = json::array({Serialize(source, writer)});
    SceneBuilder builder(world, "copy of \"" + source.Path() + "\"");
    std::vector<Object*> objects = builder.Build(tree, parent);
    world.ActivateBuilt(objects);
    // Parents come before children in the result, and the tree has one root, so the first object
    // is the copy's root.
    return *objects.front();
}

}  // namespace engine
