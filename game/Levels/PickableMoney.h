#pragma once
// A money pick-up: its model spins (Extensions::DoRotation) from the start until the object is switched
// off or destroyed; the first collider that enters its trigger volume makes it emit PickedUp, show a
// sparkle and play the pick-up sound, and destroy its object. Which cars can reach it is the physics
// layers' business (the pick-up layer meets only the player's car). A level counts the pick-ups that are
// direct children of a level object's root.
#include "engine/physics/ITriggerListener.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/Subject.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine::scene {
class Transform;
}

namespace game::Levels {

class PickableMoney : public engine::scene::Component, public engine::physics::ITriggerListener {
public:
    engine::rx::Subject<void> PickedUp;

    // Template data: the spinning model and the spin.
    void Setup(engine::scene::Transform& model, float rotationSpeed, float lerpSpeed);
    // Restarts the spin with the current values.
    void ApplyChanges();
    bool IsPicked() const { return _picked; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::physics::Collider& other) override;

private:
    void Sparkle();

    engine::scene::Handle<engine::scene::GameObject> _model;
    float _rotationSpeed = 5.0f;
    float _lerpSpeed = 1.0f;
    engine::rx::Disposable _doRotation;
    bool _started = false;
    bool _picked = false; // reports of a second collider in the same step count nothing
};

} // namespace game::Levels
