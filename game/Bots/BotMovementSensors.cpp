/*
 * Answers whether there is floor around the bot and a wall ahead of it, by casting spheres through
 * the physics world. IsHole looks a probe up in a table, works out its target from the settings
 * and the difficulty modifiers, and hands it to FloorProbe; the wall probe does its own cast. Both
 * routes store their result through Record, one slot per probe, so that the latest answers can be
 * read back.
 */
#include "game/Bots/BotMovementSensors.h"

#include "engine/di/Scope.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Bots/Bot.h"
#include "game/Bots/TrampolineWallTrigger.h"

#include <algorithm>
#include <array>
#include <utility>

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
    // Count is no probe; it shares the "?" below with values outside the enum. Without a default
    // case the compiler can warn when a new probe has no name here.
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

// These scale the reach of the floor probes, except Forward, which uses none. At 0 a scaled probe
// aims at the bot's own position.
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
    // The probe is the index, so it must be below Probe::Count. An older result is overwritten,
    // and the frame number shows how old the stored one is.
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
    // The cast starts at the raycast point, while the target was reckoned from the bot's position,
    // so the ray generally runs at a slant. Without a raycast point it starts at the bot itself.
    Vec3 origin = _raycastPoint ? _raycastPoint->Position() : GetTransform().Position();
    float radius = _settings.raycastSphereRadius * radiusFactor;
    Vec3 toTarget = target - origin;
    float distance = math::Magnitude(toTarget);
    // Stays true when there is no physics world: floor that can't be confirmed counts as a hole.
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
    // Unlike the floor probes, this one answers false when there is no physics world.
    bool wall = false;
    if (physics) {
        if (auto hit = physics->SphereCast(p, _settings.raycastSphereRadius, f, _settings.wallDistance,
                                           _trampolineLayerMask)) {
            auto* marker =
                hit->collider ? hit->collider->GetComponent<game::Bots::TrampolineWallTrigger>() : nullptr;
            // Only the returned hit is judged. One without a collider or without a marker counts
            // as a wall; just an ignorable marker cancels it.
            wall = !(marker && marker->IsIgnorable());
        }
    }
    // The end point recorded is the full wall distance, even when the cast hit something nearer.
    Record(Probe::StraightWall, p, p + f * _settings.wallDistance, _settings.raycastSphereRadius, wall);
    return wall;
}

namespace {

// The floor probes, as the header's table states them: where each one aims in the bot's frame and how
// far, and its sphere.
struct FloorProbeShape {
    float forward, right; // direction: forward * F + right * R
    bool sideReach;       // the side distance (else the forward distance)
    int multiplier;       // 1..3: the settings' first, second or third distance multiplier
    int modifier;         // 0: none, 1..3: the difficulty's first, second or third modifier
    float radiusFactor;   // of the sphere radius
};

// The wall probe is left out, which is how IsHole tells it apart. Reading a row: Right2X {0, 1,
// true, 2, 2, 1} goes along R by the side distance times the second multiplier and the second
// modifier, with the plain sphere radius.
constexpr std::array<std::pair<BotMovementSensors::Probe, FloorProbeShape>, 9> FloorProbes{{
    {BotMovementSensors::Probe::Forward, {1, 0, false, 1, 0, 1}},
    {BotMovementSensors::Probe::Forward2X, {1, 0, false, 2, 2, 2}},
    {BotMovementSensors::Probe::Forward3X, {1, 0, false, 3, 3, 2}},
    {BotMovementSensors::Probe::Right, {0, 1, true, 1, 1, 1}},
    {BotMovementSensors::Probe::Right2X, {0, 1, true, 2, 2, 1}},
    {BotMovementSensors::Probe::Left, {0, -1, true, 1, 1, 1}},
    {BotMovementSensors::Probe::Left2X, {0, -1, true, 2, 2, 1}},
    {BotMovementSensors::Probe::ForwardRight, {1, 1, true, 2, 2, 1}},
    {BotMovementSensors::Probe::ForwardLeft, {1, -1, true, 2, 2, 1}},
}};

} // namespace

bool BotMovementSensors::IsHole(Probe probe) {
    const auto* entry = std::find_if(FloorProbes.begin(), FloorProbes.end(),
                                     [probe](const auto& e) { return e.first == probe; });
    if (entry == FloorProbes.end())
        return false; // the wall probe has its own routine
    const FloorProbeShape& shape = entry->second;
    const float multipliers[] = {_settings.firstRayDistanceMultiplier, _settings.secondRayDistanceMultiplier,
                                 _settings.thirdRayDistanceMultiplier};
    // The leading 1 stands for "no modifier", so shape.modifier indexes this directly, while
    // shape.multiplier counts from 1 and needs the subtraction below.
    const float modifiers[] = {1, _firstRayModifier, _secondRayModifier, _thirdRayModifier};
    // With the default settings Forward reaches 2 * 1.2 * 1 = 2.4 units; Forward2X with a second
    // modifier of 0.5 reaches 2 * 4 * 0.5 = 4.
    const float reach = (shape.sideReach ? _settings.sideRaycastDistance : _settings.forwardRaycastDistance) *
                        multipliers[shape.multiplier - 1] * modifiers[shape.modifier];
    const scene::Transform& t = GetTransform();
    // Diagonals are not normalized: a reach of 4 ends 4 ahead and 4 aside, about 5.7 units from
    // the bot.
    const Vec3 direction = t.Forward() * shape.forward + t.Right() * shape.right;
    return FloorProbe(probe, t.Position() + direction * reach, shape.radiusFactor);
}

} // namespace game::Bots
