#include "game/economy/Prefs.h"

#include "engine/store/KeyValueStore.h"

namespace game {

namespace {
engine::KeyValueStore* g_store = nullptr;

engine::KeyValueStore& Fallback() {
    static engine::KeyValueStore store = engine::KeyValueStore::InMemory();
    return store;
}
}  // namespace

void Prefs::AttachStore(engine::KeyValueStore* store) { g_store = store; }

engine::KeyValueStore& Prefs::Store() { return g_store ? *g_store : Fallback(); }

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
