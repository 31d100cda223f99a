/*
 * Opens an SDL window with an OpenGL context, pumps its events, swaps its buffers and tears it all
 * down. The constructor goes from hints through subsystems, GL attributes, window and context to a
 * version check; each step relies on the ones before it, and a failure throws. PollEvents keeps
 * quit requests and F11 for itself and hands the other events to the input reader. Functions that
 * change the window's size also write it to the reader's state, because touch positions are scaled
 * by it.
 */
#include "engine/platform/SdlPlatform.h"

#include <stdexcept>
#include <vector>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/platform/QuitSignal.h"
#include "engine/platform/SdlInputReader.h"
#include "engine/scene/World.h"

namespace engine {

struct SdlPlatform::Impl {
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
    SdlInputReader Reader;
    bool VSync = false;
    Uint32 Subsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS;
    std::shared_ptr<const void> ContextAlive;
    std::vector<std::function<void()>> ShutdownHooks;

    // Runs as well when the SdlPlatform constructor throws, since _impl is complete by then, so
    // each step checks how far set-up got. The hooks run with the context current, which lets them
    // still make GL calls. ContextAlive is dropped before the context is deleted, so weak pointers
    // from GraphicsLifetime do not outlast it.
    ~Impl() {
        if (Context) {
            SDL_GL_MakeCurrent(Window, Context);
            for (auto& hook : ShutdownHooks) hook();
        }
        ContextAlive.reset();
        if (Context) SDL_GL_DeleteContext(Context);
        if (Window) SDL_DestroyWindow(Window);
        SDL_QuitSubSystem(Subsystems);
    }
};

namespace {

// SDL_GetError returns the latest error, so call this straight after the failing call, before
// other SDL calls can replace the message.
[[noreturn]] void Fail(const std::string& what) {
    throw std::runtime_error("cannot open the game window: " + what + ": " + SDL_GetError());
}

}  // namespace

SdlPlatform::SdlPlatform(const WindowSettings& settings) : _impl(std::make_unique<Impl>()) {
    QuitSignal::Install();
    // Our own handler turns Ctrl+C into a quit request; SDL's would only queue SDL_QUIT
    // while the headless path would get nothing.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Let a gamepad steer while the window is in the background too.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SDL reads the driver hint while video starts, so it has to be set before the init below.
    if (!settings.VideoDriver.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, settings.VideoDriver.c_str());
    // Retried: an X server now and then refuses a connection right after another closed.
    bool started = false;
    // Four tries with 10 ms after each failure, so giving up takes at least 40 ms.
    for (int attempt = 0; attempt < 4 && !started; ++attempt) {
        started = SDL_InitSubSystem(_impl->Subsystems) == 0;
        if (!started) SDL_Delay(10);
    }
    if (!started) {
        // Leaves the Impl destructor no subsystem to shut down, as none was started.
        _impl->Subsystems = 0;
        Fail("SDL video init failed");
    }

    // SDL applies these attributes when it creates the window and context, so setting them later
    // would have no effect on either.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, settings.GlEs ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        settings.GlEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The edge smoothing marks pixels in the window's stencil when it draws straight there.
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE;
    if (settings.Fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    _impl->Window = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.Size.x, settings.Size.y, flags);
    if (!_impl->Window) Fail("SDL_CreateWindow");
    _impl->Context = SDL_GL_CreateContext(_impl->Window);
    if (!_impl->Context) Fail(settings.GlEs ? "no OpenGL ES 3.0 context" : "no OpenGL 3.3 core context");
    // The int's value is never used; only whether the pointer is still alive matters.
    _impl->ContextAlive = std::make_shared<int>(0);
    // Epoxy reports versions as ten times the major plus the minor, so 3.3 is 33. The second test
    // below catches the wrong kind of context: desktop GL when GlEs is set, or ES when it is not.
    const int needed = settings.GlEs ? 30 : 33;
    if (epoxy_gl_version() < needed || epoxy_is_desktop_gl() == settings.GlEs)
        throw std::runtime_error(std::string("cannot open the game window: ") +
                                 (settings.GlEs ? "OpenGL ES 3.0" : "OpenGL 3.3 core") + " is needed, got " +
                                 GlDescription());

    if (settings.VSync) {
        // Adaptive first (tears instead of stalling when late), then plain.
        _impl->VSync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    } else {
        SDL_GL_SetSwapInterval(0);
    }

    // Seeds the size now, because a touch could arrive before any resize event.
    int w = 0, h = 0;
    SDL_GetWindowSize(_impl->Window, &w, &h);
    _impl->Reader.State().WindowSize = {w, h};
}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::PollEvents(World& world) {
    _impl->Reader.BeginFrame();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The loop goes on after a quit request, so the rest of the queue still reaches the reader
        // this frame.
        if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
            world.RequestQuit();
            continue;
        }
        // Key repeats are left out, or holding F11 would flip the mode again and again.
        if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
            SetFullscreen(!Fullscreen());
            continue;
        }
        _impl->Reader.Handle(e);
    }
    if (QuitSignal::Consume()) world.RequestQuit();
}

const InputState& SdlPlatform::Input() const { return _impl->Reader.State(); }

glm::ivec2 SdlPlatform::DrawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_impl->Window, &w, &h);
    return {w, h};
}

void SdlPlatform::Present() { SDL_GL_SwapWindow(_impl->Window); }

bool SdlPlatform::Fullscreen() const {
    return (SDL_GetWindowFlags(_impl->Window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

void SdlPlatform::SetFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(_impl->Window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    int w = 0, h = 0;
    // Read back instead of assumed, as the window system may grant another size than the one asked
    // for.
    SDL_GetWindowSize(_impl->Window, &w, &h);
    _impl->Reader.State().WindowSize = {w, h};
}

void SdlPlatform::SetWindowSize(glm::ivec2 size) {
    SDL_SetWindowSize(_impl->Window, size.x, size.y);
    int w = 0, h = 0;
    SDL_GetWindowSize(_impl->Window, &w, &h);
    _impl->Reader.State().WindowSize = {w, h};
}

bool SdlPlatform::VSyncActive() const { return _impl->VSync; }

std::weak_ptr<const void> SdlPlatform::GraphicsLifetime() const { return _impl->ContextAlive; }

void SdlPlatform::AddGraphicsShutdownHook(std::function<void()> hook) {
    // An empty function is dropped here, since calling it during teardown would throw
    // std::bad_function_call.
    if (hook) _impl->ShutdownHooks.push_back(std::move(hook));
}

std::string SdlPlatform::GlDescription() const {
    // Needs the context to be current. A null result is shown as "?", because a std::string must
    // not be built from null.
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + ", " + (renderer ? renderer : "?");
}

}  // namespace engine
