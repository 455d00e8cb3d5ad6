/*
 * Queues pushed events until PollEvents hands them over, and answers screen and frame time queries
 * from stored values.
 */
#include "engine/platform/HeadlessBackend.h"

#include <cmath>

namespace engine::platform {

HeadlessBackend::HeadlessBackend(double frameTime, ScreenSize screen)
    : _frameTime(DefaultFrameTime), _screen(screen) {
    // The setter ignores NaN or -1, so DefaultFrameTime from the initializer list stays in force.
    SetFrameTime(frameTime);
}

void HeadlessBackend::PollEvents(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), _pending.begin(), _pending.end());
    _pending.clear();
}

void HeadlessBackend::PushEvent(PlatformEvent e) {
    _pending.push_back(e);
}

void HeadlessBackend::PushFocus(bool focused) {
    PushEvent({focused ? PlatformEventType::FocusGained : PlatformEventType::FocusLost});
}

void HeadlessBackend::PushQuit() {
    PushEvent({PlatformEventType::QuitRequested});
}

void HeadlessBackend::Resize(ScreenSize size) {
    // The new size shows at once but its event waits for the next poll, so GetScreenSize can run
    // ahead of the events.
    _screen = size;
    PushEvent({PlatformEventType::Resized, size});
}

void HeadlessBackend::SetFrameTime(double seconds) {
    // a negative or non-finite frame time would stall or break the clock: keep the previous one
    if (std::isfinite(seconds) && seconds >= 0)
        _frameTime = seconds;
}

} // namespace engine::platform
