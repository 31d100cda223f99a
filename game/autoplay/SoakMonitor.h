#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Service.h"

namespace engine {
class World;
}

namespace game {

class ObjectPoolingManager;

// Watches a long unattended run once every simulated minute: every pooled product is in
// exactly one place (a machine's pile, a shelf, a character's stack or on its way there,
// a gift box in use, or free in its pool); no customer stays in the same state and place
// for longer than StuckSeconds; no employee stands without an errand that long while a
// machine of its area has products for a shelf of its area with room; no customer, employee
// or cashier on its way somewhere stands still for longer than StillSeconds (watched every
// SampleEvery seconds); no pool keeps growing; resident memory stays flat. Each check is
// told through OnLine.
class SoakMonitor : public engine::Service {
public:
    struct Options {
        std::function<void(const std::string&)> OnLine;
        // Resident memory in bytes (0: unknown).
        std::function<std::uint64_t()> ResidentBytes;
    };
    static constexpr double CheckEvery = 60.0;
    static constexpr double StuckSeconds = 180.0;
    // A walker that has not moved MoveTolerance from where it stood for StillSeconds while
    // its target is elsewhere is stuck on its way.
    static constexpr double SampleEvery = 1.0;
    static constexpr double StillSeconds = 60.0;
    static constexpr float MoveTolerance = 0.05f;
    // A pool may at most double (plus this many) past its size at the first check.
    static constexpr std::size_t PoolSlack = 20;
    // Resident memory may rise this much from the first check to the last.
    static constexpr std::uint64_t MemorySlack = 64ull << 20;

    explicit SoakMonitor(Options options);

    void OnFrameEnd(engine::World& world) override;
    // One check now (also run every CheckEvery game seconds).
    void Check(engine::World& world);

    int Checks() const { return _checks; }
    const std::vector<std::string>& Violations() const { return _violations; }
    bool Failed() const;
    std::string Summary() const;

private:
    struct Seen {
        std::string Where;
        double Since = 0.0;
        bool Told = false;
    };
    void CheckProducts(engine::World& world, ObjectPoolingManager& pools, std::string& line);
    void CheckCustomers(engine::World& world, ObjectPoolingManager& pools, std::string& line);
    void CheckEmployees(engine::World& world, std::string& line);
    void CheckPools(ObjectPoolingManager& pools, std::string& line);
    // Watches every walker on its way for standing still (every SampleEvery seconds).
    void SampleWalkers(engine::World& world);
    void Violation(engine::World& world, const std::string& what);
    void Stuck(engine::World& world, std::map<std::uint64_t, Seen>& seen, std::uint64_t id, const std::string& where,
               bool exempt, const std::string& who);

    struct Walk {
        float X = 0.0f;
        float Z = 0.0f;
        double Since = 0.0;
        bool Told = false;
    };

    Options _options;
    double _nextCheck = CheckEvery;
    double _nextSample = SampleEvery;
    std::map<std::uint64_t, Walk> _walks;
    int _checks = 0;
    std::vector<std::string> _violations;
    std::map<std::uint64_t, Seen> _customers;
    std::map<std::uint64_t, Seen> _employees;
    // Products out of their pool and in no place at the last check.
    std::set<std::uint64_t> _nowhere;
    std::map<std::string, std::size_t> _firstPools;
    std::map<std::string, std::size_t> _lastPools;
    std::uint64_t _firstMemory = 0;
    std::uint64_t _lastMemory = 0;
};

}  // namespace game
