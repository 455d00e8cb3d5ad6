/*
 * Builds three object templates in code: the missile and the two effects that can follow it.
 * Register only passes a name and a builder function for each to the registry; a builder then
 * receives a root object and hangs components and child objects on it. The missile takes its mesh
 * and material from Rocket(), which makes them once, while the effects are put together from
 * Burst, which turns a particle look into a single burst, and Part, which gives it a child object.
 * The order of Part calls matters, because it decides what is drawn over what.
 */
#include "game/Missiles/MissileTemplates.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TemplateRegistry.h"
#include "engine/scene/World.h"
#include "game/Core/Effect.h"
#include "game/Missiles/Missile.h"
#include "game/Missiles/MissileHitSound.h"
#include "game/Utils/Layers.h"

namespace game::Missiles {

using namespace engine;
using render::MeshBuilder;

namespace {

// The pair is made and kept together, so one call to Rocket() answers for both the mesh and its
// material.
struct RocketLook {
    render::MeshPtr mesh;
    render::MaterialPtr material;
};

// One merged mesh shared by every missile: a body cylinder lying along +Z, a cone for the nose, four fins
// at the tail and a dark nozzle.
const RocketLook& Rocket() {
    // The lambda runs at the first call only; later calls return the same object, so building
    // another missile makes no new geometry.
    static const RocketLook look = [] {
        const float length = MissileTemplates::RocketLength, r = MissileTemplates::RocketRadius;
        // The nose is cut out of the total length, so the body gets 0.55 - 0.16 = 0.39 and
        // RocketLength stays the length from tail to tip, without the nozzle.
        const float noseLength = 0.16f, bodyLength = length - noseLength;
        const Quat alongZ = math::Euler(90, 0, 0); // the builders' +Y axis becomes +Z
        auto body = MeshBuilder::Cylinder(r, bodyLength, 14);
        // Slightly wider than the body (1.04 times r), so the red ring stands proud of the white
        // surface instead of coinciding with it and flickering.
        auto band = MeshBuilder::Cylinder(r * 1.04f, 0.05f, 14);
        auto nose = MeshBuilder::Cone(r, noseLength, 14);
        auto nozzle = MeshBuilder::Cylinder(r * 0.7f, 0.05f, 12);
        auto fin = MeshBuilder::Box({0.012f, 0.09f, 0.14f});
        const Color white = Color::FromHex(0xf2f2ee), red = Color::FromHex(0xe8322a),
                    dark = Color::FromHex(0x33363d);
        // The origin is the middle of the rocket: the tail lies at -0.275, the body's centre at
        // -0.275 + 0.195 = -0.08 and the nose's centre at -0.275 + 0.39 + 0.08 = 0.195.
        const float tail = -length / 2, bodyMid = tail + bodyLength / 2;
        // The parts only borrow the meshes through bare pointers, so the local mesh pointers above
        // must stay alive until Merge has run.
        std::vector<render::MeshPart> parts = {
            {body.get(), math::TRS({0, 0, bodyMid}, alongZ, math::One), white},
            {band.get(), math::TRS({0, 0, bodyMid + bodyLength * 0.3f}, alongZ, math::One), red},
            {nose.get(), math::TRS({0, 0, tail + bodyLength + noseLength / 2}, alongZ, math::One), red},
            {nozzle.get(), math::TRS({0, 0, tail - 0.02f}, alongZ, math::One), dark},
        };
        // Starting at 45 degrees sets the fins in an X rather than a plus.
        for (float roll : {45.0f, 135.0f, 225.0f, 315.0f}) {
            const Quat q = math::AngleAxis(roll, math::Forward);
            // The same roll turns both the offset and the fin, so each fin points straight out
            // from the axis. Its centre is 0.07 + 0.035 = 0.105 from the axis and 0.08 ahead of
            // the tail.
            parts.push_back({fin.get(), math::TRS(q * Vec3(0, r + 0.035f, tail + 0.08f), q, math::One), red});
        }
        RocketLook l;
        l.mesh = MeshBuilder::Merge(parts);
        l.mesh->name = "Missile";
        l.material = render::Material::Make("Missile", Color::White());
        return l;
    }();
    return look;
}

void BuildMissile(scene::GameObject& root) {
    scene::World& world = root.GetWorld();
    root.SetLayer(game::Utils::Layers::Missile);
    auto& body = root.AddComponent<physics::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    body.SetFreezeRotation(true); // it turns only by looking along its velocity
    root.AddComponent<Missile>();

    scene::GameObject& rocket = world.CreateObject("Rocket", &root.GetTransform());
    auto& renderer = rocket.AddComponent<render::MeshRenderer>(Rocket().mesh, Rocket().material);
    renderer.SetCastShadows(false); // a thin rocket's shadow only flickers on the tiles

    scene::GameObject& exhaust = world.CreateObject("Exhaust", &root.GetTransform());
    // At -0.275 - 0.04 = -0.315, which is just inside the nozzle's rear end: the nozzle is centred
    // at -0.295 and is 0.05 long.
    exhaust.GetTransform().SetLocalPosition({0, 0, -MissileTemplates::RocketLength / 2 - 0.04f});
    exhaust.GetTransform().SetLocalRotation(math::Euler(-90, 0, 0)); // particles leave along -Z
    auto& trail = exhaust.AddComponent<render::TrailRenderer>();
    trail.time = 0.6f;
    trail.startWidth = 0.24f;
    trail.endWidth = 0.04f;
    trail.startColor = Color(1.0f, 0.85f, 0.3f, 1.0f);
    trail.endColor = Color(1.0f, 0.3f, 0.05f, 0.0f);
    trail.minVertexDistance = 0.08f;
    // The trail starts switched off, as does the flame through playOnEnable below, so a missile
    // that is only loaded shows neither.
    trail.SetEmitting(false);
    render::ParticleSettings flame = render::ParticleLook(
        0.22f, 1.6f, 0.26f, 0.04f, Color(1.0f, 0.95f, 0.6f, 1.0f), Color(1.0f, 0.4f, 0.1f, 0.0f), 12);
    flame.rateOverTime = 60;
    flame.maxParticles = 40;
    flame.playOnEnable = false;
    exhaust.AddComponent<render::ParticleSystem>(flame);
}

// A one-cycle burst of `count` particles of the given look, spread from a sphere of `emitRadius`.
render::ParticleSettings Burst(render::ParticleSettings s, int count, float duration, float emitRadius = 0,
                               float drag = 0, float gravity = 0) {
    // The look arrives by value, so these changes stay in the returned copy.
    s.duration = duration;
    s.looping = false;
    s.rateOverTime = 0;
    s.bursts = {{0, count}};
    // The cap leaves room for exactly this burst; a caller that replaces the burst list must raise
    // the cap too if it wants more particles.
    s.maxParticles = count;
    s.emitRadius = emitRadius;
    s.drag = drag;
    s.gravity = gravity;
    return s;
}

// Every particle system gets a child object of its own under the effect's root, so the parts keep
// separate settings and move with the root.
scene::GameObject& Part(scene::GameObject& root, const char* name, const render::ParticleSettings& s) {
    scene::GameObject& part = root.GetWorld().CreateObject(name, &root.GetTransform());
    part.AddComponent<render::ParticleSystem>(s);
    return part;
}

// Particles draw in the order their systems were made: smoke first, then the fire over it, the flash on
// top.
void BuildHit(scene::GameObject& root) {
    root.AddComponent<game::Core::Effect>();
    // the smoke drifts up (negative gravity)
    render::ParticleSettings smoke =
        Burst(render::ParticleLook(1.4f, 1.6f, 0.5f, 1.7f, Color(0.32f, 0.3f, 0.29f, 0.7f),
                                   Color(0.6f, 0.6f, 0.6f, 0.0f), 60),
              22, 1.6f, 0.4f, 1.2f, -0.6f);
    // Replaces the burst at time 0 that Burst has set with one 0.12 later, still well within the
    // 1.6 cycle. The count stays 22 to match the cap Burst took from its argument.
    smoke.bursts = {{0.12f, 22}}; // the smoke rolls out of the fire
    Part(root, "Smoke", smoke);
    Part(root, "Fire",
         Burst(render::ParticleLook(0.6f, 4.5f, 0.8f, 0.2f, Color(1.0f, 0.88f, 0.35f, 1.0f),
                                    Color(0.95f, 0.25f, 0.05f, 0.0f), 85),
               40, 0.7f, 0.3f, 2.5f, -1.0f));
    // warm: a white flash vanishes on white tiles
    Part(root, "Flash",
         Burst(render::ParticleLook(0.18f, 0, 2.6f, 3.6f, Color(1.0f, 0.78f, 0.25f, 0.9f),
                                    Color(1.0f, 0.5f, 0.1f, 0.0f)),
               1, 0.25f));

    root.GetWorld().CreateObject("Sound", &root.GetTransform()).AddComponent<MissileHitSound>();
}

void BuildDisappear(scene::GameObject& root) {
    root.AddComponent<game::Core::Effect>();
    Part(root, "Puff",
         Burst(render::ParticleLook(0.7f, 1.0f, 0.25f, 0.7f, Color(0.85f, 0.85f, 0.85f, 0.8f),
                                    Color(0.7f, 0.7f, 0.7f, 0.0f), 90),
               12, 0.8f, 0.15f, 2.0f));
}

} // namespace

// The names are the keys by which the templates are found. A new effect must also be added to
// EffectNames in the header, which is a separate list.
void MissileTemplates::Register(scene::TemplateRegistry& templates) {
    templates.Register(MissileName, BuildMissile);
    templates.Register(HitName, BuildHit);
    templates.Register(DisappearName, BuildDisappear);
}

} // namespace game::Missiles
