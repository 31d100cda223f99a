#include "StaffFixture.h"

#include <unistd.h>

#include "SavedFile.h"
#include "engine/store/KeyValueStore.h"
#include "game/economy/ProgressStoreService.h"

using nlohmann::json;

namespace fs = std::filesystem;

StaffTest::StaffTest() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    saveDir = fs::temp_directory_path() / ("mc_staff_" + std::to_string(::getpid()) + "_" + name);
    fs::remove_all(saveDir);
    world.AddService<game::ProgressStoreService>(saveDir);
}

StaffTest::~StaffTest() {
    std::error_code ec;
    fs::remove_all(saveDir, ec);
}

json StaffTest::Product(const std::string& name, const std::string& kind, glm::vec3 at) {
    const int type = kind == "SpidermanFigure" ? 2 : 1;
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "Rigidbody"}, {"UseGravity", false}},
              {{"type", "BoxCollider"}, {"Size", {0.3, 0.1, 0.3}}},
              {{"type", kind}, {"Type", type}, {"Rigidbody", {{"ref", name}}}, {"Colliders", {{{"ref", name}}}}}}}};
}

json StaffTest::Walker(const std::string& name, const std::string& type, glm::vec3 at) {
    return {{"name", name},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "Rigidbody"},
               {"UseGravity", false},
               {"FreezeRotationX", true},
               {"FreezeRotationY", true},
               {"FreezeRotationZ", true}},
              {{"type", "CapsuleCollider"}, {"Center", {0, 0.8, 0}}, {"Radius", 0.3}, {"Height", 1.6}},
              {{"type", "Animator"}},
              {{"type", type},
               {"Rigidbody", {{"ref", name}}},
               {"Animator", {{"ref", name}}},
               {"TakeItemDuration", 0.2},
               {"Target", {at.x, at.y, at.z}},
               {"ItemParent", {{"ref", name + "/Hands"}}},
               {"ItemRefPos", {{"ref", name + "/Hands/Top"}}}}}},
            {"children", {{{"name", "Hands"}, {"position", {0, 1, 0.5}}, {"children", {{{"name", "Top"}}}}}}}};
}

void StaffTest::GiveComics(game::Character& character, int count) {
    json products = json::array();
    for (int i = 0; i < count; ++i) {
        const glm::vec3 at = character.Owner().Position() + glm::vec3(0.0f, 0.5f, 0.5f);
        products.push_back(Product("Comic" + std::to_string(_made++), "SpidermanComic", at));
    }
    for (engine::Object* o : Load(products))
        if (auto* item = o->GetComponent<game::Item>()) character.AddItemList(*item);
    Run(std::max(0.5, static_cast<double>(character.TakeItemDuration) + 0.1));
}

std::optional<long long> StaffTest::Saved(const std::string& key) const {
    return SavedFile::Int(saveDir / engine::KeyValueStore::FileName, key);
}
