/*
 * Simulates particles on the CPU and turns them into camera-facing quads. Update feeds the frame
 * time to Simulate, which first ages, moves and removes the living particles and then emits new
 * ones from bursts and the steady rate; both end in Spawn. AppendVertices only reads the result.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

ParticleSystem::~ParticleSystem() {
    if (_renderer)
        _renderer->Unregister(*this);
}

void ParticleSystem::Awake() {
    // effects keep their own generator so that they never shift the game's random sequence
    _random.Seed(uint64_t(InstanceId()) * 2654435761u);
}

void ParticleSystem::OnEnable() {
    // Registering comes before Play because Share reads _renderer: the other way round, the
    // opening bursts would not be thinned.
    if (Renderer* r = GetWorld().Systems().Get<Renderer>())
        r->Register(*this);
    if (settings.playOnEnable)
        Play();
}

void ParticleSystem::OnDisable() {
    if (_renderer)
        _renderer->Unregister(*this);
}

void ParticleSystem::Update() {
    Simulate(GetWorld().GetTime().DeltaTime());
}

void ParticleSystem::Play() {
    _emitting = true;
    _cycleTime = 0;
    _emitDebt = 0;
    // Simulate fires only bursts later than the previous cycle time, so those at time 0 must go
    // out here.
    for (const ParticleBurst& b : settings.bursts)
        if (b.time <= 0)
            Emit(b.count);
}

void ParticleSystem::Stop() {
    _emitting = false;
}

void ParticleSystem::Clear() {
    _particles.clear();
}

float ParticleSystem::Share() const {
    return _renderer ? _renderer->ParticleShare() : 1.0f;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0)
        return;
    // A count of 3 at a share of 0.1 rounds to 0 and is raised to 1.
    int n = std::max(1, int(std::lround(float(count) * Share())));
    for (int i = 0; i < n; ++i)
        Spawn();
}

void ParticleSystem::Spawn() {
    // At the limit new particles are dropped; living ones are not replaced.
    if (int(_particles.size()) >= std::max(settings.maxParticles, 0))
        return;
    const scene::Transform& t = GetTransform();
    // a direction inside the cone around the object's up axis
    float half = std::clamp(settings.coneAngle, 0.0f, 180.0f) * math::Deg2Rad;
    // Picking the cosine evenly, not the angle, spreads directions evenly over the cone instead of
    // crowding them at its axis. For 60 degrees it lies between 0.5 and 1.
    float cosTheta = 1.0f - _random.Value() * (1.0f - std::cos(half));
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = _random.Value() * 2.0f * math::Pi;
    Vec3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
    Vec3 dir = math::Rotate(t.Rotation(), local);
    Vec3 offset{0.0f};
    if (settings.emitRadius > 0)
        offset = math::Normalize(Vec3(_random.Range(-1.0f, 1.0f), _random.Range(-1.0f, 1.0f),
                                      _random.Range(-1.0f, 1.0f))) *
                 (settings.emitRadius * _random.Value());
    // The minimum lifetime keeps AppendVertices from dividing by zero.
    _particles.push_back(
        {t.Position() + offset, dir * settings.startSpeed, 0.0f, std::max(settings.startLifetime, 1e-3f)});
}

void ParticleSystem::Simulate(float dt) {
    // Written this way so that a NaN step is rejected too.
    if (!(dt > 0))
        return;
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity.y -= settings.gravity * dt;
        // With drag 5 and a step of 0.3 the factor would be -0.5; stopping at 0 keeps particles
        // from flying backwards.
        p.velocity *= std::max(0.0f, 1.0f - settings.drag * dt);
        p.position += p.velocity * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_emitting)
        return;
    float duration = std::max(settings.duration, 1e-3f);
    float before = _cycleTime;
    _cycleTime += dt;
    for (const ParticleBurst& b : settings.bursts)
        if (b.time > before && b.time <= _cycleTime)
            Emit(b.count);
    // Carries the fraction of a particle over to the next step. A rate of 10 at 0.016 s adds 0.16
    // each time, so the first particle appears on the seventh step and 0.12 remains.
    _emitDebt += settings.rateOverTime * Share() * dt;
    int n = int(_emitDebt);
    _emitDebt -= float(n);
    for (int i = 0; i < n; ++i)
        Spawn();
    if (_cycleTime >= duration) {
        if (settings.looping) {
            // Going from 0.9 to 1.1 in a cycle of 1 leaves 0.1, so bursts due up to 0.1 into the
            // new cycle fire now; the next step looks only past that time.
            _cycleTime = std::fmod(_cycleTime, duration);
            for (const ParticleBurst& b : settings.bursts)
                if (b.time <= _cycleTime)
                    Emit(b.count);
        } else {
            _emitting = false;
        }
    }
}

void ParticleSystem::AppendVertices(std::vector<EffectVertex>& out, const Vec3& right, const Vec3& up) const {
    for (const Particle& p : _particles) {
        float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        float half = math::LerpUnclamped(settings.startSize, settings.endSize, t) * 0.5f;
        Color c = Color::Lerp(settings.startColor, settings.endColor, t);
        Vec3 r = right * half, u = up * half;
        EffectVertex a{p.position - r - u, {0, 0}, c}, b{p.position + r - u, {1, 0}, c},
            d{p.position + r + u, {1, 1}, c}, e{p.position - r + u, {0, 1}, c};
        // Both triangles share the diagonal a to d. Appending keeps what other systems have
        // already put into `out`.
        out.insert(out.end(), {a, b, d, a, d, e});
    }
}

} // namespace engine::render
