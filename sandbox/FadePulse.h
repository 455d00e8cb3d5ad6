#pragma once
// Fades a CanvasGroup in and out, to show group alpha multiplying down the UI tree.
#include "engine/scene/Component.h"

namespace sandbox {

class FadePulse : public engine::scene::Component {
public:
    float period = 2.5f; // seconds for one fade out and in
    void Update() override;

private:
    float _time = 0;
};

} // namespace sandbox
