#pragma once
// Backend without window, GL or sound device: a fixed frame time, no sleeping (runs as fast as it can),
// a virtual portrait phone screen. Tests and scripted runs push focus, quit and resize events into it.
#include "engine/platform/IPlatformBackend.h"

#include <cstdint>

namespace engine::platform {

class HeadlessBackend final : public IPlatformBackend {
public:
    static constexpr double DefaultFrameTime = 1.0 / 60.0;
    static constexpr ScreenSize DefaultScreen{1080, 1920};

    explicit HeadlessBackend(double frameTime = DefaultFrameTime, ScreenSize screen = DefaultScreen);

    void PollEvents(std::vector<PlatformEvent>& out) override;
    double FrameTime() override { return _frameTime; }
    ScreenSize GetScreenSize() const override { return _screen; }
    void Present() override { ++_presented; }
    bool IsHeadless() const override { return true; }

    // Delivered at the next poll, in the order pushed.
    void PushEvent(PlatformEvent e);
    void PushFocus(bool focused);
    void PushQuit();
    // Changes the virtual screen and reports it as a resize (0 x 0 included, as a minimised window would).
    void Resize(ScreenSize size);
    void SetFrameTime(double seconds);
    int64_t PresentCount() const { return _presented; }

private:
    double _frameTime;
    ScreenSize _screen;
    std::vector<PlatformEvent> _pending;
    int64_t _presented = 0;
};

} // namespace engine::platform
