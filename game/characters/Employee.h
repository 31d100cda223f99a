#pragma once
#include <memory>

#include "engine/schedule/Completion.h"
#include "game/characters/AICharacter.h"

namespace game {

// A hired helper that carries products from machines to shelves.
class Employee : public AICharacter {
public:
    // Standing on its claimed spot: machines and shelves serve it only while this is set.
    bool CanInterackt = false;

    // Starts the next errand unless one is under way; the result is done when the errand
    // under way has ended. The idle state waits on it before it looks at the target. With
    // no errands to run, it is done at once.
    virtual engine::CompletionPtr ChooseAction() {
        auto done = std::make_shared<engine::Completion>();
        done->Done = true;
        return done;
    }
};

}  // namespace game
