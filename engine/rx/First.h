#pragma once
// Take-first: subscribes `handler` to `source` (a Subject or ReactiveProperty) for one value only; the
// subscription disposes itself before the handler runs. Disposing the returned handle before the first
// value cancels it. (On a ReactiveProperty the first value is the current one, delivered at once.)
#include "engine/rx/Disposable.h"

#include <memory>
#include <utility>

namespace engine::rx {

template <class Source, class Handler>
[[nodiscard]] Disposable First(Source& source, Handler handler) {
    struct State {
        Disposable subscription;
        bool done = false;
    };
    auto state = std::make_shared<State>();
    std::weak_ptr<State> weak = state;
    Disposable d = source.Subscribe([weak, handler = std::move(handler)](const auto&... value) {
        auto s = weak.lock();
        if (!s || s->done)
            return;
        s->done = true;
        s->subscription.Dispose();
        handler(value...);
    });
    if (state->done)
        d.Dispose();
    else
        state->subscription = std::move(d);
    return Disposable([state] {
        state->done = true;
        state->subscription.Dispose();
    });
}

} // namespace engine::rx
