/*
 * Walks the script's events in order with _next, playing those that are due at the start of each
 * frame. Stick events go to the joysticks as scripted values, taps click a button directly and
 * quit is passed to the world. A tap that finds no button fills _error, which stops playback for
 * good.
 */
#include "app/ScriptPlayer.h"

#include <iostream>
#include <sstream>

#include "engine/scene/World.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiButton.h"

namespace app {

namespace {
constexpr double kDueSlack = 1e-6;  // waits add up in decimals; frames come in 1/60 s
}

bool ScriptPlayer::Tap(engine::World& world, const std::string& button) {
    // A path names one object; a plain name finds the first live button of that name.
    if (button.find('/') != std::string::npos) {
        // The object must exist, carry a UiButton and be active along with its parents; if one of
        // these does not hold, the tap fails.
        if (engine::Object* o = world.FindObject(button))
            if (auto* b = o->GetComponent<engine::UiButton>(); b && o->ActiveInHierarchy()) {
                b->Click();
                return true;
            }
    } else {
        for (auto* b : world.FindComponents<engine::UiButton>())
            if (b->Owner().Name() == button) {
                b->Click();
                return true;
            }
    }
    return false;
}

void ScriptPlayer::OnFrameBegin(engine::World& world) {
    const auto& events = _script.Events();
    // Several events can play in one frame, in script order. With the slack, an event at 2.5 still
    // plays when the clock reads 2.4999995 and does not slip to the next frame.
    while (!Failed() && _next < events.size() && events[_next].Time <= world.Now() + kDueSlack) {
        // Moving _next on before acting means an event is never played twice, even if it fails.
        const ScriptEvent& e = events[_next++];
        switch (e.What) {
            case ScriptEvent::Kind::Stick: {
                const bool release = e.Stick == glm::vec2(0.0f);
                // A release passes nullopt and not a zero vector, so the stick is let go and not
                // held at the centre.
                for (auto* stick : world.FindComponents<engine::Joystick>(true))
                    stick->SetScriptedValue(release ? std::nullopt : std::optional<glm::vec2>(e.Stick));
                break;
            }
            case ScriptEvent::Kind::Tap:
                if (!Tap(world, e.Button)) {
                    std::ostringstream when;
                    when << world.Now();
                    _error = _script.Source() + ":" + std::to_string(e.Line) + ": tap: no active button \"" +
                             InputScript::Printable(e.Button) + "\" at " + when.str() + " s";
                    std::cerr << "mint-condition: " << _error << "\n";
                    world.RequestQuit();
                }
                break;
            case ScriptEvent::Kind::Quit: world.RequestQuit(); break;
        }
    }
}

}  // namespace app
