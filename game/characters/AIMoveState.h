#pragma once
#include <memory>

#include "engine/scene/Ref.h"
#include "game/characters/CharacterMainBaseState.h"
#include "game/characters/ICommand.h"

namespace game {

class AICharacter;

// An AI character walking to its Target along a navigation path. On arrival it turns idle,
// or passive when the target is the pool's parking point.
class AIMoveState : public CharacterMainBaseState {
public:
    void EnterState(ManagerBase& managerBase) override;
    void UpdateState() override;
    void ExitState() override;
    CharacterMainStateType Type() const override { return CharacterMainStateType::Move; }
    // The walk under way (empty before the state is entered).
    const ICommand* MoveCommand() const { return _moveCommand.get(); }

private:
    engine::Ref<AICharacter> _aiCharacter;
    std::unique_ptr<ICommand> _moveCommand;
};

}  // namespace game
