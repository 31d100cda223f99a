/*
 * Turns the command line into an AppOptions, or into the exit code to leave with. CLI11 fills the
 * options while the validators look at each value's text; ParseCommandLine then converts the
 * values it held as plain text and checks the rules that span several options. Output files and
 * the scene name are tested last, against the final values. What is refused is explained on
 * standard error and gives exit code 2.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <random>

#include <fcntl.h>
#include <unistd.h>

#include "engine/platform/WindowSettings.h"
#include "engine/time/Clock.h"
#include "engine/time/FrameTime.h"

namespace app {

namespace {

// Slower than this, a headless run would take days of real time for minutes of game.
constexpr double kMinSpeed = 0.01;
// The messages and help texts below spell this limit out as 0.004, so a change here has to be made
// there too.
constexpr double kMinFrameStep = 0.004;

// The whole text must be one finite number: for "1.5x" stod stops after 3 of 4 characters, and
// "inf" parses but is not finite, so both give false. A number too large for a double makes stod
// throw, which also ends as false. Use `value` only after true, since it may have been written
// either way.
bool ReadNumber(const std::string& text, double& value) {
    try {
        std::size_t used = 0;
        value = std::stod(text, &used);
        return used == text.size() && std::isfinite(value);
    } catch (const std::exception&) {
        return false;
    }
}

// CLI11's own range check prints the whole double range; say it plainly instead.
CLI::Validator NonNegative() {
    // CLI11 takes an empty string from a validator as acceptance and other text as the error to
    // report; the validators below follow the same rule.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double v = 0.0;
            if (ReadNumber(text, v) && v >= 0.0) return {};
            return "expected a number of 0 or more, got \"" + text + "\"";
        },
        "NUMBER >= 0");
}

CLI::Validator Speed() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double v = 0.0;
            if (!ReadNumber(text, v) || v < 0.0) return "expected a number of 0 or more, got \"" + text + "\"";
            // Zero has a meaning of its own and skips the lower limit: 0 and 0.01 pass, while
            // 0.005 is refused.
            if (v > 0.0 && v < kMinSpeed)
                return "expected 0 (as fast as possible) or a factor of at least 0.01, got \"" + text + "\"";
            return {};
        },
        "FACTOR");
}

// A headless frame: from a fifth of a physics step up to the clock's longest frame.
CLI::Validator FrameStep() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double v = 0.0;
            // Both ends are allowed. The upper one comes from the clock, but the message and the
            // help text name it as 0.1 and do not follow a change there.
            if (ReadNumber(text, v) && v >= kMinFrameStep && v <= engine::VirtualClock::MaxFrameSeconds) return {};
            return "expected game seconds per frame from 0.004 to 0.1, got \"" + text + "\"";
        },
        "0.004 to 0.1");
}

// Digits only: CLI11 would read "-1" into an unsigned seed as a huge number.
CLI::Validator WholeNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // The largest 64-bit value, 18446744073709551615, has 20 digits, so longer texts are
            // refused by length. A 20-digit text above it, such as 99999999999999999999, gets past
            // this test; stoull then throws and the text is refused below.
            if (!text.empty() && text.size() <= 20 && text.find_first_not_of("0123456789") == std::string::npos) {
                try {
                    (void)std::stoull(text);
                    return {};
                } catch (const std::exception&) {}
            }
            return "expected a whole number of 0 or more, got \"" + text + "\"";
        },
        "N");
}

CLI::Validator SampleCount() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // The text itself is compared, so "04" is refused although it would read as 4.
            for (const char* allowed : {"0", "1", "2", "4", "8"})
                if (text == allowed) return {};
            return "expected 0 (off), 1, 2, 4 or 8 samples, got \"" + text + "\"";
        },
        "N");
}

CLI::Validator OnOff() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return text == "on" || text == "off" ? "" : "expected on or off, got \"" + text + "\"";
        },
        "on|off");
}

CLI::Validator NonEmpty() {
    return CLI::Validator(
        [](std::string& text) -> std::string { return text.empty() ? "expected a folder, got an empty path" : ""; },
        "DIR");
}

// The returned 2 becomes the exit code side of ParseResult, so ParseCommandLine can return a call
// to this directly.
int Refuse(const std::string& message) {
    std::cerr << "mint-condition: " << message << "\n"
              << "Run with --help for the options.\n";
    return 2;
}

// Empty when `path` can be written: a file that exists or can be made there. Nothing is left
// behind by the check.
std::string WhyNotWritable(const std::string& path) {
    std::error_code error;
    // The error_code overloads do not throw. A path that cannot be looked at is not taken for a
    // folder here, and the open below then supplies the reason.
    if (std::filesystem::is_directory(path, error)) return "it is a folder";
    // This has to be asked before the open, because O_CREAT may make the file and it would then
    // exist in either case.
    const bool existed = std::filesystem::exists(path, error);
    // Opening for real tests the permissions of both the file and its folder. Without O_TRUNC, a
    // file that is already there keeps its content.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    // Only a file that this check made is removed; one that was there before stays.
    if (!existed) std::filesystem::remove(path, error);
    return {};
}

// The name becomes part of a path under the scenes folder, and a slash would let it point to
// another folder.
bool ValidSceneName(const std::string& name) {
    return !name.empty() && name.find('/') == std::string::npos && name != "." && name != "..";
}

}  // namespace

// Options are declared first, bound by reference to `options` and to a few local strings, so those
// must stay alive until parse has run. A member whose flag is not given keeps the value it had
// before parsing. After that come the conversions and the cross-checks, and the first rule broken
// decides the message.
ParseResult ParseCommandLine(int argc, const char* const* argv) {
    AppOptions options;
    options.AssetDir = MC_ASSET_DIR;
    CLI::App cli{"Mint Condition: run a store of comic books and collectible figures.", "mint-condition"};
    cli.set_version_flag("--version", std::string("mint-condition ") + MC_VERSION);
    cli.add_flag("--headless", options.Headless, "Run without a window or sound device, on a virtual clock");
    std::string saveDir;
    // The option is kept so that its count can tell later whether the flag was given at all.
    auto* save =
        cli.add_option("--save-dir", saveDir, "Folder of the saved progress (default: $XDG_DATA_HOME/mint-condition)")
            ->type_name("DIR")
            ->check(NonEmpty());
    // The check sees the text before CLI11 converts it to the unsigned seed, which is why it can
    // still refuse a minus sign.
    auto* seed = cli.add_option("--seed", options.Seed, "Seed of the random source (same seed and input, same game)")
                     ->type_name("N")
                     ->check(WholeNumber());
    cli.add_option("--speed", options.Speed, "Headless speed: game seconds per real second, 0 = as fast as possible")
        ->type_name("FACTOR")
        ->check(Speed());
    auto* frameStep = cli.add_option("--frame-step", options.FrameStep,
                                     "Headless: game seconds per frame, 0.004 to 0.1 (default 1/60); physics steps "
                                     "stay 0.02 s, so 0.1 runs five of them a frame and long runs go faster")
                          ->type_name("SECONDS")
                          ->check(FrameStep());
    cli.add_flag("--log", options.Log, "Write the engine's log to standard error");
    cli.add_option("--quit-after", options.QuitAfter, "Quit after this many seconds of game time")
        ->type_name("SECONDS")
        ->check(NonNegative());
    cli.add_option("--assets", options.AssetDir, "Folder of the game's scenes, templates and pictures")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    std::string window;
    cli.add_option("--window", window, "Window size in pixels (default 540x960, portrait)")->type_name("WxH");
    cli.add_flag("--fullscreen", options.Fullscreen, "Start in full screen (F11 toggles)");
    cli.add_option("--msaa", options.Render.Samples,
                   "Multisample anti-aliasing: samples per pixel; 0 (default) = a cheaper edge-smoothing pass instead")
        ->type_name("N")
        ->check(SampleCount());
    // The starting value is what a run without the flag gets, as the text is compared with "on"
    // after parsing.
    std::string shadows = "on";
    cli.add_option("--shadows", shadows, "Shadows of the store's objects (default on)")
        ->type_name("on|off")
        ->check(OnOff());
    cli.add_flag("--fps", options.ShowFps, "Show the frame time, frames per second and draw calls");
    auto* shot = cli.add_option("--screenshot", options.ScreenshotFile, "Write what the window shows to this PNG")
                     ->type_name("FILE.png");
    // The needs call makes CLI11 refuse --at without --screenshot, rather than accept a time that
    // has no effect.
    cli.add_option("--at", options.ScreenshotAt, "Game time of the screenshot (default 0: the first frame)")
        ->type_name("SECONDS")
        ->check(NonNegative())
        ->needs(shot);
    auto* dump =
        cli.add_option("--dump-state", options.DumpStateFile, "Write every object and its fields as JSON to FILE")
            ->type_name("FILE");
    // DumpAt stays at -1 without this flag, and the check keeps a given time from being negative,
    // so the two cases cannot be confused.
    cli.add_option("--dump-at", options.DumpAt, "Game time of the state dump (default: when the game ends)")
        ->type_name("SECONDS")
        ->check(NonNegative())
        ->needs(dump);
    cli.add_option("--script", options.ScriptFile, "Play this input script (stick values, taps and waits)")
        ->type_name("FILE")
        ->check(CLI::ExistingFile);
    cli.add_option("--record", options.RecordFile, "Write what the player does as an input script to FILE")
        ->type_name("FILE");
    auto* autoplay =
        cli.add_flag("--autoplay", options.Autoplay, "The built-in player plays the store until everything is bought");
    cli.add_option("--report", options.ReportFile, "Autoplay: write the economy's timeline as CSV to FILE")
        ->type_name("FILE.csv")
        ->needs(autoplay);
    cli.add_flag("--soak", options.Soak,
                 "Check every game minute that no product is lost or doubled, no customer or employee is stuck, "
                 "no pool grows and memory stays flat; exit status 1 on any fault");
    cli.add_option("--scene", options.FirstScene, "Start in this scene instead of the game's first one")
        ->type_name("NAME");

    // The help and version exceptions derive from ParseError, so they must be caught ahead of it;
    // otherwise --help would end with exit code 2.
    try {
        cli.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << cli.help();
        return 0;
    } catch (const CLI::CallForVersion& e) {
        std::cout << e.what() << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "mint-condition: " << e.what() << "\n"
                  << "Run with --help for the options.\n";
        return 2;
    }
    // Without the flag SaveDir stays unset, which differs from being set to an empty path.
    if (save->count() > 0) options.SaveDir = saveDir;
    options.Render.Shadows = shadows == "on";
    // A screenshot is read from an off-screen frame, exact on any driver.
    options.Render.DrawToWindow = options.ScreenshotFile.empty();
    if (!window.empty()) {
        const auto size = engine::ParseWindowSize(window);
        if (!size) return Refuse("--window: expected WIDTHxHEIGHT such as 540x960, got \"" + window + "\"");
        options.WindowSize = *size;
    }
    if (frameStep->count() > 0 && !options.Headless)
        return Refuse("--frame-step is for --headless runs; a window keeps its own frame rate");
    // This catches only a run asked to be headless. Application::Run makes its own test for a
    // window that could not be opened.
    if (!options.ScreenshotFile.empty() && options.Headless)
        return Refuse("--screenshot needs the window; it cannot be used with --headless");
    // A QuitAfter of 0 sets no limit, so there is nothing to compare with. Equal times pass: with
    // --quit-after 10, --at 10 is accepted and --at 10.5 is refused.
    if (options.QuitAfter > 0.0 && !options.ScreenshotFile.empty() && options.ScreenshotAt > options.QuitAfter)
        return Refuse("--at " + CLI::detail::to_string(options.ScreenshotAt) + " is after --quit-after " +
                      CLI::detail::to_string(options.QuitAfter) + ": the screenshot would never be taken");
    // A dump time left at -1 is below any limit, so a dump at the end of the game passes.
    if (options.QuitAfter > 0.0 && !options.DumpStateFile.empty() && options.DumpAt > options.QuitAfter)
        return Refuse("--dump-at " + CLI::detail::to_string(options.DumpAt) + " is after --quit-after " +
                      CLI::detail::to_string(options.QuitAfter) + ": the state dump would never be written");
    // The pairs refer to the strings in `options` without copying them. Files are tried in this
    // order, and the first that cannot be written ends the run before the game is set up.
    for (const auto& [flag, file] : {std::pair<const char*, const std::string&>{"--screenshot", options.ScreenshotFile},
                                     {"--record", options.RecordFile},
                                     {"--dump-state", options.DumpStateFile},
                                     {"--report", options.ReportFile}}) {
        if (file.empty()) continue;
        if (const std::string why = WhyNotWritable(file); !why.empty())
            return Refuse(std::string(flag) + ": cannot write \"" + file + "\" (" + why + ")");
    }
    if (!options.FirstScene.empty()) {
        // AssetDir is final by now, so --assets counts wherever it stood on the line: with
        // --assets data, --scene Store needs data/scenes/Store.json.
        const std::string folder = options.AssetDir + "/scenes";
        if (!ValidSceneName(options.FirstScene) ||
            !std::filesystem::is_regular_file(folder + "/" + options.FirstScene + ".json"))
            return Refuse("--scene: no scene \"" + options.FirstScene + "\" in " + folder);
    }
    if (options.Autoplay && !options.ScriptFile.empty())
        return Refuse("--autoplay and --script both steer the player; use one of them");
    // The built-in player steers after every physics step; a script line takes effect at
    // the start of a frame, so only frames of at most one step replay the same walk.
    if (options.Autoplay && !options.RecordFile.empty() && options.FrameStep > engine::FrameTime::PhysicsStep + 1e-9)
        return Refuse(
            "--record with --autoplay needs a --frame-step of at most 0.02 (one physics step a frame): "
            "the player steers between the steps of a longer frame, which a script cannot replay");
    // The count is asked, not the value, so --seed 0 is a chosen seed and does not lead to a
    // random one.
    options.SeedGiven = seed->count() > 0;
    if (!options.SeedGiven) options.Seed = std::random_device{}();
    return options;
}

}  // namespace app
