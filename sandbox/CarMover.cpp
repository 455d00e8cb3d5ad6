#include "sandbox/CarMover.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <cmath>

namespace sandbox {

using namespace engine;

void CarMover::Place() {
    float a = angle * math::Deg2Rad;
    Vec3 pos{radius * std::sin(a), height, radius * std::cos(a)};
    // moving clockwise seen from above: the heading is the circle's tangent
    Vec3 heading{std::cos(a), 0, -std::sin(a)};
    GetTransform().SetPositionAndRotation(pos, math::LookRotation(heading));
}

void CarMover::Update() {
    float dt = GetWorld().GetTime().DeltaTime();
    if (radius > 0.1f)
        angle += speed / radius * math::Rad2Deg * dt;
    angle = math::Repeat(angle, 360.0f);
    Place();
}

} // namespace sandbox
