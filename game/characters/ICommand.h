#pragma once

namespace game {

// One motion of a character: prepared once, stepped once per physics step, concluded once.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void ExecuteIn() = 0;
    virtual void Execute() = 0;
    virtual void ExecuteCon() = 0;
};

}  // namespace game
