/*
 * Gives the physics tests a small scene: helpers create objects with colliders and bodies, and
 * Steps() runs whole frames, so that whatever is hooked to the loop advances along with the
 * physics. Returned references are good only until their object is destroyed.
 */
#pragma once
// A headless scene with a physics world, stepped one fixed step (0.02 s) per frame.
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"

#include <string>

namespace physicstest {

using namespace engine;
using namespace engine::physics;

struct PhysicsTestWorld {
    // Each member takes references to ones above it, so this order must stay.
    Time time;
    FrameLoop loop{time};
    Random random{7};
    scene::World world{loop, time, random};
    PhysicsWorld physics{loop, time, world};

    // Runs before the members are destroyed. Physics is declared last and so goes first; the
    // objects must be gone while it still exists. Listeners can hear exits here.
    ~PhysicsTestWorld() { world.DestroyAll(); }

    void Steps(int n) {
        for (int i = 0; i < n; ++i)
            loop.RunFrame(0.02);
    }

    scene::GameObject& Object(const std::string& name, const Vec3& position = Vec3(0),
                              scene::Transform* parent = nullptr) {
        scene::GameObject& go = world.CreateObject(name, parent);
        go.GetTransform().SetPosition(position);
        return go;
    }
    // A static box of full size `size` centred at `position`.
    BoxCollider& Box(const Vec3& position, const Vec3& size, const std::string& name = "box") {
        auto& box = Object(name, position).AddComponent<BoxCollider>();
        box.SetSize(size);
        return box;
    }
    // A dynamic sphere body.
    Rigidbody& Ball(const Vec3& position, float radius = 0.5f, float mass = 1.0f,
                    const std::string& name = "ball") {
        auto& go = Object(name, position);
        go.AddComponent<SphereCollider>().SetRadius(radius);
        auto& body = go.AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }
};

} // namespace physicstest
