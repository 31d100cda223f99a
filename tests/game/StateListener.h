#pragma once
#include <string>
#include <vector>

#include "engine/scene/ComponentRegistry.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerBase.h"

// A manager that writes every state change it hears as "<Label>:<new>/<current>", where
// current is what GameManager.CurrentGameState read while the handler ran.
class StateListener : public game::ManagerBase {
public:
    static std::vector<std::string>& Heard() {
        static std::vector<std::string> heard;
        return heard;
    }
    static void Register() { engine::Describe<StateListener>("StateListener").Field("Label", &StateListener::Label); }

    std::string Label;

    void OnGameStateChanged(game::GameState newState) override {
        const auto* manager = game::GameManager::Instance();
        Heard().push_back(Label + ":" + std::to_string(static_cast<int>(newState)) + "/" +
                          std::to_string(manager ? static_cast<int>(manager->CurrentGameState) : -1));
    }
};
