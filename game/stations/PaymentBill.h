#pragma once

namespace engine {
class Object;
}

namespace game {

// The decorative bill of a bill-by-bill payment at an office or a machine upgrader.
class PaymentBill {
public:
    PaymentBill() = delete;

    // Takes a decorative bill from the pool, puts it at `from` (where the payer carries its
    // stack) and sends it jumping onto `to`, where it goes back to the pool. Nothing happens
    // without a pool or a bill.
    static void Fly(engine::Object& from, engine::Object& to, float jumpPower, float seconds);
};

}  // namespace game
