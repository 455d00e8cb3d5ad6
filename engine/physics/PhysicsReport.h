#pragma once
// One report of a step, kept until the reports phase delivers it.
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

enum class ReportPhase : int { Enter = 0, Stay = 1, Exit = 2 };

struct PhysicsWorld::Report {
    uint64_t key = 0;
    scene::Handle<Collider> a, b;
    Collider* rawA = nullptr; // valid while the handles are alive
    Collider* rawB = nullptr;
    bool trigger = false;
    ReportPhase phase = ReportPhase::Enter;
    std::vector<ContactPoint> contacts; // normals toward a
    Vec3 impulseOnA{0};
    Vec3 velocityA{0}, velocityB{0};
};

} // namespace engine::physics
