#pragma once
#include <functional>

namespace engine {
class Object;
class UiText;
}  // namespace engine

namespace game {

class Player;

// The decorative bill of a bill-by-bill payment at an office or a machine upgrader.
class PaymentBill {
public:
    PaymentBill() = delete;

    // Takes a decorative bill from the pool, puts it at `from` (where the payer carries its
    // stack) and sends it jumping onto `to`, where it goes back to the pool. Nothing happens
    // without a pool or a bill.
    static void Fly(engine::Object& from, engine::Object& to, float jumpPower, float seconds);

    // One update of the count-down from prevCost to cost (the price left). A step that would
    // take more than the balance holds (another payment spent from it meanwhile) is cut to
    // what is there, and `stop` ends the count-down. When the price moved, the station's own
    // keys are written first (writeKeys, without a flush), then the balance changes by what
    // was paid, whose write flushes both together; the label shows what is left, and a bill
    // flies from where the payer carries its stack onto `to`.
    static void Step(int& cost, int& prevCost, const std::function<void()>& writeKeys,
                     const std::function<void()>& stop, engine::UiText* label, Player* payer, engine::Object* to,
                     float jumpPower, float seconds);
};

}  // namespace game
