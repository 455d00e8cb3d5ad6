#include "game/Bots/BotMovementSensors.h"

#include "engine/di/Scope.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Bots/Bot.h"
#include "game/Bots/TrampolineWallTrigger.h"

namespace game::Bots {

using namespace engine;

const char* BotMovementSensors::ProbeName(Probe probe) {
    switch (probe) {
    case Probe::StraightWall:
        return "StraightWall";
    case Probe::Forward:
        return "Forward";
    case Probe::Forward2X:
        return "Forward2X";
    case Probe::Forward3X:
        return "Forward3X";
    case Probe::Right:
        return "Right";
    case Probe::Right2X:
        return "Right2X";
    case Probe::Left:
        return "Left";
    case Probe::Left2X:
        return "Left2X";
    case Probe::ForwardRight:
        return "ForwardRight";
    case Probe::ForwardLeft:
        return "ForwardLeft";
    case Probe::Count:
        break;
    }
    return "?";
}

void BotMovementSensors::Setup(scene::Transform& raycastPoint, uint32_t groundLayer,
                               uint32_t trampolineLayerMask, const Settings& settings) {
    _raycastPoint = &raycastPoint;
    _groundLayer = groundLayer;
    _trampolineLayerMask = trampolineLayerMask;
    _settings = settings;
}

void BotMovementSensors::Inject(di::Resolver& resolver) {
    Init(resolver.Resolve<Bot>());
}

void BotMovementSensors::SetRaycastModifiers(float firstRayModifier, float secondRayModifier,
                                             float thirdRayModifier) {
    _firstRayModifier = firstRayModifier;
    _secondRayModifier = secondRayModifier;
    _thirdRayModifier = thirdRayModifier;
}

physics::PhysicsWorld* BotMovementSensors::Physics() {
    return GetWorld().Systems().Get<physics::PhysicsWorld>();
}

void BotMovementSensors::Record(Probe probe, const Vec3& from, const Vec3& to, float radius, bool positive) {
    ProbeRecord& r = _records[size_t(probe)];
    r.from = from;
    r.to = to;
    r.radius = radius;
    r.evaluated = true;
    r.positive = positive;
    r.frame = int(GetWorld().GetTime().FrameCount());
}

bool BotMovementSensors::FloorProbe(Probe probe, const Vec3& target, float radiusFactor) {
    physics::PhysicsWorld* physics = Physics();
    Vec3 origin = _raycastPoint ? _raycastPoint->Position() : GetTransform().Position();
    float radius = _settings.raycastSphereRadius * radiusFactor;
    Vec3 toTarget = target - origin;
    float distance = math::Magnitude(toTarget);
    bool hole = true;
    if (physics)
        hole = !physics->SphereCast(origin, radius, math::Normalize(toTarget), distance, _groundLayer)
                    .has_value();
    Record(probe, origin, target, radius, hole);
    return hole;
}

bool BotMovementSensors::IsStraightHasWall() {
    physics::PhysicsWorld* physics = Physics();
    Vec3 p = GetTransform().Position();
    Vec3 f = math::Normalize(GetTransform().Forward());
    bool wall = false;
    if (physics) {
        if (auto hit = physics->SphereCast(p, _settings.raycastSphereRadius, f, _settings.wallDistance,
                                           _trampolineLayerMask)) {
            auto* marker =
                hit->collider ? hit->collider->GetComponent<game::Bots::TrampolineWallTrigger>() : nullptr;
            wall = !(marker && marker->IsIgnorable());
        }
    }
    Record(Probe::StraightWall, p, p + f * _settings.wallDistance, _settings.raycastSphereRadius, wall);
    return wall;
}

bool BotMovementSensors::IsForwardHasHole() {
    const Vec3 p = GetTransform().Position(), f = GetTransform().Forward();
    return FloorProbe(Probe::Forward,
                      p + f * _settings.forwardRaycastDistance * _settings.firstRayDistanceMultiplier, 1);
}

bool BotMovementSensors::IsForward2XHasHole() {
    const Vec3 p = GetTransform().Position(), f = GetTransform().Forward();
    return FloorProbe(Probe::Forward2X,
                      p + f * _settings.forwardRaycastDistance * _settings.secondRayDistanceMultiplier *
                              _secondRayModifier,
                      2);
}

bool BotMovementSensors::IsForward3XHasHole() {
    const Vec3 p = GetTransform().Position(), f = GetTransform().Forward();
    return FloorProbe(Probe::Forward3X,
                      p + f * _settings.forwardRaycastDistance * _settings.thirdRayDistanceMultiplier *
                              _thirdRayModifier,
                      2);
}

bool BotMovementSensors::IsRightHasHole() {
    const Vec3 p = GetTransform().Position(), r = GetTransform().Right();
    return FloorProbe(
        Probe::Right,
        p + r * _settings.sideRaycastDistance * _settings.firstRayDistanceMultiplier * _firstRayModifier, 1);
}

bool BotMovementSensors::IsRight2XHasHole() {
    const Vec3 p = GetTransform().Position(), r = GetTransform().Right();
    return FloorProbe(Probe::Right2X,
                      p + r * _settings.sideRaycastDistance * _settings.secondRayDistanceMultiplier *
                              _secondRayModifier,
                      1);
}

bool BotMovementSensors::IsLeftHasHole() {
    const Vec3 p = GetTransform().Position(), r = GetTransform().Right();
    return FloorProbe(
        Probe::Left,
        p - r * _settings.sideRaycastDistance * _settings.firstRayDistanceMultiplier * _firstRayModifier, 1);
}

bool BotMovementSensors::IsLeft2XHasHole() {
    const Vec3 p = GetTransform().Position(), r = GetTransform().Right();
    return FloorProbe(Probe::Left2X,
                      p - r * _settings.sideRaycastDistance * _settings.secondRayDistanceMultiplier *
                              _secondRayModifier,
                      1);
}

bool BotMovementSensors::IsForwardRightHasHole() {
    const Vec3 p = GetTransform().Position(), f = GetTransform().Forward(), r = GetTransform().Right();
    return FloorProbe(Probe::ForwardRight,
                      p + (r + f) * _settings.sideRaycastDistance * _settings.secondRayDistanceMultiplier *
                              _secondRayModifier,
                      1);
}

bool BotMovementSensors::IsForwardLeftHasHole() {
    const Vec3 p = GetTransform().Position(), f = GetTransform().Forward(), r = GetTransform().Right();
    return FloorProbe(Probe::ForwardLeft,
                      p + (f - r) * _settings.sideRaycastDistance * _settings.secondRayDistanceMultiplier *
                              _secondRayModifier,
                      1);
}

} // namespace game::Bots
