/*
 * Keeps the list of tweens and advances them once per frame from a hook in the Tweens phase. Each
 * step adds frame time to a tween's elapsed total and passes that to Goto, which may run user
 * actions that create or kill tweens or destroy the manager itself. For that reason entries leave
 * the list only in Compact, which waits until the update loop is over.
 */
#include "engine/tween/TweenManager.h"

#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine::tween {

struct TweenManager::Impl : std::enable_shared_from_this<Impl> {
    explicit Impl(Time& t) : time(t) {}

    Time& time;
    std::vector<std::shared_ptr<detail::TweenCore>> tweens; // creation order
    bool updating = false;

    void Update() {
        // An action may destroy the manager during the loop; this reference keeps the list alive
        // until Update returns.
        auto keepAlive = shared_from_this();
        const int64_t frame = time.FrameCount();
        const double scaled = time.DeltaTime();
        const double unscaled = time.UnscaledDeltaTime();
        updating = true;
        // tweens created during this loop are appended and wait for the next frame
        for (size_t i = 0, n = tweens.size(); i < n; ++i) {
            // A pointer to the core, not a reference into the list: an action that adds a tween
            // can reallocate the vector.
            detail::TweenCore* t = tweens[i].get();
            // A tween created in frame 10, even before this phase, is passed over until frame 11.
            if (!t->IsActive() || t->nested || t->paused || t->createdFrame >= frame)
                continue;
            if (t->TargetGone()) {
                Kill(*t);
                continue;
            }
            // The total includes the delay: with a delay of 0.5 and steps of 0.2, the third step
            // passes 0.6 and starts the tween 0.1 into its first loop.
            t->elapsed += t->unscaled ? unscaled : scaled;
            t->Goto(t->elapsed);
        }
        updating = false;
        Compact();
    }

    static void Kill(detail::TweenCore& t) {
        t.killed = true;
        if (auto* seq = dynamic_cast<detail::SequenceCore*>(&t))
            seq->KillParts();
    }

    void Compact() {
        std::erase_if(tweens, [](const std::shared_ptr<detail::TweenCore>& t) {
            // Tested before IsActive: a finished part may be rewound by its sequence, so its
            // actions must not be released here.
            if (t->nested)
                return true; // its sequence owns it now
            if (t->IsActive())
                return false;
            t->Release();
            return true;
        });
    }
};

TweenManager::TweenManager(FrameLoop& loop, Time& time) : _impl(std::make_shared<Impl>(time)) {
    // The hook holds a weak reference, so it does not keep the Impl alive after the manager is
    // gone.
    std::weak_ptr<Impl> weak = _impl;
    _hook = loop.Add(
        FramePhase::Tweens,
        [weak] {
            if (auto self = weak.lock())
                self->Update();
        },
        FrameOrder::Default, "tweens");
}

TweenManager::~TweenManager() {
    _hook.Reset();
    // Handles can outlive the manager; marking the tweens killed makes them inactive without
    // running completion actions.
    for (auto& t : _impl->tweens)
        if (!t->nested && t->IsActive())
            Impl::Kill(*t);
    // If an action destroys the manager from within Update, the loop still indexes the list, and
    // Update compacts it afterwards.
    if (!_impl->updating)
        _impl->Compact();
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    core->createdFrame = _impl->time.FrameCount();
    _impl->tweens.push_back(core);
    return Tween(std::move(core));
}

Tween TweenManager::ToRotation(std::function<Quat()> getter, std::function<void(const Quat&)> setter,
                               Vec3 eulerTarget, float duration) {
    return Add(
        std::make_shared<detail::RotationTween>(std::move(getter), std::move(setter), eulerTarget, duration));
}

Tween TweenManager::ToQuat(std::function<Quat()> getter, std::function<void(const Quat&)> setter, Quat end,
                           float duration) {
    return Add(std::make_shared<detail::QuatTween>(std::move(getter), std::move(setter), end, duration));
}

engine::tween::Sequence TweenManager::Sequence() {
    // Add registers the core and returns a plain Tween, so its shared core is wrapped again to
    // give the caller the builder functions.
    return engine::tween::Sequence(Add(std::make_shared<detail::SequenceCore>()).SharedCore());
}

int TweenManager::KillById(uint64_t id, bool complete) {
    int count = 0;
    // a completion action may create tweens: walk a copy
    auto list = _impl->tweens;
    for (auto& t : list)
        if (t->hasId && t->id == id && t->IsActive() && !t->nested) {
            // Goes through the handle because Impl::Kill can't complete a tween. IsActive is
            // tested at each turn, so a tween ended by an earlier completion action is not
            // counted.
            Tween(t).Kill(complete);
            ++count;
        }
    if (!_impl->updating)
        _impl->Compact();
    return count;
}

void TweenManager::KillAll(bool complete) {
    // A copy again, so tweens that completion actions create here are not in it and survive the
    // call.
    auto list = _impl->tweens;
    for (auto& t : list)
        if (t->IsActive() && !t->nested)
            Tween(t).Kill(complete);
    if (!_impl->updating)
        _impl->Compact();
}

size_t TweenManager::ActiveCount() const {
    size_t n = 0;
    // Paused and delayed tweens count, and a sequence counts as one. The flags are tested because
    // ended tweens stay listed until the next Compact.
    for (auto& t : _impl->tweens)
        if (t->IsActive() && !t->nested)
            ++n;
    return n;
}

} // namespace engine::tween
