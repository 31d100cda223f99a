/*
 * Turns script text into a list of timed events and back. Load checks the file's kind and size,
 * reads it and hands the text to Parse, which adds up the waits so that each event carries an
 * absolute time. Format does the reverse, turning absolute times into waits between lines. Parse
 * and Load report bad input by throwing ScriptError, so a caller gets a complete script or none.
 */
#include "app/InputScript.h"

#include <cmath>
#include <filesystem>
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
        // stod accepts a number with text after it, so the count of used characters must cover the
        // whole word: "1.5x" stops after 3 of 4 and is refused. It also reads "inf" and "nan",
        // which isfinite turns away.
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

std::string InputScript::Printable(const std::string& text) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    auto escape = [&](unsigned char c) {
        out += "\\x";
        // The high four bits pick the first digit and the low four the second: byte 0x1b becomes
        // \x1b. The unsigned parameter keeps both indexes within 0..15.
        out += digits[c >> 4];
        out += digits[c & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) {
            escape(c);
            ++i;
            continue;
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        // A whole UTF-8 sequence is kept; anything else is shown byte by byte.
        const std::size_t length = c >= 0xf0 && c < 0xf5 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 && c < 0xe0 ? 2 : 0;
        // A lead byte of 0xf5 or above lands in the 3-byte case of the line before, so the c <
        // 0xf5 test here is what rejects it. The size test comes before the loop, so a sequence
        // cut short by the end of the text is never read past it.
        bool whole = length > 0 && i + length <= text.size() && c < 0xf5;
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xc0) == 0x80;
        if (whole) {
            out.append(text, i, length);
            i += length;
        } else {
            // Only this one byte is escaped and skipped, so the next byte gets its own chance to
            // start a valid sequence.
            escape(c);
            ++i;
        }
    }
    return out;
}

InputScript InputScript::Parse(const std::string& text, const std::string& sourceName) {
    InputScript script;
    script._source = sourceName;
    const std::string bom = "\xef\xbb\xbf";
    std::istringstream lines(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
    std::string line;
    int number = 0;
    double time = 0.0;
    while (std::getline(lines, line)) {
        ++number;
        // The cut is made before the command is read, so a '#' ends the line anywhere, even inside
        // a button's name.
        if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream in(line);
        std::string command;
        if (!(in >> command)) continue;
        // Because fail always throws, the code after each check runs only with valid values.
        auto fail = [&](const std::string& what) {
            throw ScriptError(sourceName + ":" + std::to_string(number) + ": " + what);
        };
        ScriptEvent event;
        event.Time = time;
        event.Line = number;
        if (command == "wait") {
            double seconds = 0.0;
            if (!ReadNumber(in, seconds) || seconds < 0.0 || !AtEnd(in))
                fail("wait: expected one number of seconds (0 or more)");
            // A wait makes no event; it only moves the time given to later lines. With "wait 2",
            // "tap A", "wait 0.5", "quit", the tap gets 2.0 and the quit 2.5.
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
            // The name is the rest of the line with its ends trimmed, so spaces inside it survive.
            // Trimming '\r' as well lets files with Windows line ends match the same buttons.
            const auto first = rest.find_first_not_of(" \t\r");
            const auto last = rest.find_last_not_of(" \t\r");
            if (first == std::string::npos) fail("tap: expected the name of a button");
            event.What = ScriptEvent::Kind::Tap;
            event.Button = rest.substr(first, last - first + 1);
        } else if (command == "quit") {
            if (!AtEnd(in)) fail("quit: expected nothing after it");
            event.What = ScriptEvent::Kind::Quit;
        } else {
            fail("unknown command \"" + Printable(command) + "\" (expected wait, stick, tap or quit)");
        }
        script._events.push_back(std::move(event));
    }
    return script;
}

InputScript InputScript::Load(const std::string& path) {
    // Looked at before opening: opening a pipe would wait for a writer, and a device or a
    // pipe may never end.
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) throw ScriptError(path + ": cannot be opened (no such file)");
    if (!std::filesystem::is_regular_file(status))
        throw ScriptError(path + ": not a plain file (a folder, pipe or device); scripts are read from files");
    const auto size = std::filesystem::file_size(path, error);
    // A failed size query is not an error here, since the bounded read below enforces the same
    // limit.
    if (!error && size > MaxBytes)
        throw ScriptError(path + ": " + std::to_string(size) + " bytes, more than a script may have (" +
                          std::to_string(MaxBytes) + ")");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ScriptError(path + ": cannot be opened");
    // Read no more than the limit even if the file grows meanwhile.
    std::string text(MaxBytes + 1, '\0');
    // The buffer holds one byte more than the limit, which tells a file of exactly MaxBytes from a
    // longer one. A shorter file ends the read early, and gcount gives the length that really
    // arrived.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > MaxBytes)
        throw ScriptError(path + ": more than " + std::to_string(MaxBytes) + " bytes, more than a script may have");
    return Parse(text, path);
}

std::string InputScript::Format(const std::vector<ScriptEvent>& events) {
    std::ostringstream out;
    out << "# Mint Condition input recording\n";
    // Nine significant digits are enough to tell any two float values apart, which the stick
    // values need.
    out << std::setprecision(9);
    double time = 0.0;
    for (const auto& e : events) {
        // Events at 1.0, 1.0 and 1.5 give "wait 1", two event lines, "wait 0.5" and the third. A
        // gap too small to write leaves time unchanged, so tiny gaps add up until they are written
        // and do not get lost.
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
