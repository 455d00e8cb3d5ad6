#pragma once
// What the Application needs from the machine it runs on: events, the frame time, the screen, present.
// The headless backend fakes all of it; the window backend reads it from the window system.
#include <vector>

namespace engine::platform {

// Drawable size in pixels. A backend that does not know it (a minimised window) reports 0 x 0 and the
// Application keeps the last valid size.
struct ScreenSize {
    int width = 0;
    int height = 0;
    bool IsValid() const { return width > 0 && height > 0; }
    bool operator==(const ScreenSize&) const = default;
};

enum class PlatformEventType { FocusLost, FocusGained, QuitRequested, Resized };

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::FocusLost;
    ScreenSize size{}; // Resized only
};

class IPlatformBackend {
public:
    virtual ~IPlatformBackend() = default;

    // Appends the events that arrived since the last poll. Called once per frame, right before the
    // frame's Input phase.
    virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
    // Real seconds the frame about to run stands for (the Time clamps and scales it).
    virtual double FrameTime() = 0;
    virtual ScreenSize GetScreenSize() const = 0;
    // Called after every frame's Render phase (swap buffers on a window).
    virtual void Present() = 0;
    virtual bool IsHeadless() const = 0;
};

} // namespace engine::platform
