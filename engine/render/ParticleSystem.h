#pragma once
// Camera-facing particles simulated in world space: emitted at the object's position along its up
// axis (within a cone), they keep moving where they were sent when the object moves on. Size and
// colour go from their start to their end value over each particle's life. Colours are display
// values drawn unlit and blended.
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Component.h"

#include <vector>

namespace engine::render {

class Renderer;

struct ParticleBurst {
    float time = 0; // seconds into the cycle
    int count = 10;
};

struct ParticleSettings {
    float duration = 1.0f; // length of one emission cycle; bursts repeat each cycle while looping
    bool looping = true;
    bool playOnEnable = true;
    float rateOverTime = 10.0f; // particles a second while emitting
    std::vector<ParticleBurst> bursts;
    float startLifetime = 1.0f; // seconds
    float startSpeed = 2.0f;    // units a second
    float startSize = 0.3f;     // world units, full width
    float endSize = 0.05f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float coneAngle = 25.0f; // degrees around the emit axis
    float emitRadius = 0.0f; // start positions within this sphere around the object
    float gravity = 0.0f;    // units a second squared, downwards
    float drag = 0.0f;       // fraction of the speed lost a second
    int maxParticles = 1000;
};

// Settings for particles that leave at `speed` and live `lifetime` seconds, going from `startSize` and
// `startColor` at birth to `endSize` and `endColor` at death; the rest keep their defaults.
inline ParticleSettings ParticleLook(float lifetime, float speed, float startSize, float endSize,
                                     Color startColor, Color endColor,
                                     float coneAngle = ParticleSettings{}.coneAngle) {
    return {.bursts = {},
            .startLifetime = lifetime,
            .startSpeed = speed,
            .startSize = startSize,
            .endSize = endSize,
            .startColor = startColor,
            .endColor = endColor,
            .coneAngle = coneAngle};
}

class ParticleSystem : public scene::Component {
public:
    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSettings settings) : settings(std::move(settings)) {}
    ~ParticleSystem() override;

    ParticleSettings settings;

    void Play();  // restarts the cycle and turns emission on
    void Stop();  // emission off; living particles finish their lives
    void Clear(); // removes every particle
    // A burst now. The graphics level's particle share thins bursts and the rate alike (a burst keeps
    // at least one particle); a system no renderer draws emits in full.
    void Emit(int count);
    void SetEmitting(bool on) { _emitting = on; }
    bool IsEmitting() const { return _emitting; }
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int ParticleCount() const { return int(_particles.size()); }
    // Advances the simulation; the component's Update calls it with the frame's delta time.
    void Simulate(float dt);

    // Two triangles per particle facing the camera (right/up are the camera's axes).
    void AppendVertices(std::vector<EffectVertex>& out, const Vec3& cameraRight, const Vec3& cameraUp) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    friend class Renderer;
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
    };
    void Spawn();
    float Share() const;

    std::vector<Particle> _particles;
    bool _emitting = false;
    float _cycleTime = 0;
    float _emitDebt = 0;
    Random _random;
    Renderer* _renderer = nullptr; // set while listed there; the renderer outlives every scene
    size_t _renderSlot = 0;
};

} // namespace engine::render
