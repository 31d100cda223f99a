#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "GameTestWorld.h"
#include "SceneObjects.h"
#include "engine/scene/Object.h"

namespace engine {
class SilentBackend;
}
namespace game {
class CashRegister;
class Customer;
class Money;
class MoneyInteractable;
class ObjectPoolingManager;
class Player;
}  // namespace game

// The game with physics, navigation, tweens and a silent sound device that records what
// played, on a real save file. Scene() is what the checkout reaches through the game
// manager: the in-game group with a pool of customer panels, the pool manager with bills,
// two kinds of comic, one of figure and customers (parking point "Pool/Parking" at (0, 0, -8)), a floor and the
// player at (6, 0, 0). Registers, piles and shelves are added per test.
class CheckoutTest : public GameTestWorld {
protected:
    CheckoutTest();

    static nlohmann::json Scene(int canvases = 6);
    // The register template at (0, 0, 4): queue spots every 1.2 m towards -z from z = 2.7.
    static nlohmann::json Register();
    // A pile with `spots` spots in a row along x, at `at`.
    static nlohmann::json Pile(const std::string& name, const std::string& id, int spots, glm::vec3 at);

    void Start(const nlohmann::json& objects);
    // A new world on the same save file, with the same services.
    void NextRun();
    // Whole frames of 1/60 s.
    void Frames(int n);
    void Wait(double seconds) { Run(seconds); }

    engine::Object& Obj(const std::string& path);
    template <class T>
    T& Get(const std::string& path) {
        return SceneObjects::Component<T>(*world, path);
    }
    game::ObjectPoolingManager& Pool();
    game::CashRegister& TheRegister();
    game::Player& ThePlayer();

    // A customer out of the pool, standing at `at`, carrying comics at these prices (landed).
    game::Customer& Shopper(glm::vec3 at, const std::vector<int>& prices);
    // A bill out of the pool, not on any pile yet.
    game::Money& Bill();

    // Times the clip has played so far.
    int Plays(const std::string& clip) const;
    // The durable value of a key, as the save file holds it.
    long long Saved(const std::string& key) const;

    engine::SilentBackend* silent = nullptr;

private:
    void AddServices();
};
