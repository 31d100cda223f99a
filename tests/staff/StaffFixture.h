#pragma once
#include <filesystem>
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

    std::filesystem::path saveDir;

private:
    int _made = 0;
};
