#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "CharacterFixture.h"
#include "game/characters/Character.h"
#include "game/stations/Item.h"

// The characters' headless world with a save file of its own (read back with SavedFile,
// as a later run would see it after the process was killed), a player, and helpers that
// put products on a stack.
class StaffTest : public CharacterTest {
protected:
    StaffTest();
    ~StaffTest() override;

    // A product of the first area lying on the floor: "SpidermanComic" or "SpidermanFigure".
    static nlohmann::json Product(const std::string& name, const std::string& kind, glm::vec3 at);
    // An AI character of that component type ("Customer", "Employee", "Casier") with hands.
    static nlohmann::json Walker(const std::string& name, const std::string& type, glm::vec3 at);
    // Gives `count` fresh comics to the character and lets them land.
    void GiveComics(game::Character& character, int count);

    std::optional<long long> Saved(const std::string& key) const;
    // Steps frames until `done` holds, at most `maxSeconds` of game time.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds);

    // The shell with item templates in the pool (comics and figures of the first area, the
    // decorative bill) and a floor.
    static nlohmann::json StoreShell();
    // An open (state 1) or locked (0) machine making comics of area `area` at `at`, with
    // `spots` employee spots in front (towards -z), a 5-item pile and a 1 s interval.
    static nlohmann::json MachineJson(const std::string& name, int area, int state, glm::vec3 at, int spots);
    // A shelf of the first area (open unless `state` is 0) showing `kind` (comics by
    // default) with `slots` slots and one employee spot.
    static nlohmann::json ShelfJson(const std::string& name, glm::vec3 at, int slots, int kind = 1, int state = 1);
    static nlohmann::json TrashJson(glm::vec3 at);

    std::filesystem::path saveDir;

private:
    int _made = 0;
};
