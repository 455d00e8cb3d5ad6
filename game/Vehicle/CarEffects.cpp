/*
 * Creates one smoke emitter and two skid trails as children of the effects parent, all of them
 * silent until other code switches them on. Positions are written in model space and lifted by the
 * model's height, because the effects do not hang under the model itself.
 */
#include "game/Vehicle/CarEffects.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/World.h"

namespace game::Vehicle {

using namespace engine;

namespace {

scene::Transform& Child(scene::World& world, scene::Transform& parent, const char* name, const Vec3& local) {
    scene::GameObject& go = world.CreateObject(name, &parent);
    go.GetTransform().SetLocalPosition(local);
    return go.GetTransform();
}

} // namespace

void CarEffects::Build(scene::World& world, scene::Transform& effectsParent, float modelHeight) {
    const float wx = 0.5f, wz = 0.56f; // the back wheels of a car of the usual size
    scene::Transform& exhaust =
        Child(world, effectsParent, "Exhaust", {-0.3f, modelHeight + GroundY + 0.25f, -0.92f});
    // Turns local up to point backwards and about 19 degrees upwards, so the smoke leaves behind
    // the car.
    exhaust.SetLocalRotation(math::FromToRotation(math::Up, Vec3(0, 0.35f, -1)));
    render::ParticleSettings smoke = render::ParticleLook(
        0.7f, 1.2f, 0.22f, 0.55f, Color(0.85f, 0.85f, 0.88f, 0.55f), Color(0.95f, 0.95f, 0.97f, 0), 18);
    smoke.rateOverTime = 28;
    smoke.maxParticles = 60;
    smoke.playOnEnable = false;
    exhaust.GetGameObject().AddComponent<render::ParticleSystem>(smoke);
    for (float x : {-wx, wx}) {
        // Kept 0.02 above the ground so the mark does not sink into the floor: a modelHeight of
        // -0.5 gives y = -0.38.
        scene::Transform& skid = Child(world, effectsParent, x < 0 ? "SkidLeft" : "SkidRight",
                                       {x, modelHeight + GroundY + 0.02f, -wz});
        auto& trail = skid.GetGameObject().AddComponent<render::TrailRenderer>();
        trail.time = 1.2f;
        trail.startWidth = 0.16f;
        trail.endWidth = 0.16f;
        trail.startColor = Color(0.12f, 0.12f, 0.14f, 0.7f);
        trail.endColor = Color(0.12f, 0.12f, 0.14f, 0);
        trail.SetEmitting(false);
    }
}

} // namespace game::Vehicle
