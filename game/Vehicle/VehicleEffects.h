#pragma once
// Exhaust particles and skid trails of the car, on while it skids (or, with alwaysSmoke, whenever it is
// fast enough) and on the floor. The decision is taken after the frame's updates (LateUpdate) and applied
// in the next frame's Update, so the effects follow the previous frame's decision.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <vector>

namespace engine::render {
class ParticleSystem;
class TrailRenderer;
} // namespace engine::render

namespace game::Vehicle {

class VehicleBehaviour;

class VehicleEffects : public engine::scene::Component {
public:
    bool alwaysSmoke = false;
    float skidSpeedThreshold = 1.25f;
    float skidAngleThreshold = 20.0f; // degrees

    bool ShouldEmit() const { return _shouldEmmit; }

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::scene::Handle<VehicleBehaviour> _vehicleBehaviour;
    std::vector<engine::scene::Handle<engine::render::ParticleSystem>> _exhaustEffect;
    std::vector<engine::scene::Handle<engine::render::TrailRenderer>> _trails;
    bool _shouldEmmit = false;
};

} // namespace game::Vehicle
