/*
 * Builds a scene as JSON in which one pooling component points at template objects by path. A
 * table drives the product kinds: each row yields a template object, a field on the pool and an
 * entry in its Items list, so the three stay in step. The bills, the shopper and the helper are
 * added by hand. The root array comes last because it copies the templates and the pool, so
 * anything added to them later would not reach the scene.
 */
#include "PoolScene.h"

using nlohmann::json;

nlohmann::json PoolScene(int itemCount, bool withEmployeeTemplate) {
    struct Kind {
        const char* Class;
        int Type;
        const char* Field;
    };
    // Field is spelled out because it can't be derived from Class: "SpidermanComic" goes under
    // "SpiderComicTemplate", without the "man".
    const Kind kinds[] = {
        {"SpidermanComic", 1, "SpiderComicTemplate"},      {"SpidermanFigure", 2, "SpiderFigureTemplate"},
        {"DrOctopusFigure", 3, "DrOctopusFigureTemplate"}, {"BatmanComic", 4, "BatmanComicTemplate"},
        {"BatmanFigure", 5, "BatmanFigureTemplate"},       {"JokerFigure", 6, "JokerFigureTemplate"},
        {"IronmanComic", 7, "IronmanComicTemplate"},       {"IronmanFigure", 8, "IronmanFigureTemplate"},
        {"DrDoomFigure", 9, "DrDoomFigureTemplate"},
    };
    json templates = json::array();
    json pool = {{"type", "ObjectPoolingManager"},
                 {"ItemCount", itemCount},
                 {"Items", json::array()},
                 {"ItemParent", {{"ref", "Items"}}},
                 {"AIParent", {{"ref", "AI"}}}};
    for (const Kind& k : kinds) {
        // "type" names the component and "Type" is its own field; JSON keys are case-sensitive, so
        // both fit in one object. The extra braces make "components" an array with one entry.
        templates.push_back({{"name", k.Class}, {"components", {{{"type", k.Class}, {"Type", k.Type}}}}});
        pool[k.Field] = {{"ref", std::string("Templates/") + k.Class}};
        pool["Items"].push_back({{"ref", std::string("Templates/") + k.Class}});
    }
    templates.push_back({{"name", "Bill"}, {"scale", {2, 2, 2}}, {"components", {{{"type", "Money"}}}}});
    templates.push_back(
        {{"name", "DecoBill"}, {"scale", {3, 3, 3}}, {"rotation", {0, 45, 0}}, {"components", {{{"type", "Money"}}}}});
    // The Customer component sits on Body, one level below the object the pool refers to, and only
    // LookA starts active.
    templates.push_back(json::parse(R"({"name": "Shopper", "position": [5, 0, 5], "children": [
        {"name": "Body", "position": [1, 0, 0], "components": [{"type": "Customer", "Hots": [
            {"ref": "Templates/Shopper/Body/LookA"}, {"ref": "Templates/Shopper/Body/LookB"},
            {"ref": "Templates/Shopper/Body/LookC"}]}],
         "children": [{"name": "LookA"}, {"name": "LookB", "active": false}, {"name": "LookC", "active": false}]}]})"));
    templates.push_back(json::parse(R"({"name": "Helper", "components": [{"type": "Employee"}]})"));
    pool["MoneyTemplate"] = {{"ref", "Templates/Bill"}};
    pool["NonInteractableMoneyTemplate"] = {{"ref", "Templates/DecoBill"}};
    pool["CustomerTemplate"] = {{"ref", "Templates/Shopper"}};
    // Without the flag the Helper template still exists; just the pool's reference to it is left
    // out.
    if (withEmployeeTemplate) pool["EmployeeTemplate"] = {{"ref", "Templates/Helper"}};
    pool["Casier"] = {{"ref", "Cashier"}};

    return json::array({
        {{"name", "Game"}, {"components", {{{"type", "GameManager"}}}}},
        {{"name", "Templates"}, {"active", false}, {"children", templates}},
        {{"name", "Items"}},
        {{"name", "AI"}},
        {{"name", "Cashier"}, {"active", false}, {"components", {{{"type", "Casier"}}}}},
        {{"name", "Pool"}, {"components", {pool}}},
    });
}
