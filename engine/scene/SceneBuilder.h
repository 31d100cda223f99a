#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
class World;

// Builds objects from the JSON of a scene or template file, or copies objects.
//
// An object is {"name", "active", "layer", "tag", "position", "rotation", "scale",
// "components": [{"type": "T", "enabled": true, "<field>": value...}], "children": [...]}
// or {"template": "<name>", ...overrides of name/active/transform...,
// "override": {"<component type>": {"<field>": value...}}} (fields of the template root's
// components). References are {"ref": "Top/Child/Grandchild"}, a path from one of the
// file's top-level objects; inside a template, a path from the template's own root name
// starts at the placed copy, wherever it is placed and whatever it is named.
//
// Nothing runs while building; the caller runs the lifecycle steps (Activate) on the
// returned objects, which are in file order. On any error nothing is left behind.
class SceneBuilder {
public:
    // Reads a template file by name ("Customer" -> <templates>/Customer.json).
    using TemplateSource = std::function<nlohmann::json(const std::string& name)>;

    SceneBuilder(World& world, std::string fileLabel, TemplateSource templates = nullptr);

    std::vector<Object*> Build(const nlohmann::json& objects, Object* parent);
    // Runs the lifecycle steps of what Build returned: object by object in that order, the
    // created steps of its components and then their enabled steps, for every object
    // active in the hierarchy. No before-first-frame step runs before the next frame.
    static void Activate(World& world, const std::vector<Object*>& built);
    // Builds one copy of a template file's object, as code asks for it (nothing places it).
    std::vector<Object*> BuildTemplate(const std::string& name, Object* parent);

    // Where template files are read from, for messages ("<folder>/<name>.json").
    void SetTemplateFolder(std::string folder) { _templateFolder = std::move(folder); }

    // Copies `source` and everything under it below `parent`; references inside the copy
    // point into the copy, references to outside objects stay as they are. The lifecycle
    // steps of the copy have run when this returns.
    static Object& Copy(World& world, Object& source, Object* parent);

    // Object tree to JSON (the same format Build reads).
    static nlohmann::json Serialize(const Object& object, class RefWriter& refs);

private:
    struct Pending;
    // Where an object comes from: its file, its path in that file and, for an object of a
    // template, where the template was placed (itself a whole "file: object" text).
    struct Site {
        std::string File;
        std::string Path;
        std::string PlacedAt;
    };
    struct TemplateInUse {
        std::string Name;
        std::string File;
    };
    // The placed templates around an object: each one's root name in its file and its copy.
    using TemplateScopes = std::vector<std::pair<std::string, Object*>>;
    Object& BuildObject(const nlohmann::json& j, Object* parent, Site site, int depth, std::vector<Pending>& pending,
                        std::vector<Object*>& order, TemplateScopes scopes);
    // Follows "template" keys (a template may itself be placed from another) and merges the
    // overrides; `site` becomes the template's root and `rootNames` gets each template's root
    // name. A template met again is a cycle.
    const nlohmann::json& ExpandTemplates(const nlohmann::json& j, nlohmann::json& merged, Site& site,
                                          std::vector<std::string>& rootNames);
    static std::string Where(const Site& site);
    std::string TemplateFile(const std::string& name) const;

    World& _world;
    std::string _file;
    TemplateSource _templates;
    std::string _templateFolder;
    std::vector<Object*> _tops;
    std::vector<TemplateInUse> _chain;  // templates being built, outermost first
    bool _placedByCode = false;
};

}  // namespace engine
