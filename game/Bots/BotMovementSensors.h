#pragma once
// A bot's probes: sphere casts from the raycast point toward points ahead of and beside the bot, which
// report a hole when they meet no floor, and one cast straight ahead that reports a wall.
//
// P = bot position, F = forward, R = right, D = forward distance, S = side distance, m1..m3 the distance
// multipliers, k1..k3 the difficulty's modifiers (SetRaycastModifiers), r = sphere radius:
//   IsForwardHasHole       P + F*D*m1          radius r      (no modifier)
//   IsForward2XHasHole     P + F*D*m2*k2       radius 2r
//   IsForward3XHasHole     P + F*D*m3*k3       radius 2r
//   IsRight/LeftHasHole    P +/- R*S*m1*k1     radius r
//   IsRight/Left2XHasHole  P +/- R*S*m2*k2     radius r
//   IsForwardRight/Left    P + (F +/- R)*S*m2*k2, radius r
//   IsStraightHasWall      from P along F over 6, radius r, against the wall layers; a wall marked
//                          ignorable (TrampolineWallTrigger) does not count.
// The bot's pivot sits a little below the floor's top (BotTemplates), so every target point lies inside
// the floor where there is one.
#include "engine/core/Math.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

#include <array>
#include <cstdint>

namespace engine::physics {
class PhysicsWorld;
}
namespace engine::scene {
class Transform;
}

namespace game::Bots {

class Bot;

// The probes' distances (world units), template data.
struct BotSensorSettings {
    float forwardRaycastDistance = 2;
    float sideRaycastDistance = 2;
    float raycastSphereRadius = 0.1f;
    float firstRayDistanceMultiplier = 1.2f;
    float secondRayDistanceMultiplier = 4;
    float thirdRayDistanceMultiplier = 1;
    float wallDistance = 6;
};

class BotMovementSensors : public engine::scene::Component, public engine::di::IInjectable {
public:
    enum class Probe {
        StraightWall,
        Forward,
        Forward2X,
        Forward3X,
        Right,
        Right2X,
        Left,
        Left2X,
        ForwardRight,
        ForwardLeft,
        Count
    };
    static const char* ProbeName(Probe probe);

    // The last result of each probe, for the developer overlay.
    struct ProbeRecord {
        engine::Vec3 from{0}, to{0};
        float radius = 0;
        bool evaluated = false;
        bool positive = false; // a hole (floor probes) or a wall (the wall probe)
        int frame = -1;
    };

    using Settings = BotSensorSettings;

    // Template data.
    void Setup(engine::scene::Transform& raycastPoint, uint32_t groundLayer, uint32_t trampolineLayerMask,
               const Settings& settings = {});

    void Init(Bot& bot) { _bot = &bot; }
    void Inject(engine::di::Resolver& resolver) override;

    void SetRaycastModifiers(float firstRayModifier, float secondRayModifier, float thirdRayModifier);
    float FirstRayModifier() const { return _firstRayModifier; }
    float SecondRayModifier() const { return _secondRayModifier; }
    float ThirdRayModifier() const { return _thirdRayModifier; }

    bool IsStraightHasWall();
    // One floor probe of the table above (false for the wall probe).
    bool IsHole(Probe probe);
    bool IsForwardHasHole() { return IsHole(Probe::Forward); }
    bool IsForward2XHasHole() { return IsHole(Probe::Forward2X); }
    bool IsForward3XHasHole() { return IsHole(Probe::Forward3X); }
    bool IsRightHasHole() { return IsHole(Probe::Right); }
    bool IsRight2XHasHole() { return IsHole(Probe::Right2X); }
    bool IsLeftHasHole() { return IsHole(Probe::Left); }
    bool IsLeft2XHasHole() { return IsHole(Probe::Left2X); }
    bool IsForwardRightHasHole() { return IsHole(Probe::ForwardRight); }
    bool IsForwardLeftHasHole() { return IsHole(Probe::ForwardLeft); }

    const std::array<ProbeRecord, size_t(Probe::Count)>& LastProbes() const { return _records; }
    const Settings& GetSettings() const { return _settings; }
    engine::scene::Transform* RaycastPoint() const { return _raycastPoint; }
    uint32_t GroundLayer() const { return _groundLayer; }
    uint32_t WallLayers() const { return _trampolineLayerMask; }

private:
    bool FloorProbe(Probe probe, const engine::Vec3& target, float radiusFactor);
    engine::physics::PhysicsWorld* Physics();
    void Record(Probe probe, const engine::Vec3& from, const engine::Vec3& to, float radius, bool positive);

    // the probes' origin and the bot itself: parts of the same bot, destroyed with it
    engine::scene::Transform* _raycastPoint = nullptr;
    uint32_t _groundLayer = 0;
    uint32_t _trampolineLayerMask = 0;
    Bot* _bot = nullptr;
    Settings _settings;
    float _firstRayModifier = 0;
    float _secondRayModifier = 0;
    float _thirdRayModifier = 0;
    std::array<ProbeRecord, size_t(Probe::Count)> _records{};
};

} // namespace game::Bots
