#pragma once
// Builder and handle of a sequence (made by TweenManager::Sequence()). Parts are added before the
// sequence first advances; a tween added here is driven by the sequence only. Append places a part at
// the current end of the time line, Insert at a given time; endless loops of a part count as one loop.
#include "engine/tween/Tween.h"

#include <functional>

namespace engine::tween {

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& tween);
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    float Duration() const; // one loop of the time line, without the delay
};

} // namespace engine::tween
