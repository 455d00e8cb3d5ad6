#include "game/Levels/PickableMoney.h"

#include "engine/render/ParticleSystem.h"
#include "engine/rx/FrameScheduler.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/Sound/AudioPlayer.h"
#include "game/Utils/Extensions.h"

namespace game::Levels {

namespace {

constexpr float SparkleLife = 0.9f; // s the sparkle object lives after the coin has gone

// Keeps the timer that removes a sparkle with the sparkle's own object.
class SparkleLifetime : public engine::scene::Component {
public:
    engine::rx::Disposable removal;
};

} // namespace

void PickableMoney::Setup(engine::scene::Transform& model, float rotationSpeed, float lerpSpeed) {
    _model = &model.GetGameObject();
    _rotationSpeed = rotationSpeed;
    _lerpSpeed = lerpSpeed;
}

void PickableMoney::ApplyChanges() {
    _doRotation.Dispose();
    if (engine::scene::GameObject* model = _model.Get())
        _doRotation = game::Utils::Extensions::DoRotation(model->GetTransform(), _rotationSpeed, _lerpSpeed);
}

void PickableMoney::Start() {
    _started = true;
    ApplyChanges();
}

void PickableMoney::OnEnable() {
    if (_started) // switched on again after a switch-off: the spin was stopped then
        ApplyChanges();
}

void PickableMoney::OnDisable() {
    _doRotation.Dispose();
}

void PickableMoney::OnDestroy() {
    _doRotation.Dispose();
}

void PickableMoney::OnTriggerEnter(engine::physics::Collider&) {
    if (_picked)
        return;
    _picked = true;
    PickedUp.OnNext();
    Sparkle();
    if (auto* audio = game::Sound::AudioPlayer::Instance())
        audio->PlayCoinPickUp();
    GetWorld().Destroy(GetGameObject());
}

// A short burst of gold sparks where the coin was, on an object of its own (the coin goes at once).
void PickableMoney::Sparkle() {
    engine::scene::World& world = GetWorld();
    auto* scheduler = world.Systems().Get<engine::rx::FrameScheduler>();
    if (!scheduler)
        return;
    engine::scene::GameObject& sparkle = world.CreateObject("CoinSparkle");
    const engine::scene::GameObject* model = _model.Get();
    sparkle.GetTransform().SetPosition(model ? model->GetTransform().Position() : GetTransform().Position());
    engine::render::ParticleSettings sparks;
    sparks.looping = false;
    sparks.playOnEnable = false;
    sparks.rateOverTime = 0;
    sparks.startLifetime = 0.55f;
    sparks.startSpeed = 3.2f;
    sparks.startSize = 0.16f;
    sparks.endSize = 0.02f;
    sparks.coneAngle = 70;
    sparks.gravity = 5;
    sparks.startColor = engine::Color(1.0f, 0.88f, 0.35f, 1);
    sparks.endColor = engine::Color(1.0f, 0.98f, 0.8f, 0);
    sparks.maxParticles = 24;
    sparkle.AddComponent<engine::render::ParticleSystem>(sparks).Emit(18);
    engine::scene::Handle<engine::scene::GameObject> handle(&sparkle);
    sparkle.AddComponent<SparkleLifetime>().removal = scheduler->Timer(SparkleLife, [handle] {
        if (engine::scene::GameObject* alive = handle.Get())
            alive->GetWorld().Destroy(*alive);
    });
}

} // namespace game::Levels
