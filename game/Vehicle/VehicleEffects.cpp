/*
 * Switches the car's exhaust particles and skid trails on and off together through one shared
 * flag, judged from the speed, direction and ground contact that VehicleBehaviour reports.
 */
#include "game/Vehicle/VehicleEffects.h"

#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/Vehicle/VehicleBehaviour.h"

namespace game::Vehicle {

using namespace engine;

// Effects are collected once, so they must already be below this object when Awake runs.
void VehicleEffects::Awake() {
    _vehicleBehaviour = GetComponent<VehicleBehaviour>();
    for (auto* p : GetGameObject().GetComponentsInChildren<render::ParticleSystem>(true))
        _exhaustEffect.emplace_back(p);
    for (auto* t : GetGameObject().GetComponentsInChildren<render::TrailRenderer>(true))
        _trails.emplace_back(t);
}

void VehicleEffects::LateUpdate() {
    VehicleBehaviour* vehicle = _vehicleBehaviour.Get();
    if (!vehicle || !vehicle->OnGround()) {
        _shouldEmmit = false;
        return;
    }
    Vec3 velocity = vehicle->GetVehicleVelocity();
    // Squared speed is compared with a quotient: 30 / 1.25 = 24, about 4.9 units per second.
    // Raising the threshold or the maximum speed therefore moves the limit in opposite directions.
    if (math::SqrMagnitude(velocity) > vehicle->MaxSpeed() / skidSpeedThreshold) {
        scene::Transform* model = vehicle->VehicleModel();
        Vec3 forward = model ? model->Forward() : GetTransform().Forward();
        // Driving straight backwards is an angle of 180 degrees, so it counts as a skid too.
        _shouldEmmit = math::Angle(velocity, forward) > skidAngleThreshold || alwaysSmoke;
    } else {
        _shouldEmmit = false;
    }
}

void VehicleEffects::Update() {
    for (auto& p : _exhaustEffect)
        if (render::ParticleSystem* ps = p.Get())
            ps->SetEmitting(_shouldEmmit);
    for (auto& t : _trails)
        if (render::TrailRenderer* tr = t.Get())
            tr->SetEmitting(_shouldEmmit);
}

} // namespace game::Vehicle
