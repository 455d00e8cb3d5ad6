/*
 * Opens an SDL window with a GL context and serves the frame loop: events in, frame time, buffer
 * swap. Create does the setup in a fixed order, and once the object exists its destructor undoes
 * whatever part was reached. PollEvents sends each SDL event through HandleEvent, which runs the
 * hooks first and then translates the few events the application cares about. Create seeds
 * `_lastReported`, which HandleEvent compares against so that a size is announced only when it
 * changes.
 */
#include "engine/platform/SdlWindowBackend.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>

namespace engine::platform {

std::unique_ptr<SdlWindowBackend> SdlWindowBackend::Create(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log::Error("Cannot open a window: SDL video does not start ({0})", SDL_GetError());
        return nullptr;
    }
    // These attributes must be set before the window is created, because they choose its pixel
    // format as well as the context version.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, UsesGles() ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        UsesGles() ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    int samples = std::clamp(options.msaaSamples, 0, 16);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden)
        flags |= SDL_WINDOW_HIDDEN;
    int w = options.width > 0 ? options.width : 1280;
    int h = options.height > 0 ? options.height : 720;
    // The constructor is private, so make_unique cannot reach it. From here each early return runs
    // the destructor, which pairs the SDL_InitSubSystem above with one quit; the return before
    // this point needs none.
    std::unique_ptr<SdlWindowBackend> b(new SdlWindowBackend());
    b->_window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!b->_window && samples > 0) {
        // some drivers refuse multisampled windows: try once without
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        // Both attributes go back to 0, or the second attempt would ask for the same sample count.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        b->_window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      w, h, flags);
    }
    if (!b->_window) {
        log::Error("Cannot open a window of {0} x {1}: {2}", w, h, SDL_GetError());
        return nullptr;
    }
    b->_context = SDL_GL_CreateContext(b->_window);
    if (!b->_context) {
        log::Error("Cannot create an {0} context: {1}",
                   UsesGles() ? "OpenGL ES 3.0 (WebGL 2)" : "OpenGL 3.3 core", SDL_GetError());
        return nullptr; // the destructor closes the window
    }
    SDL_GL_MakeCurrent(b->_window, b->_context);
    // The swap interval belongs to the current context, so this comes after SDL_GL_MakeCurrent. A
    // refusal is not fatal: the window opens without vsync.
    b->SetVsync(options.vsync);
    // The starting size counts as already reported, so it brings no Resized event; read it with
    // GetScreenSize.
    b->_lastReported = b->GetScreenSize();
    return b;
}

SdlWindowBackend::~SdlWindowBackend() {
    // The context goes before its window, and the subsystems last. SDL counts subsystem starts, so
    // another user's start of video stays valid.
    if (_context)
        SDL_GL_DeleteContext(_context);
    if (_window)
        SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Returns whether the request took effect. In the page build that makes `false` the answer to
// switching vsync off, as the browser sets the pace.
bool SdlWindowBackend::SetVsync(bool on) {
#ifdef __EMSCRIPTEN__
    return on; // the page draws once per animation frame of the browser, which is the display's pace
#endif
    if (!on)
        return SDL_GL_SetSwapInterval(0) == 0;
    // adaptive vsync first, plain vsync when the driver has no adaptive mode
    if (SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0)
        return true;
    log::Warning("Vsync is not available: {0}", SDL_GetError());
    return false;
}

bool SdlWindowBackend::IsMinimized() const {
    return _window && (SDL_GetWindowFlags(_window) & SDL_WINDOW_MINIMIZED) != 0;
}

ScreenSize SdlWindowBackend::GetScreenSize() const {
    if (!_window || IsMinimized())
        return {};
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    if (w <= 0 || h <= 0)
        return {};
    return {w, h};
}

ScreenSize SdlWindowBackend::WindowSize() const {
    int w = 0, h = 0;
    if (_window)
        SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

void SdlWindowBackend::HandleEvent(const SDL_Event& e, std::vector<PlatformEvent>& out) {
    // copy: a hook may add or remove hooks
    auto hooks = _hooks;
    // Because of the copy, a hook removed during this event can still be called for it, and one
    // added now first sees the next event.
    for (auto& h : hooks)
        if (h.hook)
            h.hook(e);
    if (e.type == SDL_QUIT) {
        out.push_back({PlatformEventType::QuitRequested});
        return;
    }
    // Hooks have already seen the event, so dropping those of other windows affects only the
    // translated output.
    if (e.type != SDL_WINDOWEVENT || (_window && e.window.windowID != SDL_GetWindowID(_window)))
        return;
    switch (e.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        out.push_back({PlatformEventType::FocusGained});
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.push_back({PlatformEventType::FocusLost});
        break;
    case SDL_WINDOWEVENT_CLOSE:
        out.push_back({PlatformEventType::QuitRequested});
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: {
        // One change can raise several of these events, such as SIZE_CHANGED and then RESIZED; the
        // comparison lets only the first through. The size is asked for afresh because the event
        // carries screen points: 1280 x 720 there may be 2560 x 1440 drawable pixels. Minimising
        // reports the empty size once, and restoring reports the real one again.
        ScreenSize now = GetScreenSize();
        if (!(now == _lastReported)) {
            _lastReported = now;
            out.push_back({PlatformEventType::Resized, now});
        }
        break;
    }
    default:
        break;
    }
}

void SdlWindowBackend::PollEvents(std::vector<PlatformEvent>& out) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e, out);
}

// Seconds since the previous call; the first call has nothing to measure from and gives 1/60.
double SdlWindowBackend::FrameTime() {
    uint64_t now = SDL_GetPerformanceCounter();
    double dt = 1.0 / 60.0;
    if (_lastCounter != 0)
        dt = double(now - _lastCounter) / double(SDL_GetPerformanceFrequency());
    // Updated even while a fixed time is set, so going back to real time measures one frame and
    // not the whole fixed stretch.
    _lastCounter = now;
    return _fixedFrameTime > 0 ? _fixedFrameTime : dt;
}

void SdlWindowBackend::Present() {
    if (_window && !IsMinimized())
        SDL_GL_SwapWindow(_window);
    else
        SDL_Delay(10); // nothing to show: do not spin a core while minimised
}

// Ids count up from 1 and are not reused, so a stale id cannot remove someone else's hook.
SdlWindowBackend::HookId SdlWindowBackend::AddEventHook(EventHook hook) {
    HookId id = _nextHook++;
    _hooks.push_back({id, std::move(hook)});
    return id;
}

void SdlWindowBackend::RemoveEventHook(HookId id) {
    std::erase_if(_hooks, [id](const Hook& h) { return h.id == id; });
}

// `width` and `height` are written only on success, so a caller's defaults survive bad text.
bool SdlWindowBackend::ParseSize(const std::string& text, int& width, int& height) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size())
        return false;
    int w = 0, h = 0;
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto r1 = std::from_chars(begin, begin + x, w);
    auto r2 = std::from_chars(begin + x + 1, end, h);
    // Each number must use up its whole part: "12a0x720" stops at the "a" and "1280x720x2" at the
    // second "x", so both are refused. Numbers too large for an int fail through `ec`.
    if (r1.ec != std::errc() || r1.ptr != begin + x || r2.ec != std::errc() || r2.ptr != end)
        return false;
    // from_chars accepts a minus sign, so "-5x720" gets this far and is refused here.
    if (w < 1 || h < 1 || w > 16384 || h > 16384)
        return false;
    width = w;
    height = h;
    return true;
}

} // namespace engine::platform
