/*
 * Searches a state dump for components by type and for objects by path. Walk visits the whole
 * tree, and the queries build on All, which pairs each component with its object by pointers into
 * the held dump.
 */
#include "SceneQuery.h"

#include <functional>

using nlohmann::json;

namespace {

// Visits a parent before its children, so results come in dump order.
void Walk(const json& objects, const std::function<void(const json&)>& visit) {
    for (const json& o : objects) {
        visit(o);
        Walk(o["children"], visit);
    }
}

}  // namespace

std::vector<DumpedComponent> SceneQuery::All(const std::string& type) const {
    std::vector<DumpedComponent> out;
    Walk(_dump["objects"], [&](const json& o) {
        for (const json& c : o["components"])
            if (c["type"] == type) out.push_back({&o, &c});
    });
    return out;
}

std::vector<DumpedComponent> SceneQuery::Purchasables() const {
    std::vector<DumpedComponent> out;
    // Results are grouped in this order of types, not in scene order.
    for (const char* type : {"Machine", "Shelf", "HireEmployee", "HROffice", "ManagerOffice"}) {
        auto found = All(type);
        out.insert(out.end(), found.begin(), found.end());
    }
    return out;
}

std::vector<DumpedComponent> SceneQuery::LockedPatchesShown() const {
    std::vector<DumpedComponent> out;
    for (const DumpedComponent& c : Purchasables())
        if (c.Shown() && !IsActive(c)) out.push_back(c);
    return out;
}

const json* SceneQuery::Object(const std::string& path) const {
    const json* found = nullptr;
    Walk(_dump["objects"], [&](const json& o) {
        // The first match is kept if a path occurs twice; the walk still runs to the end.
        if (!found && o["path"] == path) found = &o;
    });
    return found;
}

bool SceneQuery::IsActive(const DumpedComponent& c) {
    const json& state = c["CurrentState"];
    // The state may be dumped as a name or as a number, where 1 means active.
    return state.is_string() ? state == "Active" : state.get<int>() == 1;
}

std::string SceneQuery::RefPath(const json& ref) {
    return ref.is_object() && ref.contains("ref") ? ref["ref"].get<std::string>() : std::string();
}
