#pragma once
// The frame loop of the whole program. It owns the clock, the game's random generator, the FrameLoop and
// the platform backend. Each frame: poll the backend (focus, quit, resize), take its frame time, run
// FrameLoop::RunFrame (phases in engine/core/FrameLoop.h), present.
//
// Runtime systems (event scheduler, tweens, routines, the scene world) hook themselves into Loop() in
// their constructors; the app creates them with Emplace(), which also registers their disposal as a
// shutdown step. Shutdown steps run in reverse order of registration when Run() ends (or at destruction).
//
// Focus and quit, as the game expects them (FocusChanged() and Quitting() streams, or id listeners):
//  - a focus change noted at the start of frame F reaches the focus listeners once, at the start of F's
//    Update phase; repeated reports of the same state are dropped; the loop keeps running unfocused.
//  - a quit request (backend, SIGINT/SIGTERM, the frame limit, RequestQuit) reaches the quit listeners
//    once, at the start of the next Update phase; from then on InputIgnored() is true and the loop runs on
//    until the frames after the notification add up to QuitGraceSeconds of game time (the game saves
//    0.1 s after a quit); then the shutdown steps run and Run() returns 0.
//  - a second quit request ends the loop at once (no further frame); Run() returns ForcedExitCode.
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/IPlatformBackend.h"
#include "engine/platform/Reachability.h"
#include "engine/rx/Subject.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

enum class QuitReason { None, Requested, BackendRequest, Signal, FrameLimit };
const char* QuitReasonName(QuitReason reason);

class Application {
public:
    using ListenerId = uint64_t;
    using FocusListener = std::function<void(bool focused)>;
    using QuitListener = std::function<void()>;

    static constexpr double QuitGraceSeconds = 0.2;
    // A paused game (time scale 0) would never finish its grace: unscaled time ends it after this.
    static constexpr double QuitGraceUnscaledLimit = 2.0;
    static constexpr int ForcedExitCode = 130;

    explicit Application(std::unique_ptr<IPlatformBackend> backend, uint64_t seed = 12345);
    ~Application(); // runs the shutdown steps that have not run yet
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    Time& GetTime() { return _time; }
    Random& GetRandom() { return _random; }
    FrameLoop& Loop() { return _loop; }
    IPlatformBackend& Backend() { return *_backend; }
    Reachability& GetReachability() { return _reachability; }

    // Runs frames until the quit sequence is over, then the shutdown steps. Returns the exit code.
    int Run();
    // One frame (for tests and custom drivers). False once the loop has ended; no frame ran then.
    bool RunFrame();
    void RequestQuit(QuitReason reason = QuitReason::Requested);
    // Quit (as a request of reason FrameLimit) after this many frames; negative: no limit.
    void SetFrameLimit(int64_t frames) { _frameLimit = frames; }

    // SIGINT and SIGTERM become quit requests, noted at the next frame. A third signal kills at once.
    static void InstallSignalHandlers();
    static void RestoreSignalHandlers();

    // The streams the game subscribes to: focus changes (true = focused) and the quit report.
    // Delivery follows engine/rx: subscription order, to the subscribers present when it began.
    rx::Subject<bool>& FocusChanged() { return _focusChanged; }
    rx::Subject<void>& Quitting() { return _quitting; }
    // The program was sent to the background where it gets no frames (a hidden page): reported at once,
    // outside any frame, so listeners act now instead of on a timer that would not run (the game saves).
    rx::Subject<void>& Suspending() { return _suspending; }
    void ReportSuspending() { _suspending.OnNext(); }
    // The same, for callers that keep an id instead of a Disposable.
    ListenerId OnFocusChanged(FocusListener listener);
    ListenerId OnQuit(QuitListener listener);
    void RemoveListener(ListenerId id);

    void AddShutdown(std::string name, std::function<void()> step);
    // Constructs a system owned by the application; it is destroyed as the shutdown step `name`.
    template <class T, class... A>
    T& Emplace(std::string name, A&&... args) { // NOLINT(performance-unnecessary-value-param): moved below
        auto holder = std::make_shared<std::unique_ptr<T>>(std::make_unique<T>(std::forward<A>(args)...));
        T& ref = **holder;
        AddShutdown(std::move(name), [holder] { holder->reset(); });
        return ref;
    }
    // Runs the shutdown steps now (once; later calls do nothing).
    void Shutdown();

    bool IsFocused() const { return _focused; }
    bool IsQuitting() const { return _quit != QuitState::Running; }
    bool InputIgnored() const { return _quit == QuitState::Grace || _quit == QuitState::Done; }
    bool IsFinished() const { return _quit == QuitState::Done; }
    QuitReason GetQuitReason() const { return _quitReason; }
    int ExitCode() const { return _forced ? ForcedExitCode : 0; }
    int64_t FramesRun() const { return _framesRun; }
    ScreenSize GetScreenSize() const { return _screen; }

private:
    enum class QuitState { Running, Pending, Grace, Done };
    struct ShutdownStep {
        std::string name;
        std::function<void()> step;
    };

    void NoteEvents();
    void DeliverNotifications(); // first thing of the Update phase
    void AdvanceGrace();

    Time _time;
    Random _random;
    FrameLoop _loop;
    FrameHook _notificationsHook;
    std::unique_ptr<IPlatformBackend> _backend;
    Reachability _reachability;

    rx::Subject<bool> _focusChanged;
    rx::Subject<void> _quitting;
    rx::Subject<void> _suspending;
    std::map<ListenerId, rx::Disposable> _listeners;
    ListenerId _nextListener = 1;
    std::vector<ShutdownStep> _shutdown;
    bool _shutdownRan = false;

    std::vector<PlatformEvent> _events;
    std::vector<bool> _pendingFocus;
    bool _focused = true;
    bool _notedFocus = true; // state after the changes noted but not yet delivered
    ScreenSize _screen;

    QuitState _quit = QuitState::Running;
    QuitReason _quitReason = QuitReason::None;
    bool _forced = false;
    int64_t _notifiedFrame = -1;
    double _graceScaled = 0;
    double _graceUnscaled = 0;
    int64_t _frameLimit = -1;
    int64_t _framesRun = 0;
    int _signalsSeen = 0;
};

} // namespace engine::platform
