/*
 * Builds the world the checkout tests run in: services first, then a scene assembled as JSON, then
 * a navigation bake and one frame. Tests extend the array from Scene() with registers, piles or
 * other objects and hand it to Start(), after which the lookups by path and the pool helpers can
 * be used. The helpers that make customers and bills draw on the scene's own pool, so they need
 * the "Pool" object to be loaded.
 */
#include "CheckoutFixture.h"

#include "SavedFile.h"
#include "TestGame.h"
#include "engine/audio/SilentBackend.h"
#include "engine/nav/NavigationService.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsService.h"
#include "engine/tween/TweenService.h"
#include "game/characters/Customer.h"
#include "game/characters/Player.h"
#include "game/core/ObjectPoolingManager.h"
#include "game/stations/CashRegister.h"
#include "game/stations/Item.h"
#include "game/stations/Money.h"

using nlohmann::json;

CheckoutTest::CheckoutTest() : GameTestWorld(MC_ASSET_DIR) { AddServices(); }

void CheckoutTest::NextRun() {
    // Services belong to a world, so the new one needs its own set. AddServices() also points
    // `silent` at the new world's sound device.
    Restart();
    AddServices();
}

void CheckoutTest::AddServices() {
    world->AddService<engine::PhysicsService>();
    world->AddService<engine::NavigationService>(*world);
    world->AddService<engine::TweenService>();
    silent = &TestGame::AddSilentSound(*world);
}

json CheckoutTest::Scene(int canvases) {
    json scene = json::parse(R"([
      {"name": "Game", "components": [{"type": "GameManager", "UIManager": {"ref": "UI"}}]},
      {"name": "Audio", "components": [{"type": "SoundAsset", "soundClipArray": [
          {"sound": "Payment", "clip": "sfx_register"}, {"sound": "Money", "clip": "sfx_coin"}]}]},
      {"name": "UI", "components": [{"type": "UIManager", "InGameGroup": {"ref": "UI/InGame"}}], "children": [
        {"name": "InGame", "components": [{"type": "UIInGameGroup", "Joystick": {"ref": "UI/InGame/Joystick"}}],
         "children": [{"name": "Joystick", "components": [{"type": "Joystick", "DeadZone": 0}]}]}]},
      {"name": "Floor", "position": [0, -0.1, 0], "components": [
          {"type": "NavSurface", "Size": [20, 0.2, 20]}, {"type": "BoxCollider", "Size": [20, 0.2, 20]}]},
      {"template": "SpidermanComic", "active": false},
      {"template": "SpidermanFigure", "active": false},
      {"template": "BatmanComic", "active": false},
      {"template": "Money", "active": false},
      {"template": "Customer", "active": false},
      {"name": "Pool", "components": [{"type": "ObjectPoolingManager",
          "Items": [{"ref": "SpidermanComic"}, {"ref": "SpidermanFigure"}, {"ref": "BatmanComic"}],
          "SpiderComicTemplate": {"ref": "SpidermanComic"}, "SpiderFigureTemplate": {"ref": "SpidermanFigure"},
          "BatmanComicTemplate": {"ref": "BatmanComic"},
          "MoneyTemplate": {"ref": "Money"}, "CustomerTemplate": {"ref": "Customer"},
          "ItemParent": {"ref": "Pool/Items"}, "AIParent": {"ref": "Pool/Parking"}}],
       "children": [{"name": "Items"}, {"name": "Parking", "position": [0, 0, -8]}]},
      {"template": "Player", "position": [6, 0, 0]}
    ])");
    // Picks UI/InGame by position: the third object of the array above and its first child.
    // Putting an object ahead of "UI" would send the panels to the wrong place.
    json& group = scene[2]["children"][0];
    for (int i = 0; i < canvases; ++i) {
        const std::string name = "Bubble" + std::to_string(i);
        const std::string path = "UI/InGame/" + name;
        // The key does not exist at first; push_back on the null value turns it into an array.
        // With zero canvases the key is never written.
        group["components"][0]["CustomerCanvasPool"].push_back({{"ref", path}});
        group["children"].push_back(json::parse(R"({"active": false, "components": [{"type": "UICustomerCanvas"}],
            "children": [{"name": "ImgItem", "components": [{"type": "UiImage"}]},
                         {"name": "TxtItemAmount", "components": [{"type": "UiText"}]},
                         {"name": "ImgEmoji", "components": [{"type": "UiImage"}]}]})"));
        // Taken anew in each round, since the next push_back may move the array's elements and
        // leave an older reference dangling.
        json& canvas = group["children"].back();
        canvas["name"] = name;
        canvas["components"][0]["ImgItem"] = {{"ref", path + "/ImgItem"}};
        canvas["components"][0]["TxtItemAmount"] = {{"ref", path + "/TxtItemAmount"}};
        canvas["components"][0]["ImgEmoji"] = {{"ref", path + "/ImgEmoji"}};
    }
    return scene;
}

json CheckoutTest::Register() { return json{{"template", "CashRegister"}, {"position", {0, 0, 4}}}; }

json CheckoutTest::Pile(const std::string& name, const std::string& id, int spots, glm::vec3 at) {
    json pile = {{"name", name}, {"position", {at.x, at.y, at.z}}, {"children", json::array()}};
    json placers = json::array();
    for (int i = 0; i < spots; ++i) {
        const std::string spot = "Spot" + std::to_string(i);
        // Spots are children, so their positions are relative to the pile: three spots lie at x 0,
        // 0.6 and 1.2 from it.
        pile["children"].push_back(
            {{"name", spot}, {"position", {0.6 * i, 0, 0}}, {"components", {{{"type", "ItemPlacer"}}}}});
        // The path begins with the pile's name, so it has to match the object's "name" above. The
        // list keeps the order in which the spots were made.
        placers.push_back({{"ref", name + "/" + spot}});
    }
    pile["components"] = {{{"type", "MoneyInteractable"}, {"ID", id}, {"_moneyPlacer", placers}}};
    return pile;
}

void CheckoutTest::Start(const json& objects) {
    Load(objects);
    // The bake needs the loaded NavSurface, so it follows Load, and it comes before the first
    // frame so that characters already have ground to walk on.
    world->GetService<engine::NavigationService>().Bake();
    Frame();
}

void CheckoutTest::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

engine::Object& CheckoutTest::Obj(const std::string& path) { return SceneObjects::Find(*world, path); }

game::ObjectPoolingManager& CheckoutTest::Pool() { return Get<game::ObjectPoolingManager>("Pool"); }
game::CashRegister& CheckoutTest::TheRegister() { return Get<game::CashRegister>("CashRegister"); }
game::Player& CheckoutTest::ThePlayer() { return Get<game::Player>("Player"); }

game::Customer& CheckoutTest::Shopper(glm::vec3 at, const std::vector<int>& prices) {
    game::Customer* customer = Pool().GetCustomerFromPool();
    // Stops the test with a clear message where a null pointer would otherwise be followed.
    if (!customer) throw std::runtime_error("the pool made no customer");
    customer->Owner().SetPosition(at);
    // Its target is the place where it already stands, so it has no way to go.
    customer->SetTarget(at, nullptr);
    // Capacity equals the number of prices, so {2, 2} makes a customer who wants two comics and
    // gets both.
    customer->ItemCapacity = static_cast<int>(prices.size());
    customer->ItemSprite = "ComicBook:#d62828";
    Frame();
    for (int price : prices) {
        game::Item* comic = Pool().GetItemFromPool(game::ItemType::ComicSpider);
        // Overwrites the cost on this one pooled item, which lets a test choose the price without
        // touching the template.
        comic->Cost = price;
        // As a station hands it over: carried products do not collide.
        for (const auto& collider : comic->Colliders) collider->SetEnabled(false);
        customer->AddItemList(*comic);
    }
    // Handed-over comics join the list only after some time, so this runs up to 3 simulated
    // seconds for the count to match.
    RunUntil([customer, &prices] { return customer->Items.size() == prices.size(); }, 3.0);
    return *customer;
}

game::Money& CheckoutTest::Bill() {
    game::Money* bill = Pool().GetMoneyFromPool();
    if (!bill) throw std::runtime_error("the pool made no bill");
    return *bill;
}

int CheckoutTest::Plays(const std::string& clip) const {
    int n = 0;
    // The comparison adds 1 for a matching clip and 0 for another.
    for (const auto& play : silent->Plays()) n += play.ClipName == clip;
    return n;
}

// A key the file does not hold reads as -1, which keeps it apart from a stored 0.
long long CheckoutTest::Saved(const std::string& key) const { return SavedFile::Int(SaveFile(), key).value_or(-1); }
