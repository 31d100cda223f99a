/*
 * Builds a JSON snapshot of the world by walking the object tree depth first from its roots,
 * nesting each object's components and children inside it. One RefWriter travels through the whole
 * walk and is handed to each described component field.
 */
#include "engine/scene/StateDump.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

namespace engine {

using nlohmann::json;

namespace {

json DumpObject(const Object& o, RefWriter& refs) {
    // Transform vectors get a writer of their own, so the shared `refs` is used for component
    // fields alone.
    RefWriter plain;
    json j;
    j["name"] = o.Name();
    j["path"] = o.Path();
    j["active"] = o.ActiveSelf();
    j["activeInHierarchy"] = o.ActiveInHierarchy();
    j["layer"] = o.Layer();
    j["localPosition"] = FieldCodec<glm::vec3>::Write(o.LocalPosition(), plain);
    j["localEuler"] = FieldCodec<glm::vec3>::Write(o.LocalEulerAngles(), plain);
    j["localScale"] = FieldCodec<glm::vec3>::Write(o.LocalScale(), plain);
    j["position"] = FieldCodec<glm::vec3>::Write(o.Position(), plain);
    j["euler"] = FieldCodec<glm::vec3>::Write(o.EulerAngles(), plain);
    json comps = json::array();
    for (const auto& c : o.Components()) {
        json cj;
        const ComponentDesc* desc = ComponentRegistry::Instance().Find(*c);
        cj["type"] = desc ? desc->Name : std::string("(undescribed)");
        cj["enabled"] = c->Enabled();
        // A component without a description still appears, with its type placeholder and enabled
        // flag but no fields.
        if (desc)
            for (const auto& f : desc->Fields) cj[f.Name] = f.Write(*c, refs);
        comps.push_back(std::move(cj));
    }
    j["components"] = std::move(comps);
    json kids = json::array();
    for (const Object* child : o.Children()) kids.push_back(DumpObject(*child, refs));
    j["children"] = std::move(kids);
    return j;
}

}  // namespace

json StateDump::Dump(const World& world) {
    RefWriter refs;
    json objects = json::array();
    for (const Object* root : world.RootObjects()) objects.push_back(DumpObject(*root, refs));
    // Each inner pair starts with a string, which makes nlohmann::json build an object here, not
    // an array.
    return json{{"time", world.Now()},
                {"frame", world.Time().FrameCount},
                {"scene", world.CurrentSceneName()},
                {"objects", std::move(objects)}};
}

}  // namespace engine
