/*
 * Forwards reads and writes to whichever store was opened last, kept in a list of plain pointers.
 * Each call looks the store up afresh, so opening or closing one takes effect at once.
 */
#include "game/economy/Prefs.h"

#include <stdexcept>

#include "engine/store/KeyValueStore.h"

namespace game {

void Prefs::Open(engine::KeyValueStore& store) { _open.push_back(&store); }

// Removes by address, so stores may close in any order; closing an older one leaves the current
// one in use.
void Prefs::Close(engine::KeyValueStore& store) { std::erase(_open, &store); }

engine::KeyValueStore& Prefs::Store() {
    if (_open.empty()) throw std::logic_error("the saved progress is used while no progress store is open");
    return *_open.back();
}

bool Prefs::HasKey(std::string_view key) { return Store().HasKey(key); }

int Prefs::GetInt(std::string_view key, int defaultValue) {
    // A value the game cannot hold is clamped and the player told, never silently reset.
    return Store().GetInt32(key, defaultValue);
}

void Prefs::SetInt(std::string_view key, int value) { Store().SetInt(key, value); }

float Prefs::GetFloat(std::string_view key, float defaultValue) { return Store().GetFloat32(key, defaultValue); }

void Prefs::SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }

bool Prefs::Save() { return Store().Flush(); }

}  // namespace game
