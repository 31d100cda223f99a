#include "app/Application.h"

#include <chrono>
#include <fstream>
#include <iostream>
#include <thread>

#include <unistd.h>

#include "app/AutoplayConsole.h"
#include "app/EngineSetup.h"
#include "app/InputRecorder.h"
#include "app/NoticeBanner.h"
#include "app/ScriptPlayer.h"
#include "app/StartFailure.h"
#include "app/TimedCapture.h"
#include "engine/base/Log.h"
#include "engine/platform/DisplayProbe.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PlatformService.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/FpsOverlay.h"
#include "engine/render/RenderService.h"
#include "engine/scene/SceneError.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/FlushRetryService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/SaveDirectory.h"
#include "engine/time/Clock.h"
#include "engine/time/MainLoop.h"
#include "engine/ui/UiService.h"
#include "game/GameInstall.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/SoakMonitor.h"
#include "game/economy/ProgressStoreService.h"

namespace app {

Application::Application(AppOptions options) : _options(std::move(options)) {}

// The world's objects go before its services: what they write while they go reaches the
// store, which the progress service flushes as it goes last.
Application::~Application() { _world.reset(); }

namespace {

// How long a window shows why the game cannot start before it closes.
constexpr double kFailureSeconds = 8.0;

std::unique_ptr<engine::Platform> MakePlatform(AppOptions& options) {
    if (!options.Headless) {
        std::string reason;
        if (engine::DisplayAvailable(&reason)) {
            engine::WindowSettings window;
            window.Size = options.WindowSize;
            window.Fullscreen = options.Fullscreen;
            try {
                return std::make_unique<engine::SdlPlatform>(window);
            } catch (const std::exception& e) {
                reason = e.what();
            }
        }
        std::cout << "No display available (" << reason << "), running headless." << std::endl;
        options.Headless = true;
    }
    return std::make_unique<engine::HeadlessPlatform>(options.WindowSize);
}

// Each check on standard output; resident memory from the kernel's view of this process.
game::SoakMonitor::Options SoakOptions() {
    game::SoakMonitor::Options soak;
    soak.OnLine = [](const std::string& line) { std::cout << line << std::endl; };
    soak.ResidentBytes = [] {
        std::ifstream statm("/proc/self/statm");
        std::uint64_t size = 0, resident = 0;
        statm >> size >> resident;
        return resident * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    };
    return soak;
}

}  // namespace

void Application::Notice(const std::string& text) {
    std::cerr << "mint-condition: " << text << "\n";
    if (NoticeBanner* banner = _banner.Get())
        banner->Show(text);
    else
        _notices.push_back(text);
}

void Application::ShowNoticeBanner() {
    engine::Object& object = _world->GetService<engine::SceneManager>().Instantiate("NoticeBanner");
    _world->KeepAcrossLoads(object);
    NoticeBanner* banner = object.GetComponent<NoticeBanner>();
    _banner = banner;
    if (!banner) return;
    for (const auto& text : _notices) banner->Show(text);
    _notices.clear();
}

bool Application::RunLoop(engine::MainLoop& loop) {
    std::string error;
    try {
        loop.Run(_options.QuitAfter);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
    } catch (...) {
        error = "an unknown error";
    }
    // The game broke during play: say so plainly, keep what was saved up to here, and let
    // the quit steps save what they can.
    Notice("the game stopped on an error: " + error);
    _progress->Store().Flush();
    HoldErrorOnScreen();
    try {
        _world->NotifyApplicationQuit();
    } catch (const std::exception& e) {
        std::cerr << "mint-condition: and again while quitting: " << e.what() << "\n";
    } catch (...) {}
    _progress->Store().Flush();
    return false;
}

void Application::HoldErrorOnScreen() {
    auto* platform = _world->FindService<engine::PlatformService>();
    auto* ui = _world->FindService<engine::UiService>();
    auto* render = _world->FindService<engine::RenderService>();
    if (!platform || !platform->GetPlatform().HasWindow() || !ui || !render) return;
    // The game itself no longer steps: only the window's events and the picture go on, with
    // the banner over the last frame, until it is closed or the time is up.
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kFailureSeconds);
    try {
        while (!_world->QuitRequested() && std::chrono::steady_clock::now() < until) {
            platform->OnFrameBegin(*_world);
            ui->OnDraw(*_world);
            render->OnDraw(*_world);
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
    } catch (const std::exception&) {
        // The picture cannot be drawn any more; the message is on standard error.
    }
}

int Application::Run() {
    engine::Log::ForceOn(_options.Log);
    engine::Log::SetEnabled(_options.Log);

    // Read the script first: a bad line stops everything before anything runs.
    std::optional<InputScript> script;
    if (!_options.ScriptFile.empty()) {
        try {
            script = InputScript::Load(_options.ScriptFile);
        } catch (const ScriptError& e) {
            std::cerr << "mint-condition: " << e.what() << "\n";
            return 2;
        }
    }

    std::filesystem::path saveDir;
    try {
        saveDir = engine::SaveDirectory::Resolve(_options.SaveDir);
    } catch (const std::exception& e) {
        std::cerr << "mint-condition: " << e.what() << "\n";
        return 1;
    }
    const bool wantedScreenshot = !_options.ScreenshotFile.empty();
    auto sounds = StartMakingSounds();
    auto platform = MakePlatform(_options);
    if (wantedScreenshot && _options.Headless) {
        std::cerr << "mint-condition: --screenshot needs a window, and none could be opened\n";
        return 1;
    }

    RegisterAllComponents();
    _world = std::make_unique<engine::World>();
    _world->Rand().Seed(_options.Seed);
    // The saved progress is opened first, so that it goes last: after every object and
    // every service that may still write to it.
    engine::KeyValueStore::Options storeOptions;
    storeOptions.OnNotice = [this](const std::string& text) { Notice(text); };
    _progress = &_world->AddService<game::ProgressStoreService>(saveDir, storeOptions);
    engine::KeyValueStore& store = _progress->Store();
    _world->AddService<engine::FlushRetryService>(store);
    // Scripted and recorded runs step by whole 1/60 s frames even in a window, paced at
    // real time, so that a recording replays to the same game.
    const bool fixedStep = _options.Headless || script || !_options.RecordFile.empty();
    EngineServices services = AddEngineServices(*_world, std::move(platform), _options.AssetDir, _options.Headless,
                                                fixedStep, _options.Render, std::move(sounds));
    if (_options.ShowFps && services.Render) _world->AddService<engine::FpsOverlay>(*services.Render);
    ScriptPlayer* player = script ? &_world->AddService<ScriptPlayer>(std::move(*script)) : nullptr;
    game::AutoPlayer* autoplayer = nullptr;
    AutoplayConsole console;
    if (_options.Autoplay) {
        game::AutoPlayerOptions autoplay;
        autoplay.ReportFile = _options.ReportFile;
        if (_options.Headless) autoplay.OnProgress = [&console](const std::string& line) { console.Progress(line); };
        autoplayer = &_world->AddService<game::AutoPlayer>(*_world, std::move(autoplay));
        if (autoplayer->ReportFailed()) {
            std::cerr << "mint-condition: cannot write the report to " << _options.ReportFile << "\n";
            return 1;
        }
    }
    game::SoakMonitor* soak = nullptr;
    if (_options.Soak) soak = &_world->AddService<game::SoakMonitor>(SoakOptions());
    InputRecorder* recorder = nullptr;
    if (!_options.RecordFile.empty()) recorder = &_world->AddService<InputRecorder>(_options.RecordFile, *_world);
    auto& capture = _world->AddService<TimedCapture>(
        TimedCapture::Request{_options.ScreenshotFile, _options.ScreenshotAt, _options.DumpStateFile, _options.DumpAt},
        services.Render);
    (void)recorder;

    game::InstallGame(*_world, game::GameOptions{});
    const std::string firstScene = _options.FirstScene.empty() ? game::FirstSceneName : _options.FirstScene;
    // A scene the start needs (the first one now, the loading and main scenes later) that
    // cannot be loaded ends the game: told on standard error and on screen, exit status 1.
    auto& failure = _world->AddService<StartFailure>(_options.Headless ? 0.0 : kFailureSeconds);
    auto& scenes = _world->GetService<engine::SceneManager>();
    scenes.SetLoadFailureHandler([this, &failure](const std::string& message) {
        Notice(message);
        failure.Fail(*_world);
    });
    try {
        ShowNoticeBanner();
    } catch (const engine::SceneError& e) {
        std::cerr << "mint-condition: " << e.what() << "\n";
        return 1;
    }
    try {
        scenes.LoadScene(firstScene);
    } catch (const engine::SceneError& e) {
        Notice(e.what());
        failure.Fail(*_world);
    }

    std::unique_ptr<engine::Clock> clock;
    if (_options.Headless)
        clock = std::make_unique<engine::VirtualClock>(_options.Speed, _options.FrameStep);
    else if (fixedStep)
        clock = std::make_unique<engine::VirtualClock>(1.0);
    else
        clock = std::make_unique<engine::RealClock>();
    engine::MainLoop loop(*_world, *clock);
    const bool gameError = !RunLoop(loop);

    int code = gameError || capture.Failed() || failure.Failed() || (player && player->Failed()) ? 1 : 0;
    if (autoplayer) {
        console.Finish(autoplayer->Summary());
        if (autoplayer->ReportFailed()) {
            std::cerr << "mint-condition: could not write the report to " << _options.ReportFile << "\n";
            code = 1;
        }
    }
    if (soak) {
        std::cout << soak->Summary() << std::endl;
        if (soak->Failed()) code = 1;
    }
    // Tearing the objects down runs the disabled and destroyed steps, which may still save;
    // the store is flushed after them so that nothing they write is lost.
    for (engine::Object* root : _world->RootObjects()) _world->Destroy(*root);
    _world->FlushDestroyed();
    // Out of the frame loop now: a save file held by another program may be waited for.
    // A session that was told at the start it would not save (the save is in use or
    // read-only) has not failed by not saving.
    if (store.CanSave() && !store.Flush(std::chrono::seconds(2))) code = 1;  // the store has said why
    _world.reset();
    _progress = nullptr;
    return code;
}

}  // namespace app
