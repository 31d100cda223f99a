/*
 * Collects script events in memory from two sources, a button-click subscription and a joystick
 * poll once a frame, and rewrites the whole file from that list. Both sources set _dirty, which
 * OnFrameEnd checks before writing; quitting appends a Quit event and writes regardless.
 */
#include "app/InputRecorder.h"

#include <iostream>

#include "app/FileWrite.h"
#include "engine/scene/World.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiButton.h"
#include "engine/ui/UiService.h"

namespace app {

InputRecorder::InputRecorder(std::string path, engine::World& world) : _path(std::move(path)), _world(world) {
    if (auto* ui = _world.FindService<engine::UiService>())
        _token = ui->OnButtonClicked.Add([this](engine::UiButton& b) {
            ScriptEvent e;
            e.Time = _world.Now();
            e.What = ScriptEvent::Kind::Tap;
            e.Button = b.Owner().Path();
            _events.push_back(std::move(e));
            _dirty = true;
        });
}

InputRecorder::~InputRecorder() {
    // The click handler captures this, so it must not stay subscribed once the recorder is gone.
    // The token is still 0 if the constructor found no UiService.
    if (_token)
        if (auto* ui = _world.FindService<engine::UiService>()) ui->OnButtonClicked.Remove(_token);
}

void InputRecorder::OnFrameBegin(engine::World& world) {
    glm::vec2 stick(0.0f);
    if (auto* j = world.FindComponent<engine::Joystick>()) stick = j->Direction();
    if (stick == _stick) return;
    ScriptEvent e;
    e.Time = world.Now();
    e.What = ScriptEvent::Kind::Stick;
    e.Stick = stick;
    _events.push_back(e);
    _stick = stick;
    _dirty = true;
}

void InputRecorder::OnFrameEnd(engine::World& world) {
    // Writing once a second keeps the cost down and loses at most a second on a crash.
    if (_dirty && world.Time().FrameCount % 60 == 0) Write();
}

void InputRecorder::OnApplicationQuit(engine::World& world) {
    ScriptEvent quit;
    quit.Time = world.Now();
    quit.What = ScriptEvent::Kind::Quit;
    _events.push_back(quit);
    Write();
}

void InputRecorder::Write() {
    // A failed write leaves _dirty as it was, so unsaved changes are tried again at the next
    // multiple of 60 frames.
    if (!WriteFileWhole(_path, InputScript::Format(_events))) {
        std::cerr << "mint-condition: cannot write the recording to " << _path << "\n";
        return;
    }
    _dirty = false;
}

}  // namespace app
