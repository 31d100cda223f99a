#include "app/InputScript.h"

#include <cmath>
#include <fstream>
#include <iomanip>
#include <sstream>

namespace app {

namespace {

bool ReadNumber(std::istringstream& in, double& out) {
    std::string word;
    if (!(in >> word)) return false;
    try {
        std::size_t used = 0;
        out = std::stod(word, &used);
        return used == word.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

bool AtEnd(std::istringstream& in) {
    std::string rest;
    return !(in >> rest);
}

}  // namespace

InputScript InputScript::Parse(const std::string& text, const std::string& sourceName) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    double time = 0.0;
    while (std::getline(lines, line)) {
        ++number;
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string command;
        if (!(in >> command)) continue;
        auto fail = [&](const std::string& what) {
            throw ScriptError(sourceName + ":" + std::to_string(number) + ": " + what);
        };
        ScriptEvent event;
        event.Time = time;
        if (command == "wait") {
            double seconds = 0.0;
            if (!ReadNumber(in, seconds) || seconds < 0.0 || !AtEnd(in))
                fail("wait: expected one number of seconds (0 or more)");
            time += seconds;
            continue;
        } else if (command == "stick") {
            double h = 0.0, v = 0.0;
            if (!ReadNumber(in, h) || !ReadNumber(in, v) || !AtEnd(in) || std::abs(h) > 1.0 || std::abs(v) > 1.0)
                fail("stick: expected two numbers in -1..1 (horizontal vertical)");
            event.What = ScriptEvent::Kind::Stick;
            event.Stick = {static_cast<float>(h), static_cast<float>(v)};
        } else if (command == "tap") {
            std::string rest;
            std::getline(in, rest);
            const auto first = rest.find_first_not_of(" \t\r");
            const auto last = rest.find_last_not_of(" \t\r");
            if (first == std::string::npos) fail("tap: expected the name of a button");
            event.What = ScriptEvent::Kind::Tap;
            event.Button = rest.substr(first, last - first + 1);
        } else if (command == "quit") {
            if (!AtEnd(in)) fail("quit: expected nothing after it");
            event.What = ScriptEvent::Kind::Quit;
        } else {
            fail("unknown command \"" + command + "\" (expected wait, stick, tap or quit)");
        }
        script._events.push_back(std::move(event));
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path + ": cannot be opened");
    std::stringstream buffer;
    buffer << in.rdbuf();
    return Parse(buffer.str(), path);
}

std::string InputScript::Format(const std::vector<ScriptEvent>& events) {
    std::ostringstream out;
    out << "# Mint Condition input recording\n";
    out << std::setprecision(9);
    double time = 0.0;
    for (const auto& e : events) {
        if (e.Time > time + 1e-9) {
            out << "wait " << (e.Time - time) << "\n";
            time = e.Time;
        }
        switch (e.What) {
            case ScriptEvent::Kind::Stick: out << "stick " << e.Stick.x << " " << e.Stick.y << "\n"; break;
            case ScriptEvent::Kind::Tap: out << "tap " << e.Button << "\n"; break;
            case ScriptEvent::Kind::Quit: out << "quit\n"; break;
        }
    }
    return out.str();
}

}  // namespace app
