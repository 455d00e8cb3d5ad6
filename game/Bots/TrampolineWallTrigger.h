#pragma once
// Marker on a wall collider near a trampoline. The bots' wall probe turns away from walls it hits,
// except from those whose marker is ignorable (a low rim a thrown car is meant to fly over).
#include "engine/scene/Component.h"

namespace game::Bots {

class TrampolineWallTrigger : public engine::scene::Component {
public:
    TrampolineWallTrigger() = default;
    explicit TrampolineWallTrigger(bool isIgnorable) : _isIgnorable(isIgnorable) {}

    bool IsIgnorable() const { return _isIgnorable; }
    void SetIgnorable(bool isIgnorable) { _isIgnorable = isIgnorable; } // template data

private:
    bool _isIgnorable = false;
};

} // namespace game::Bots
