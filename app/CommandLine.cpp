#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <random>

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
            } catch (const std::exception&) {
            }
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
    options.SeedGiven = seed->count() > 0;
    if (!options.SeedGiven) options.Seed = std::random_device{}();
    return options;
}

}  // namespace app
