#pragma once
// The one place that fixes the order of a frame. Every engine module hooks its work into a phase;
// the Application (or a test) calls RunFrame once per frame.
//
//   1. Input              input read; focus changes and quit requests noted
//   2. per owed fixed step (0.02 s each, as many as the accumulated scaled time asks):
//        FixedUpdate      component fixed updates (vehicle forces)
//        PhysicsStep      the physics world advances one step
//        PhysicsReports   trigger and collision reports delivered
//   3. Update             component updates
//      Tick               container Tick (registration order)
//      EveryFrame         every-frame streams
//      Tweens             tween updates (creation order)
//      Timers             due one-shot timers and intervals
//      Routines           resumed coroutine routines
//   4. LateUpdate         component late updates (the game's cameras aim here)
//      LateTick           container LateTick
//      EveryLateFrame     every-late-frame streams (the game's camera rig follows its car here)
//   5. Render
//   6. EndOfFrame         objects destroyed this frame are freed
//
// Within a phase, hooks run in ascending order (FrameOrder below names every order in use), then in the
// order they were added. Adding a hook gives a FrameHook that removes it when it goes.
#include "engine/core/Time.h"

#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class FramePhase : int {
    Input,
    FixedUpdate,
    PhysicsStep,
    PhysicsReports,
    Update,
    Tick,
    EveryFrame,
    Tweens,
    Timers,
    Routines,
    LateUpdate,
    LateTick,
    EveryLateFrame,
    Render,
    EndOfFrame,
    Count
};

const char* FramePhaseName(FramePhase phase);

// The order of every hook within its phase, by phase (lower runs first). A hook that needs no place of
// its own uses Default and runs in the order it was added among the others there.
namespace FrameOrder {
inline constexpr int Default = 0;
// Input
inline constexpr int FrameClock = INT_MIN; // the frame's first moment (frame benchmarks, the quality's clock)
inline constexpr int SafeArea = -101;      // the page's safe-area insets, read before a resize is laid out
inline constexpr int ScreenSize = -100;    // a resize, laid out before the input update and the UI's routing
inline constexpr int InputUpdate = Default; // keys, touches and axes of this frame
inline constexpr int AudioClock = 10;       // after the input update: the sound clock advances before plays
inline constexpr int UiPointerEvents = 20;  // this frame's input routed to the UI's pointer targets
// Update
inline constexpr int AppNotifications = INT_MIN; // focus changes and the quit report, first thing
inline constexpr int FileWatcher = -1000;        // settings re-read before this frame's updates read them
inline constexpr int WorldUpdate = Default;      // pending scene loads, then component updates
// LateUpdate
inline constexpr int WorldLateUpdate = Default; // component late updates
inline constexpr int NoticeBoard = 1000;        // after the late updates: a note shown this frame is drawn
// Render
inline constexpr int UiDrawList = -100;    // the UI's draw list, before the renderer draws it
inline constexpr int Renderer = Default;   // the world and the UI drawn
inline constexpr int AfterRender = 500;    // reads the drawn frame (the --screenshot of the last frame)
inline constexpr int GpuFinish = 1000;     // the frame handed to the GL driver, the one before it drawn
inline constexpr int FrameWorkDone = 2000; // the frame's work time is known (the graphics quality's judge)
// EndOfFrame
inline constexpr int FreeDestroyed = 1000; // after every other end-of-frame hook has had its last look
} // namespace FrameOrder

class FrameLoop;

// A hook in the loop, removed when the handle goes (or on Reset). Move-only. It may outlive the loop:
// then it does nothing.
class [[nodiscard]] FrameHook {
public:
    FrameHook() = default;
    FrameHook(FrameHook&& o) noexcept : _loop(std::move(o._loop)), _id(o._id) { o._id = 0; }
    FrameHook& operator=(FrameHook&& o) noexcept;
    FrameHook(const FrameHook&) = delete;
    FrameHook& operator=(const FrameHook&) = delete;
    ~FrameHook() { Reset(); }

    void Reset();
    bool IsActive() const { return _id != 0 && !_loop.expired(); }

private:
    friend class FrameLoop;
    FrameHook(std::weak_ptr<FrameLoop*> loop, uint64_t id) : _loop(std::move(loop)), _id(id) {}
    std::weak_ptr<FrameLoop*> _loop;
    uint64_t _id = 0;
};

class FrameLoop {
public:
    using Hook = std::function<void()>;

    explicit FrameLoop(Time& time) : _time(time) {}
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Hooks of one phase run in ascending `order` (a FrameOrder), then in the order they were added. A
    // hook removed while its phase runs is not called after that. `name` (a literal) says whose it is.
    FrameHook Add(FramePhase phase, Hook hook, int order = FrameOrder::Default, const char* name = "");
    // The names of a phase's hooks in running order (for tests and the developer overlay).
    std::vector<const char*> HookNames(FramePhase phase) const;

    // Runs one whole frame of `realFrameTime` seconds.
    void RunFrame(double realFrameTime);
    void RunPhase(FramePhase phase);

    Time& GetTime() { return _time; }
    FramePhase CurrentPhase() const { return _current; }

private:
    friend class FrameHook;
    struct Slot {
        Hook hook;
        bool removed = false;
    };
    struct Entry {
        uint64_t id;
        int order;
        const char* name;
        std::shared_ptr<Slot> slot;
    };
    void Remove(uint64_t id);

    Time& _time;
    std::array<std::vector<Entry>, size_t(FramePhase::Count)> _hooks;
    uint64_t _nextId = 1;
    FramePhase _current = FramePhase::EndOfFrame;
    std::shared_ptr<FrameLoop*> _self = std::make_shared<FrameLoop*>(this); // what the handles see
};

} // namespace engine
