#pragma once
// The desktop backend: an SDL2 window with an OpenGL 3.3 core context. In the page build the window is
// the page's canvas and the context WebGL 2 (OpenGL ES 3.0). Events are turned into the
// Application's platform events (focus, quit, resize) and also handed, unchanged, to every event hook
// (the SDL input backend's HandleEvent, the developer overlay). Sizes are drawable pixels, so high-DPI
// screens get their full resolution. A minimised window reports 0 x 0, which the Application and the
// renderer answer by keeping the last valid size.
//
// With SDL_VIDEODRIVER=offscreen, SDL and Mesa give a GL context without any display: screenshots and
// visual tests use that.
#include "engine/platform/IPlatformBackend.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

struct WindowOptions {
    std::string title = "Hex Derby";
    int width = 1280; // window size in screen points (0: the default)
    int height = 720;
    bool fullscreen = false; // borderless desktop fullscreen
    bool vsync = true;
    bool hidden = false; // no visible window (offscreen renders)
    int msaaSamples = 4; // of the window's framebuffer; 0 = none
};

class SdlWindowBackend final : public IPlatformBackend {
public:
    using EventHook = std::function<void(const SDL_Event&)>;
    using HookId = uint64_t;

    // nullptr and an error line when SDL, the window or the GL context cannot be made.
    static std::unique_ptr<SdlWindowBackend> Create(const WindowOptions& options);
    ~SdlWindowBackend() override;
    SdlWindowBackend(const SdlWindowBackend&) = delete;
    SdlWindowBackend& operator=(const SdlWindowBackend&) = delete;

    void PollEvents(std::vector<PlatformEvent>& out) override;
    double FrameTime() override;
    ScreenSize GetScreenSize() const override;
    void Present() override;
    bool IsHeadless() const override { return false; }

    HookId AddEventHook(EventHook hook);
    void RemoveEventHook(HookId id);
    // Feeds one event through the same path as a polled one (tests).
    void HandleEvent(const SDL_Event& event, std::vector<PlatformEvent>& out);

    bool SetVsync(bool on);
    // True where the context is OpenGL ES 3.0 (the page's WebGL 2): shaders are built for it.
    static constexpr bool UsesGles() {
#ifdef __EMSCRIPTEN__
        return true;
#else
        return false;
#endif
    }
    // A fixed frame time instead of the measured one (screenshots and scripted runs repeat exactly);
    // 0 goes back to real time.
    void SetFixedFrameTime(double seconds) {
        _fixedFrameTime = seconds > 0 ? seconds : 0;
    }
    bool IsMinimized() const;
    SDL_Window* Window() const {
        return _window;
    }
    SDL_GLContext Context() const {
        return _context;
    }
    // The window size in screen points (differs from the drawable size on high-DPI screens).
    ScreenSize WindowSize() const;

    // "1280x720" -> 1280, 720. False for anything else (sizes 1..16384).
    static bool ParseSize(const std::string& text, int& width, int& height);

private:
    SdlWindowBackend() = default;

    SDL_Window* _window = nullptr;
    SDL_GLContext _context = nullptr;
    struct Hook {
        HookId id;
        EventHook hook;
    };
    std::vector<Hook> _hooks;
    HookId _nextHook = 1;
    uint64_t _lastCounter = 0;
    double _fixedFrameTime = 0;
    ScreenSize _lastReported;
};

} // namespace engine::platform
