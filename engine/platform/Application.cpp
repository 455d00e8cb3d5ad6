/*
 * Drives the program frame by frame and ends it in order. Each frame notes signals and backend
 * events, runs the loop, presents, and then counts the grace time. A quit moves one way through
 * its states: a request sets Pending, the next Update hook tells the listeners and starts Grace,
 * and Done stops the loop. Events are noted before the loop but delivered inside it, so focus and
 * quit listeners run at a fixed point of the frame.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <atomic>
#include <climits>
#include <csignal>
#include <exception>

namespace engine::platform {
namespace {

// Only ever grows and is shared by the whole process; each Application compares it with its own
// _signalsSeen.
std::atomic<int> g_signalCount{0};

void OnSignal(int sig) {
    // async-signal-safe: an atomic counter, and the default action back for the third signal
    if (g_signalCount.fetch_add(1) + 1 >= 2)
        std::signal(sig, SIG_DFL);
}

} // namespace

const char* QuitReasonName(QuitReason reason) {
    switch (reason) {
    case QuitReason::None:
        return "none";
    case QuitReason::Requested:
        return "quit requested";
    case QuitReason::BackendRequest:
        return "window closed";
    case QuitReason::Signal:
        return "signal";
    case QuitReason::FrameLimit:
        return "frame limit";
    }
    return "none";
}

Application::Application(std::unique_ptr<IPlatformBackend> backend, uint64_t seed)
    : _random(seed), _loop(_time), _backend(std::move(backend)) {
    if (_backend)
        _screen = _backend->GetScreenSize();
    // Signals counted before this object existed are not its quit requests.
    _signalsSeen = g_signalCount.load();
    // before every component update: focus and quit listeners hear about it first thing in the update
    _notificationsHook = _loop.Add(
        FramePhase::Update, [this] { DeliverNotifications(); }, FrameOrder::AppNotifications,
        "app notifications");
}

Application::~Application() {
    Shutdown();
}

void Application::InstallSignalHandlers() {
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
}

void Application::RestoreSignalHandlers() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

int Application::Run() {
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one frame per animation frame. This call does not return: the caller's
    // stack is left as it is, so the objects on it live on for the frames. A loop that ends (a quit) runs
    // the shutdown steps, as below.
    emscripten_set_main_loop_arg(
        [](void* self) {
            auto* app = static_cast<Application*>(self);
            if (!app->RunFrame()) {
                emscripten_cancel_main_loop();
                app->Shutdown();
            }
        },
        this, 0, 1);
#endif
    while (RunFrame()) {
    }
    Shutdown();
    return ExitCode();
}

bool Application::RunFrame() {
    if (_quit == QuitState::Done || !_backend)
        return false;
    NoteEvents();
    if (_quit == QuitState::Done)
        return false; // a second quit request ends at once
    _loop.RunFrame(_backend->FrameTime());
    _backend->Present();
    ++_framesRun;
    // The Running check keeps the limit from counting as a second request when a quit is already
    // under way, which would force the end.
    if (_frameLimit >= 0 && _framesRun == _frameLimit && _quit == QuitState::Running)
        RequestQuit(QuitReason::FrameLimit);
    AdvanceGrace();
    return _quit != QuitState::Done;
}

void Application::NoteEvents() {
    int signals = g_signalCount.load();
    // One request per signal: two that arrive between frames count as a second request and end the
    // loop before another frame.
    for (; _signalsSeen < signals; ++_signalsSeen)
        RequestQuit(QuitReason::Signal);

    _events.clear();
    _backend->PollEvents(_events);
    for (const PlatformEvent& e : _events) {
        switch (e.type) {
        case PlatformEventType::FocusLost:
        case PlatformEventType::FocusGained: {
            bool focused = e.type == PlatformEventType::FocusGained;
            // Compared with the noted state, not the delivered one: from a focused start, lost,
            // lost, gained in one poll queues false and true.
            if (focused != _notedFocus) {
                _notedFocus = focused;
                _pendingFocus.push_back(focused);
            }
            break;
        }
        case PlatformEventType::QuitRequested:
            RequestQuit(QuitReason::BackendRequest);
            break;
        case PlatformEventType::Resized:
            if (e.size.IsValid())
                _screen = e.size;
            break;
        }
    }
    // A limit of 0 has to ask here, since the check in RunFrame comes after a frame was counted.
    // The frames for the notice and the grace still run.
    if (_frameLimit == 0 && _framesRun == 0 && _quit == QuitState::Running)
        RequestQuit(QuitReason::FrameLimit);
}

void Application::RequestQuit(QuitReason reason) {
    switch (_quit) {
    case QuitState::Running:
        _quit = QuitState::Pending;
        _quitReason = reason;
        log::Info("Quit requested ({0})", QuitReasonName(reason));
        break;
    case QuitState::Pending:
    case QuitState::Grace:
        // The first reason is kept; only the exit code shows that the end was forced.
        _quit = QuitState::Done;
        _forced = true;
        log::Info("Second quit request ({0}): ending at once", QuitReasonName(reason));
        break;
    case QuitState::Done:
        break;
    }
}

void Application::DeliverNotifications() {
    std::vector<bool> focus;
    focus.swap(_pendingFocus);
    for (bool focused : focus) {
        _focused = focused;
        _focusChanged.OnNext(focused);
    }
    if (_quit == QuitState::Pending) {
        // Set before the listeners run, so InputIgnored() is already true for them, and a quit
        // request made by one counts as the second.
        _quit = QuitState::Grace;
        _notifiedFrame = _time.FrameCount();
        _quitting.OnNext();
    }
}

void Application::AdvanceGrace() {
    // The frame that told the listeners does not count. With 0.1 s frames at normal speed, the
    // second frame after it ends the loop.
    if (_quit != QuitState::Grace || _time.FrameCount() <= _notifiedFrame)
        return;
    _graceScaled += _time.DeltaTime();
    _graceUnscaled += _time.UnscaledDeltaTime();
    // the same tolerance the timers use for float frame times that sum to the duration
    if (_graceScaled + 1e-9 >= QuitGraceSeconds || _graceUnscaled >= QuitGraceUnscaledLimit)
        _quit = QuitState::Done;
}

// Both kinds of listener draw their ids from one counter, so RemoveListener needs only the id.
Application::ListenerId Application::OnFocusChanged(FocusListener listener) {
    _listeners.emplace(_nextListener, _focusChanged.Subscribe(std::move(listener)));
    return _nextListener++;
}

Application::ListenerId Application::OnQuit(QuitListener listener) {
    _listeners.emplace(_nextListener, _quitting.Subscribe(std::move(listener)));
    return _nextListener++;
}

void Application::RemoveListener(ListenerId id) {
    _listeners.erase(id);
}

void Application::AddShutdown(std::string name, std::function<void()> step) {
    if (_shutdownRan) {
        log::Error("Shutdown step {0} added after shutdown: running it now", name);
        if (step)
            step();
        return;
    }
    _shutdown.push_back({std::move(name), std::move(step)});
}

void Application::Shutdown() {
    if (_shutdownRan)
        return;
    // Set before the steps run: a step that calls Shutdown gets an immediate return, and one that
    // adds a step has it run on the spot.
    _shutdownRan = true;
    // reverse order: what was created last (the scene scope) goes first
    while (!_shutdown.empty()) {
        // Moved out of the list, so what the step captured is destroyed before the next one
        // starts.
        ShutdownStep s = std::move(_shutdown.back());
        _shutdown.pop_back();
        log::Debug("Shutdown: {0}", s.name);
        try {
            if (s.step)
                s.step();
        } catch (const std::exception& e) {
            log::Error("Shutdown step {0} failed: {1}", s.name, e.what());
        }
    }
}

} // namespace engine::platform
