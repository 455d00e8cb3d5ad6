#pragma once
// A stand-in car for the sandbox: drives circles around the arena's centre at a steady speed, bobbing
// a little, facing where it goes.
#include "engine/scene/Component.h"

namespace sandbox {

class CarMover : public engine::scene::Component {
public:
    float radius = 8.0f;
    float speed = 6.0f; // units a second along the circle
    float angle = 0.0f; // degrees around the centre, 0 on +Z
    float height = 0.55f;

    void Place();
    void Update() override;
};

} // namespace sandbox
