#pragma once
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Reading a state dump of the store by component type and field, the way a level designer
// thinks of it: which patches show, what each one opens.
struct DumpedComponent {
    const nlohmann::json* Object = nullptr;
    const nlohmann::json* Component = nullptr;

    bool Shown() const { return (*Object)["activeInHierarchy"].get<bool>(); }
    std::string Path() const { return (*Object)["path"].get<std::string>(); }
    const nlohmann::json& operator[](const char* field) const { return (*Component)[field]; }
};

class SceneQuery {
public:
    // Keeps its own copy of the dump: what it finds points into it.
    explicit SceneQuery(nlohmann::json dump) : _dump(std::move(dump)) {}
    SceneQuery(const SceneQuery&) = delete;
    SceneQuery& operator=(const SceneQuery&) = delete;

    std::vector<DumpedComponent> All(const std::string& type) const;
    // Every purchasable thing of the store: areas (machines, shelves, hire patches) and offices.
    std::vector<DumpedComponent> Purchasables() const;
    // Those shown and still locked: the price patches a player sees.
    std::vector<DumpedComponent> LockedPatchesShown() const;
    const nlohmann::json* Object(const std::string& path) const;

    static bool IsActive(const DumpedComponent& c);
    // The path a {"ref": path} field points at; empty for null.
    static std::string RefPath(const nlohmann::json& ref);

private:
    nlohmann::json _dump;
};
