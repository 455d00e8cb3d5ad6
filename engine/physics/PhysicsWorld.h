#pragma once
// The physics world of a scene, on Bullet. Stepped by the frame loop at the fixed step
// (FramePhase::PhysicsStep), reports delivered right after (FramePhase::PhysicsReports). Registered in
// the scene world's systems, where components find it.
//
// One step: pending colliders and bodies enter the world; objects whose transforms were written are
// teleported; kinematic moves are applied; wheels apply their forces; Bullet advances one step; dynamic
// bodies write their poses back; touching collider pairs are collected from Bullet's contact manifolds
// and turned into enter / stay / exit reports. Nothing changes the world inside a Bullet callback.
#include "engine/core/FrameLoop.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PairTracker.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SharedShapes.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Transform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class btDiscreteDynamicsWorld;
class btBroadphaseInterface;
class btCollisionDispatcher;
class btDefaultCollisionConfiguration;
class btSequentialImpulseConstraintSolver;
class btCollisionObject;
class btVector3;
struct btOverlapFilterCallback;
struct btCollisionAlgorithmCreateFunc;

namespace engine::scene {
class GameObject;
class World;
} // namespace engine::scene

namespace engine::physics {

class Collider;
class Rigidbody;
class WheelCollider;

class PhysicsWorld final : private scene::TransformWatcher {
public:
    // internal: resting kinematic bodies' solids, or their triggers, of one layer and arena cell
    // (PhysicsWorld.cpp)
    struct RestPile;

    PhysicsWorld(FrameLoop& loop, Time& time, scene::World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 Gravity() const { return _gravity; }
    void SetGravity(const Vec3& gravity);

    // --- layers (symmetric; every pair collides until switched off) ---
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const { return _layers.Collide(a, b); }
    const LayerMatrix& Layers() const { return _layers; }

    // --- queries: mask bit n = layer n; colliders containing the origin (or overlapping the sphere at
    // its start) are never reported; a hit at exactly maxDistance counts ---
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                      uint32_t layerMask = AllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<RaycastHit> RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t layerMask = AllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                         float maxDistance, uint32_t layerMask = AllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<RaycastHit> SphereCastAll(const Vec3& origin, float radius, const Vec3& direction,
                                          float maxDistance, uint32_t layerMask = AllLayers,
                                          QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> OverlapSphere(const Vec3& center, float radius, uint32_t layerMask = AllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);

    // One fixed step and its reports; the frame loop calls these, tests may too.
    void Step();
    void DeliverReports();
    // Brings pending colliders and bodies into the world (queries and Step do it themselves).
    void Sync();

    // --- statistics and access for tests and benchmarks ---
    btDiscreteDynamicsWorld& Bullet() { return *_dynamics; }
    int StepCount() const { return _stepCount; }
    size_t TrackedPairCount() const { return _pairs.Count(); }
    int SolverIterationsInUse() const { return _solverIterationsInUse; }
    int BoxesRefreshed() const; // collision objects whose boxes Bullet refreshed in the last step

    // --- registration, called by the components ---
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void BodyChanged(Rigidbody& body); // shape or mass settings changed: rebuild before the next step
    void SolverSettingsChanged() { _solverDirty = true; }
    void KinematicMoved(Rigidbody& body); // a MovePosition/MoveRotation or a teleport of a kinematic body
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    // Query used by wheels: ignores triggers and the colliders of `ignoreBody`.
    // `wheel`, when given, keeps the rest piles' tiles near it between steps.
    std::optional<RaycastHit> WheelRay(const Vec3& origin, const Vec3& direction, float maxDistance,
                                       uint32_t layerMask, const Rigidbody* ignoreBody,
                                       const WheelCollider* wheel = nullptr);

private:
    struct Report;
    struct PairInfo {
        scene::Handle<Collider> a, b;
        bool trigger = false;
        std::vector<ContactPoint> lastContacts; // an exit repeats the pair's last contacts
    };
    struct QueryArgs;

    void PlaceCollider(Collider& c);
    void UnplaceCollider(Collider& c);
    void BuildBody(Rigidbody& body);
    void RemoveBodyFromBullet(Rigidbody& body);
    void TransformChanged(scene::Transform& t) override;
    void Watch(scene::Transform& t, Rigidbody* body, Collider* collider);
    void Unwatch(scene::Transform& t, Rigidbody* body, Collider* collider);
    void SyncTransforms();
    void ApplyKinematicMoves();
    void WriteBackPoses();
    void CollectPairs();
    void UpdateSolverIterations();
    void RebuildLists();
    void Park(Rigidbody& body);
    void Unpark(Rigidbody& body);
    RestPile& PileFor(int layer, const Vec3& position, bool triggers);
    void EndPairsOf(Collider& c);
    void Deliver(const Report& report);
    void DeliverSide(Collider& self, Collider& other, const Report& report, bool sideA);
    int HasListeners(scene::GameObject& go); // bit 0: trigger listeners, bit 1: collision listeners
    // the same for the collider's object (side 0) or its body's (side 1), cached on the collider
    int ListenersOf(Collider& c, scene::GameObject& go, int side);
    void Query(const QueryArgs& args, const std::function<bool(const RaycastHit&)>& onHit);
    std::optional<RaycastHit> ClosestHit(const QueryArgs& args);
    // The exit report of a pair that ends now (its last contacts), and the pair forgotten; false when
    // the pair is not known.
    bool TakeExitReport(uint64_t key, Report& out);
    Rigidbody* FindBody(Collider& c) const;
    void RefreshPairsFiltering();
    void RegisterTriggerAlgorithms();

    FrameLoop& _loop;
    Time& _time;
    scene::World& _scene;
    std::vector<FrameHook> _hooks;

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::vector<std::unique_ptr<btCollisionAlgorithmCreateFunc>> _createFuncs; // ours, for trigger pairs
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btBroadphaseInterface> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _dynamics;
    std::unique_ptr<btOverlapFilterCallback> _filter;

    Vec3 _gravity{0, -9.81f, 0};
    LayerMatrix _layers;
    // what is registered: every component takes itself off (Remove...) when it is disabled or goes
    std::vector<Collider*> _colliders;
    SharedShapes _shapes; // the colliders' hulls and query targets, one per distinct shape
    std::vector<Collider*> _pending;
    std::vector<Rigidbody*> _bodies;
    std::vector<Rigidbody*> _bodiesToBuild;
    std::vector<WheelCollider*> _wheels;
    // The transforms of the bodies and colliders, watched: a step visits only the ones written since the
    // last (`_changed`), never every tile of the arena.
    struct Watched {
        std::vector<Rigidbody*> bodies;
        std::vector<Collider*> colliders;
    };
    std::unordered_map<scene::Transform*, Watched> _watched;
    std::vector<scene::Transform*> _changed;
    std::vector<scene::Transform*> _changedNow; // the step's own copy (a teleport may write more)
    std::vector<Rigidbody*> _dynamicBodies;
    std::vector<Rigidbody*> _moving; // kinematic bodies moved lately, parked again once they rest
    bool _listsDirty = true;
    std::unordered_map<uint64_t, std::unique_ptr<RestPile>> _piles; // by kind, layer and arena cell
    bool _dirty = false;
    bool _solverDirty = true;
    int _solverIterationsInUse = 10;

    PairTracker _pairs;
    std::unordered_map<uint64_t, PairInfo> _pairInfo;
    std::vector<Report> _reports;
    std::vector<btCollisionObject*> _queryScratch;
    // The step's wheel pass: broadphase candidates around one car, shared by its wheel rays.
    struct WheelShare {
        const Rigidbody* body = nullptr;
        Vec3 lo{0}, hi{0};
        std::vector<btCollisionObject*> candidates;
    };
    WheelShare _wheelShare;
    bool _wheelPass = false;
    // Per wheel, the tiles of the rest piles under it whose boxes meet a box around its ray (with room
    // to move), as the pile's tree gave them: a wheel's ray walks a pile's tree only when it leaves that
    // box or the pile changes.
    struct WheelNearTile {
        int index = 0;
        Vec3 lo{0}, hi{0};
    };
    struct WheelNear {
        const btCollisionObject* pile = nullptr;
        int revision = -1;
        Vec3 lo{0}, hi{0};
        std::vector<WheelNearTile> tiles;
    };
    std::unordered_map<const WheelCollider*, std::vector<WheelNear>> _wheelNear;
    const std::vector<WheelNearTile>& NearTiles(const WheelCollider& wheel, const btCollisionObject& pile,
                                                const btVector3& lo, const btVector3& hi);
    std::unordered_map<int, int> _listenerCache; // object id -> HasListeners bits
    uint64_t _listenerGeneration = 0;            // ListenerGeneration() when the cache was filled
    uint64_t _listenerStamp = 1; // a new one each time the cache is emptied: the colliders' copies go too
    // this step's pairs -> their report: open addressing in a table over twice the pairs' count, emptied
    // by a new stamp each step (no allocation per step once it has grown)
    struct PairSlot {
        uint64_t key = 0;
        uint32_t report = 0;
        uint32_t stamp = 0;
    };
    std::vector<PairSlot> _pairSlots;
    uint32_t _pairStamp = 0;
    PairSlot& SlotOf(uint64_t key);
    void GrowPairSlots();
    std::vector<std::vector<ContactPoint>> _spareContacts; // delivered reports' lists, for reuse
    std::vector<std::pair<WheelCollider*, Rigidbody*>> _wheelBodies;
    int _stepCount = 0;
    bool _stepping = false;
};

} // namespace engine::physics
