/*
 * Sets the height of the rendered sea and throws up short-lived splashes on it. Both use
 * SurfaceHeight, so the spray starts on the drawn surface.
 */
#include "game/Grid/Water.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"

namespace game::Grid {

using namespace engine;

void Water::Place(scene::World& world) {
    if (auto* renderer = world.Systems().Get<render::Renderer>())
        renderer->Settings().waterHeight = SurfaceHeight;
}

void Water::Splash(scene::World& world, const Vec3& at) {
    render::ParticleSettings s;
    s.looping = false;
    s.duration = 0.2f;
    // No steady stream: the two bursts give 60 droplets, below the limit of 80, and both fall
    // within the 0.2 s duration.
    s.rateOverTime = 0;
    s.bursts = {{0.0f, 40}, {0.08f, 20}};
    s.startLifetime = 0.9f;
    s.startSpeed = 5.5f;
    s.startSize = 0.45f;
    s.endSize = 0.15f;
    s.startColor = Color{1, 1, 1, 0.95f};
    s.endColor = Color{0.80f, 0.92f, 1, 0};
    s.coneAngle = 35;
    s.emitRadius = 0.5f;
    s.gravity = 14;
    s.drag = 0.6f;
    s.maxParticles = 80;
    scene::GameObject& splash = world.CreateObject("Water Splash");
    splash.GetTransform().SetPosition({at.x, SurfaceHeight, at.z});
    splash.AddComponent<render::ParticleSystem>(s);
    // The last possible droplet dies at 0.2 + 0.9 s; the extra 0.1 s is margin, 1.2 s in all.
    splash.AddComponent<RemoveAfter>(s.duration + s.startLifetime + 0.1f);
}

void RemoveAfter::Update() {
    _left -= GetWorld().GetTime().DeltaTime();
    if (_left <= 0)
        GetWorld().Destroy(GetGameObject());
}

} // namespace game::Grid
