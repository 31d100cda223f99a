#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <random>

#include "engine/platform/WindowSettings.h"

namespace app {

namespace {
// CLI11's own range check prints the whole double range; say it plainly instead.
CLI::Validator NonNegative() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            try {
                std::size_t used = 0;
                const double v = std::stod(text, &used);
                if (used == text.size() && v >= 0.0) return {};
            } catch (const std::exception&) {}
            return "expected a number of 0 or more, got \"" + text + "\"";
        },
        "NUMBER >= 0");
}
}  // namespace

ParseResult ParseCommandLine(int argc, const char* const* argv) {
    AppOptions options;
    options.AssetDir = MC_ASSET_DIR;
    CLI::App cli{"Mint Condition: run a store of comic books and collectible figures.", "mint-condition"};
    cli.set_version_flag("--version", std::string("mint-condition ") + MC_VERSION);
    cli.add_flag("--headless", options.Headless, "Run without a window or sound device, on a virtual clock");
    std::string saveDir;
    cli.add_option("--save-dir", saveDir, "Folder of the saved progress (default: $XDG_DATA_HOME/mint-condition)")
        ->type_name("DIR");
    auto* seed = cli.add_option("--seed", options.Seed, "Seed of the random source (same seed and input, same game)")
                     ->type_name("N");
    cli.add_option("--speed", options.Speed, "Headless speed: game seconds per real second, 0 = as fast as possible")
        ->type_name("FACTOR")
        ->check(NonNegative());
    cli.add_flag("--log", options.Log, "Write the engine's log to standard error");
    cli.add_option("--quit-after", options.QuitAfter, "Quit after this many seconds of game time")
        ->type_name("SECONDS")
        ->check(NonNegative());
    cli.add_option("--assets", options.AssetDir, "Folder of the game's scenes and templates")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    std::string window;
    cli.add_option("--window", window, "Window size in pixels (default 540x960, portrait)")->type_name("WxH");
    cli.add_flag("--fullscreen", options.Fullscreen, "Start in full screen (F11 toggles)");
    auto* shot = cli.add_option("--screenshot", options.ScreenshotFile, "Write what the window shows to this PNG")
                     ->type_name("FILE.png");
    cli.add_option("--at", options.ScreenshotAt, "Game time of the screenshot (default 0: the first frame)")
        ->type_name("SECONDS")
        ->check(NonNegative())
        ->needs(shot);
    auto* dump =
        cli.add_option("--dump-state", options.DumpStateFile, "Write every object and its fields as JSON to FILE")
            ->type_name("FILE");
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
    cli.add_option("--scene", options.FirstScene, "Start in this scene instead of the game's first one")
        ->type_name("NAME");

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
    if (!saveDir.empty()) options.SaveDir = saveDir;
    if (!window.empty()) {
        const auto size = engine::ParseWindowSize(window);
        if (!size) {
            std::cerr << "mint-condition: --window: expected WIDTHxHEIGHT such as 540x960, got \"" << window << "\"\n"
                      << "Run with --help for the options.\n";
            return 2;
        }
        options.WindowSize = *size;
    }
    if (!options.ScreenshotFile.empty() && options.Headless) {
        std::cerr << "mint-condition: --screenshot needs the window; it cannot be used with --headless\n"
                  << "Run with --help for the options.\n";
        return 2;
    }
    if (options.Autoplay && !options.ScriptFile.empty()) {
        std::cerr << "mint-condition: --autoplay and --script both steer the player; use one of them\n"
                  << "Run with --help for the options.\n";
        return 2;
    }
    options.SeedGiven = seed->count() > 0;
    if (!options.SeedGiven) options.Seed = std::random_device{}();
    return options;
}

}  // namespace app
