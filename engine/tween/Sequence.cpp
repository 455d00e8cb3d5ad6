/*
 * Builds up a sequence through its handle: each call first checks that the sequence still takes
 * parts, then passes the part or callback to the shared core. A refused part changes nothing, and
 * the handle is returned either way so that calls can be chained.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Assert.h"
#include "engine/tween/SequenceCore.h"

namespace engine::tween {

namespace {
detail::SequenceCore* Editable(detail::TweenCore* core) {
    // Nothing is checked by this cast: the core in a Sequence handle must really be a
    // SequenceCore.
    auto* seq = static_cast<detail::SequenceCore*>(core);
    if (!HD_CHECK(seq && seq->IsActive() && !seq->started, "a sequence takes parts only before it starts"))
        return nullptr;
    return seq;
}

bool Insertable(const Tween& tween, const detail::TweenCore* seq) {
    auto* core = tween.Core();
    // Inserting sets nested, so the same tween can't join twice; core != seq keeps a sequence from
    // owning itself.
    return HD_CHECK(core && core->IsActive() && !core->started && !core->nested && core != seq,
                    "only a fresh tween that is in no other sequence can join a sequence");
}
} // namespace

Sequence& Sequence::Append(const Tween& tween) {
    // Parts of 1 s and 2 s appended in turn start at 0 and 1 and move the append time to 3.
    if (auto* seq = Editable(_core.get()); seq && Insertable(tween, seq))
        seq->Insert(seq->AppendTime(), tween.SharedCore());
    return *this;
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (auto* seq = Editable(_core.get()); seq && Insertable(tween, seq))
        seq->Insert(atTime, tween.SharedCore());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* seq = Editable(_core.get()))
        seq->AddInterval(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (auto* seq = Editable(_core.get()))
        seq->InsertCallback(seq->AppendTime(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atTime, std::function<void()> callback) {
    if (auto* seq = Editable(_core.get()))
        seq->InsertCallback(atTime, std::move(callback));
    return *this;
}

float Sequence::Duration() const {
    return _core ? float(_core->Duration()) : 0.0f;
}

} // namespace engine::tween
