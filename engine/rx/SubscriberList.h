#pragma once
// The shared heart of Subject<T>, Subject<void> and ReactiveProperty<T>.
//
// Delivery is synchronous, in subscription order, to the subscribers present when the emission began.
// Re-entrancy: while any emission runs, nothing is erased from the list (disposed slots are only marked
// dead and skipped), so a handler may subscribe, dispose itself or others, or emit again; the list is
// compacted when the outermost emission ends. Slots live on the heap so a running handler never moves.
// The state is shared: a Disposable keeps only a weak reference, so it stays safe to dispose after the
// emitter is gone, and an emission keeps the state alive even if a handler destroys the emitter.
#include "engine/rx/Disposable.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine::rx::detail {

template <class... Args>
class SubscriberList : public std::enable_shared_from_this<SubscriberList<Args...>> {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler; the returned id is the order key (ids only grow).
    uint64_t Add(Handler handler) {
        uint64_t id = _nextId++;
        _slots.push_back(std::make_unique<Slot>(Slot{id, std::move(handler), true}));
        ++_alive;
        return id;
    }

    Disposable MakeDisposable(uint64_t id) {
        std::weak_ptr<SubscriberList> weak = this->shared_from_this();
        return Disposable([weak, id] {
            if (auto self = weak.lock())
                self->Remove(id);
        });
    }

    void Remove(uint64_t id) {
        auto it = std::lower_bound(_slots.begin(), _slots.end(), id,
                                   [](const std::unique_ptr<Slot>& s, uint64_t v) { return s->id < v; });
        if (it == _slots.end() || (*it)->id != id || !(*it)->alive)
            return;
        (*it)->alive = false;
        --_alive;
        if (_depth == 0)
            _slots.erase(it);
        else
            _dirty = true;
    }

    template <class... A>
    void Emit(A&&... args) {
        auto keepAlive = this->shared_from_this();
        size_t count = _slots.size(); // later subscribers are not part of this emission
        ++_depth;
        for (size_t i = 0; i < count; ++i) {
            Slot* slot = _slots[i].get();
            if (slot->alive && slot->handler)
                slot->handler(args...);
        }
        EndEmission();
    }

    // Calls one handler (the current value of an observable on subscribe) with the same protection
    // as an emission, so that handler may dispose itself.
    template <class... A>
    void EmitTo(uint64_t id, A&&... args) {
        auto keepAlive = this->shared_from_this();
        ++_depth;
        for (auto& s : _slots)
            if (s->id == id && s->alive && s->handler) {
                s->handler(args...);
                break;
            }
        EndEmission();
    }

    size_t Count() const { return _alive; }

private:
    struct Slot {
        uint64_t id;
        Handler handler;
        bool alive;
    };

    void EndEmission() {
        if (--_depth == 0 && _dirty) {
            _dirty = false;
            std::erase_if(_slots, [](const std::unique_ptr<Slot>& s) { return !s->alive; });
        }
    }

    std::vector<std::unique_ptr<Slot>> _slots;
    uint64_t _nextId = 1;
    size_t _alive = 0;
    int _depth = 0;
    bool _dirty = false;
};

} // namespace engine::rx::detail
