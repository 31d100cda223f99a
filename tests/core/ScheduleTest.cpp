/*
 * Checks named calls, coroutine routines and events against a clock that moves only when a test
 * steps it, so no real time is waited. Named calls and routines belong to components: a World is
 * stepped in frames of 1/60 s and the tests look at what was logged, counted or left pending. One
 * test drives a Scheduler directly with absolute times, and the event tests need no World at all.
 * Much of the coverage is about changes made from inside a running callback, such as cancelling,
 * removing, deactivating or throwing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/scene/World.h"
#include "engine/schedule/Event.h"

using engine::Component;
using engine::NextFrame;
using engine::Object;
using engine::Routine;
using engine::RoutineHandle;
using engine::WaitSeconds;
using engine::World;

namespace {

class Plain : public Component {};

constexpr float kFrame = 1.0f / 60;

// Rounds to whole frames, as truncation could lose one: 3 * kFrame * 60 may come out just under 3.
// 0.55 s gives 33 frames.
void RunFor(World& world, double seconds) {
    const long frames = std::lround(seconds * 60.0);
    for (long i = 0; i < frames; ++i) world.Step(kFrame);
}

}  // namespace

TEST(NamedCalls, RunInDueOrderWithTiesInScheduleOrder) {
    World world;
    auto& c = world.CreateObject("o").AddComponent<Plain>();
    std::vector<std::string> order;
    c.Invoke("late", 0.5, [&] { order.push_back("late"); });
    c.Invoke("early", 0.1, [&] { order.push_back("early"); });
    c.Invoke("tie1", 0.3, [&] { order.push_back("tie1"); });
    c.Invoke("tie2", 0.3, [&] { order.push_back("tie2"); });
    // The calls were added out of order, so the result shows sorting by due time; tie1 and tie2
    // share 0.3 and keep the order in which they were added.
    world.Step(1.0f);  // one long frame: all due at once
    EXPECT_EQ(order, (std::vector<std::string>{"early", "tie1", "tie2", "late"}));
    EXPECT_FALSE(c.IsInvoking("late"));
}

TEST(NamedCalls, RepeatAtTheirIntervalAndCancelByName) {
    World world;
    auto& c = world.CreateObject("o").AddComponent<Plain>();
    std::vector<double> times;
    int other = 0;
    // The first number is the delay to the first call and the second the interval, so ticks fall
    // due at 0.5, 1.5 and 2.5; the next, at 3.5, lies beyond the 3 s run.
    c.InvokeRepeating("tick", 0.5, 1.0, [&] { times.push_back(world.Now()); });
    c.InvokeRepeating("other", 0.0, 0.25, [&] { ++other; });
    RunFor(world, 3.0);
    ASSERT_EQ(times.size(), 3u);
    // A call runs in a frame step, not at its exact due time, hence the tolerance of one frame.
    for (std::size_t i = 0; i < times.size(); ++i) EXPECT_NEAR(times[i], 0.5 + i, kFrame + 1e-6);
    c.CancelInvoke("tick");
    EXPECT_FALSE(c.IsInvoking("tick"));
    EXPECT_TRUE(c.IsInvoking("other"));
    const int otherBefore = other;
    RunFor(world, 2.0);
    EXPECT_EQ(times.size(), 3u);
    // 2 s at an interval of 0.25 s makes 8 calls, so cancelling one name left the other's rhythm
    // alone.
    EXPECT_EQ(other - otherBefore, 8);
}

TEST(NamedCalls, KeepRunningWhileInactiveAndDieWithTheComponent) {
    World world;
    Object& o = world.CreateObject("o");
    auto& c = o.AddComponent<Plain>();
    int ticks = 0;
    c.InvokeRepeating("tick", 0.1, 0.1, [&] { ++ticks; });
    o.SetActive(false);
    // Ends between two due times: 0.1 to 0.5 give 5 ticks and 0.6 is not reached, so rounding
    // cannot change the count.
    RunFor(world, 0.55);
    EXPECT_EQ(ticks, 5);
    world.Destroy(o);
    RunFor(world, 1.0);
    EXPECT_EQ(ticks, 5);
    EXPECT_EQ(world.Calls().PendingCount(), 0u);
}

TEST(NamedCalls, ACallMayCancelItselfAndScheduleOthers) {
    World world;
    auto& c = world.CreateObject("o").AddComponent<Plain>();
    int runs = 0;
    // The second run cancels the repeat from within and schedules a single call that adds 100,
    // giving 2 + 100 = 102. A repeat that survived its own cancelling would push the count higher.
    c.InvokeRepeating("self", 0.0, 0.1, [&] {
        if (++runs == 2) {
            c.CancelInvoke("self");
            c.Invoke("after", 0.0, [&] { runs += 100; });
        }
    });
    RunFor(world, 1.0);
    EXPECT_EQ(runs, 102);
}

// RunDue lets the exception out, yet the schedule must stay consistent: a single call is gone even
// though it threw, and a repeating one stays for its next time.
TEST(NamedCalls, ACallThatThrowsIsDoneOnceOrComesBackAtItsNextTime) {
    engine::Scheduler calls;
    auto life = std::make_shared<char>(0);
    const char* longName = "a rather long name for a call";
    int once = 0, repeats = 0;
    // The first argument is the key that IsPending and Cancel look up together with the name. The
    // two numbers are the due time on the RunDue clock and the interval, where 0 means run once.
    calls.Schedule(&calls, life, longName, 0.0, 0.0, [&] {
        ++once;
        throw std::runtime_error("once");
    });
    calls.Schedule(&calls, life, "repeat", 0.5, 1.0, [&] {
        if (++repeats == 1) throw std::runtime_error("repeat");
    });
    EXPECT_THROW(calls.RunDue(0.1), std::runtime_error);
    EXPECT_FALSE(calls.IsPending(&calls, longName));
    EXPECT_THROW(calls.RunDue(0.6), std::runtime_error);
    EXPECT_TRUE(calls.IsPending(&calls, "repeat"));
    // One late RunDue catches up on each missed time: 1.5, 2.5 and 3.5 add three runs to the one
    // that threw.
    calls.RunDue(3.6);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 4);
    EXPECT_EQ(calls.PendingCount(), 1u);
    calls.Cancel(&calls, "repeat");
    EXPECT_EQ(calls.PendingCount(), 0u);
    // Finished calls' entries are used again: a call re-armed from inside itself, under a
    // name longer than a string holds in place, keeps its name and its function.
    int passes = 0;
    // A std::function is used because the body must name itself to schedule itself again. The due
    // times are 4 + passes, so the runs fall at 4, 5, 6, 7 and 8, and the fifth does not re-arm.
    std::function<void()> pass = [&] {
        if (++passes < 5) calls.Schedule(&calls, life, longName, 4.0 + passes, 0.0, pass);
    };
    calls.Schedule(&calls, life, longName, 4.0, 0.0, pass);
    for (int t = 4; t <= 10; ++t) {
        calls.RunDue(t);
        // Each re-arm lies one second ahead, so one RunDue makes one pass: t = 4 gives 1, t = 8
        // gives 5, and the count then stays at 5.
        EXPECT_EQ(passes, std::min(t - 3, 5));
        EXPECT_EQ(calls.IsPending(&calls, longName), passes < 5);
    }
    EXPECT_EQ(repeats, 4);
    EXPECT_EQ(calls.PendingCount(), 0u);
}

namespace {

// The routines write to the component's own Log, so the order of its entries shows when each one
// resumed.
class Runner : public Component {
public:
    std::vector<std::string> Log;

    Routine Delays() {
        Log.push_back("begin@" + Stamp());
        co_await WaitSeconds{1.0};
        Log.push_back("1s@" + Stamp());
        co_await NextFrame{};
        Log.push_back("next@" + Stamp());
    }
    Routine Child(double seconds) {
        co_await WaitSeconds{seconds};
        Log.push_back("child done");
    }
    Routine Parent(double seconds) {
        // The child is started as a routine of its own and the parent waits on its handle.
        RoutineHandle child = StartRoutine(Child(seconds));
        co_await child;
        Log.push_back("parent resumed");
    }
    // Waits before it logs, so starting it adds no tick; each later frame adds one.
    Routine Forever() {
        for (;;) {
            co_await NextFrame{};
            Log.push_back("tick");
        }
    }

private:
    // Stamps are frame numbers rather than seconds, which makes the expected texts exact.
    std::string Stamp() { return std::to_string(GetWorld().Time().FrameCount); }
};

}  // namespace

TEST(Routines, DelaysAndNextFrameFollowTheVirtualClock) {
    World world;
    auto& r = world.CreateObject("o").AddComponent<Runner>();
    world.Step(kFrame);  // frame 1
    r.StartRoutine(r.Delays());
    EXPECT_EQ(r.Log, (std::vector<std::string>{"begin@1"})) << "runs at once up to its first wait";
    RunFor(world, 1.2);
    // 1 s after frame 1 is frame 61; the next frame is 62.
    EXPECT_EQ(r.Log, (std::vector<std::string>{"begin@1", "1s@61", "next@62"}));
}

TEST(Routines, WaitingForAnotherRoutineResumesWhenItEndsOrStops) {
    World world;
    auto& r = world.CreateObject("o").AddComponent<Runner>();
    r.StartRoutine(r.Parent(0.5));
    RunFor(world, 1.0);
    EXPECT_EQ(r.Log, (std::vector<std::string>{"child done", "parent resumed"}));

    r.Log.clear();
    auto forever = r.StartRoutine(r.Forever());
    struct Waiter : Component {
        bool Resumed = false;
        Routine Wait(RoutineHandle h) {
            co_await h;
            Resumed = true;
        }
    };
    auto& w = world.CreateObject("w").AddComponent<Waiter>();
    // The waiter sits on another object, so the wait crosses components. Forever never ends by
    // itself, which leaves stopping it as the only way to resume.
    w.StartRoutine(w.Wait(forever));
    RunFor(world, 0.1);
    EXPECT_FALSE(w.Resumed);
    r.StopRoutine(forever);
    // One step is given for the waiter to resume after the stop.
    world.Step(kFrame);
    EXPECT_TRUE(w.Resumed);
    EXPECT_TRUE(forever.Finished());
}

TEST(Routines, StopForGoodOnDeactivationAndDestruction) {
    World world;
    Object& o = world.CreateObject("o");
    auto& r = o.AddComponent<Runner>();
    auto h = r.StartRoutine(r.Forever());
    RunFor(world, 3 * kFrame);
    const std::size_t ticks = r.Log.size();
    EXPECT_EQ(ticks, 3u);
    // No frame passes between the two calls, so the routine must end at deactivation itself and
    // not at some later check.
    o.SetActive(false);
    o.SetActive(true);
    RunFor(world, 0.5);
    EXPECT_EQ(r.Log.size(), ticks) << "a deactivated routine does not come back";
    EXPECT_TRUE(h.Finished());

    Object& o2 = world.CreateObject("o2");
    auto& r2 = o2.AddComponent<Runner>();
    auto h2 = r2.StartRoutine(r2.Forever());
    // Destroyed before a single frame has run. Only the handle is asked afterwards, not the
    // component.
    world.Destroy(o2);
    RunFor(world, 0.5);
    EXPECT_TRUE(h2.Finished());
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(Routines, ARoutineThatDeactivatesItsOwnObjectEndsSafely) {
    World world;
    Object& o = world.CreateObject("o");
    struct SelfStop : Component {
        int After = 0;
        Routine Run() {
            co_await NextFrame{};
            // The routine is still executing when its owner goes inactive, so its coroutine frame
            // must not be freed during this call; the next statement still uses it.
            Owner().SetActive(false);
            ++After;  // still runs to the next wait, then the routine is gone
            co_await NextFrame{};
            ++After;
        }
    };
    auto& s = o.AddComponent<SelfStop>();
    s.StartRoutine(s.Run());
    RunFor(world, 0.2);
    EXPECT_EQ(s.After, 1);
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST(Events, HandlersRunInOrderAndAddRemoveDuringRaiseIsSafe) {
    engine::Event<int> event;
    std::vector<std::string> calls;
    // Declared before Add so that the handler can capture it by reference; the token is filled in
    // before the first raise reads it.
    engine::EventToken second = 0;
    event.Add([&](int v) { calls.push_back("first " + std::to_string(v)); });
    second = event.Add([&](int) {
        calls.push_back("second");
        event.Remove(second);
        // A handler added during a raise first runs in the next raise, after those already there.
        event.Add([&](int) { calls.push_back("added"); });
    });
    event.Add([&](int) { calls.push_back("third"); });
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second", "third"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "third", "added"}));
    engine::Event<> empty;
    empty.Raise();  // no handlers: nothing happens
    EXPECT_EQ(empty.Count(), 0u);
}

TEST(Events, AHandlerThatThrowsThroughNestedRaisesLeavesTheEventAsAfterWholeRaises) {
    engine::Event<int> event;
    std::vector<int> seen;
    engine::EventToken once = 0;
    // Raise(1) logs 1, removes this handler and raises 2. The inner raise must skip it, or it
    // would recurse; the second handler then throws through both raises.
    once = event.Add([&](int v) {
        seen.push_back(v);
        event.Remove(once);
        event.Raise(v + 1);  // the inner raise throws
    });
    event.Add([&](int v) {
        if (v == 2) throw std::runtime_error("broken handler");
        seen.push_back(v);
    });
    EXPECT_THROW(event.Raise(1), std::runtime_error);
    EXPECT_FALSE(event.Raising()) << "both raise depths are undone";
    // The removal made during the failed raise still counts, which leaves the second handler
    // alone.
    EXPECT_EQ(event.Count(), 1u);
    seen.clear();
    event.Raise(5);
    EXPECT_EQ(seen, std::vector<int>{5}) << "the removed handler is gone, the other runs";
}
