#pragma once

namespace game {

class ManagerBase;

// A state of a character or camera state machine. Machines switch by: exit the current
// state if any, store the new one, enter it with the owner. Each switch uses a fresh object.
class StateBase {
public:
    virtual ~StateBase() = default;
    virtual void EnterState(ManagerBase& managerBase) = 0;
    virtual void UpdateState() = 0;
    virtual void ExitState() = 0;
};

}  // namespace game
