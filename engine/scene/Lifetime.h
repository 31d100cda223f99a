#pragma once
#include <memory>

namespace engine {

// Gives objects and components a life token. Checked references (Ref) hold a weak copy
// of it, so they read as empty once the thing they point to has been destroyed.
class Lifetime {
public:
    Lifetime() : _life(std::make_shared<char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    virtual ~Lifetime() = default;

    std::weak_ptr<void> LifeToken() const { return _life; }
    bool Alive() const { return static_cast<bool>(_life); }

protected:
    void EndLife() { _life.reset(); }

private:
    std::shared_ptr<char> _life;
};

}  // namespace engine
