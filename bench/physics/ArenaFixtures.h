#pragma once
// The same arena built twice: in our physics world (scene objects and components) and in a plain Bullet
// world set up the way a Bullet user would for a mostly static world, for side-by-side timing in one
// process. Both build a tile as the game does: a tagged trigger a little above a solid floor prism.
#include "engine/core/FrameLoop.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/ConvexHullCollider.h"
#include "engine/physics/HexPrism.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

namespace physicsbench {

using namespace engine;
using namespace engine::physics;

constexpr float TileRadius = 1.0f;
constexpr int WallLayer = 9;
constexpr int FloorLayer = 8; // tiles never meet each other, as in the game's layer matrix

// The game's tile: the solid floor prism and the trigger that reaches a little above it.
inline std::vector<Vec3> FloorHull() {
    return HexPrismPoints(TileRadius, 1.0f, 0.0f);
}
inline std::vector<Vec3> TileTriggerHull() {
    return HexPrismPoints(TileRadius * 0.97f, 1.1f, 0.1f);
}

// Both worlds drive their cars by the same rules, so both keep the same scene for as long as the
// benchmark runs: the wheel cars circle (alternate steering, speed held near CarSpeed), the sphere car
// chases a point going round the arena's middle, and a car that leaves the middle of the arena, falls or
// turns over is put back at its start (the game respawns cars too). Without this the cars drift off the
// floor within a few hundred steps and the worlds would be timed falling through empty space.
constexpr float CarSpeed = 4.0f;
constexpr float SteerDegrees = 20.0f;
constexpr float LeashRadius = 13.0f;
constexpr int WheelsPerCar = 4;

inline Vec3 CarStart(const Vec3& mid, int i) {
    return mid + Vec3(3.0f * (i - 2), 1.0f, 4);
}
inline const Vec3 (&WheelSpots())[WheelsPerCar] {
    static const Vec3 spots[WheelsPerCar] = {
        {-0.6f, -0.1f, 0.8f}, {0.6f, -0.1f, 0.8f}, {-0.6f, -0.1f, -0.8f}, {0.6f, -0.1f, -0.8f}};
    return spots;
}
// The sphere car's pull toward a point circling the middle (an acceleration, m/s²).
inline Vec3 SphereCarPull(int step, const Vec3& mid, const Vec3& position, const Vec3& velocity) {
    float a = step * 0.02f;
    Vec3 target = mid + Vec3(std::cos(a), 0, std::sin(a)) * 5.0f;
    Vec3 pull = (target - position) * 4.0f - velocity * 2.0f;
    pull.y = 0;
    float len = glm::length(pull);
    return len > 12.0f ? pull * (12.0f / len) : pull;
}
inline bool OffTheFloor(const Vec3& mid, const Vec3& position, const Vec3& up) {
    Vec3 d = position - mid;
    return d.x * d.x + d.z * d.z > LeashRadius * LeashRadius || position.y < -0.5f || up.y < 0.3f;
}

// Tile centres of a roughly square hex arena (rows offset by half a tile), tops at y = 0.
inline std::vector<Vec3> TileCentres(int count) {
    int side = int(std::ceil(std::sqrt(float(count))));
    float dx = std::sqrt(3.0f) * TileRadius + 0.05f, dz = 1.5f * TileRadius + 0.05f;
    std::vector<Vec3> out;
    for (int row = 0; out.size() < size_t(count); ++row)
        for (int col = 0; col < side && out.size() < size_t(count); ++col)
            out.push_back({col * dx + (row % 2) * dx * 0.5f, 0, row * dz});
    return out;
}

inline Vec3 ArenaCentre(int count) {
    auto c = TileCentres(count);
    Vec3 sum(0);
    for (auto& p : c)
        sum += p;
    return sum / float(c.size());
}

// Our world: tiles are kinematic bodies holding a trigger and a floor child, as the game builds them; 1
// sphere car, 5 wheel cars, 10 triggers (6 on cars).
struct OurArena {
    Time time;
    FrameLoop loop{time};
    Random random{3};
    scene::World world{loop, time, random};
    PhysicsWorld physics{loop, time, world};
    std::vector<Rigidbody*> tiles;
    Rigidbody* sphereCar = nullptr;
    std::vector<Rigidbody*> wheelCars;
    std::vector<WheelCollider*> frontWheels;
    std::vector<WheelCollider*> wheels;
    Vec3 mid;
    int resets = 0;

    OurArena(int tileCount, std::vector<int> sunk = {}) {
        auto centres = TileCentres(tileCount);
        for (int s : sunk)
            centres[s].y = -2;
        physics.SetLayerCollision(FloorLayer, FloorLayer, false);
        auto floorPoints = FloorHull();
        auto triggerPoints = TileTriggerHull();
        for (const Vec3& c : centres) {
            auto& go = world.CreateObject("tile");
            go.GetTransform().SetPosition(c);
            go.SetTag("GridPart");
            go.SetLayer(FloorLayer);
            auto& body = go.AddComponent<Rigidbody>();
            body.SetIsKinematic(true);
            body.SetUseGravity(false);
            body.SetSolverIterations(1);
            body.SetSolverVelocityIterations(1);
            auto& trigger = go.AddComponent<ConvexHullCollider>();
            trigger.SetPoints(triggerPoints);
            trigger.SetIsTrigger(true);
            auto& floor = world.CreateObject("floor", &go.GetTransform());
            floor.SetLayer(FloorLayer);
            floor.AddComponent<ConvexHullCollider>().SetPoints(floorPoints);
            tiles.push_back(&body);
        }
        mid = ArenaCentre(tileCount);
        {
            auto& go = world.CreateObject("sphereCar");
            go.GetTransform().SetPosition(mid + Vec3(0, 0.6f, 0));
            go.AddComponent<SphereCollider>().SetRadius(0.5f);
            sphereCar = &go.AddComponent<Rigidbody>();
            AddCarTrigger(go);
        }
        for (int i = 0; i < 5; ++i) {
            auto& go = world.CreateObject("bot");
            go.GetTransform().SetPosition(CarStart(mid, i));
            go.AddComponent<BoxCollider>().SetSize({1.2f, 0.4f, 2});
            auto& body = go.AddComponent<Rigidbody>();
            body.SetMass(100);
            wheelCars.push_back(&body);
            for (int k = 0; k < WheelsPerCar; ++k) {
                auto& w = world.CreateObject("wheel", &go.GetTransform());
                w.GetTransform().SetLocalPosition(WheelSpots()[k]);
                auto& wc = w.AddComponent<WheelCollider>();
                wc.SetRadius(0.3f);
                wheels.push_back(&wc);
                if (k < 2)
                    frontWheels.push_back(&wc);
            }
            AddCarTrigger(go);
        }
        for (int i = 0; i < 4; ++i) { // trampolines and coins
            auto& go = world.CreateObject("pad");
            go.GetTransform().SetPosition(mid + Vec3(6.0f * (i - 1.5f), 0.5f, -5));
            auto& box = go.AddComponent<BoxCollider>();
            box.SetSize({2, 1, 2});
            box.SetIsTrigger(true);
        }
        for (int i = 0; i < 2; ++i) { // walls for the wall probe
            auto& go = world.CreateObject("wall");
            go.SetLayer(WallLayer);
            go.GetTransform().SetPosition(mid + Vec3(i ? 12.0f : -12.0f, 1, 0));
            go.AddComponent<BoxCollider>().SetSize({0.5f, 2, 8});
        }
    }
    ~OurArena() { world.DestroyAll(); }

    void AddCarTrigger(scene::GameObject& car) {
        auto& t = world.CreateObject("tileTrigger", &car.GetTransform());
        t.GetTransform().SetLocalPosition({0, -0.4f, 0});
        auto& s = t.AddComponent<SphereCollider>();
        s.SetRadius(0.6f);
        s.SetIsTrigger(true);
    }

    void Reset(Rigidbody& body, const Vec3& at) {
        body.SetPosition(at);
        body.SetRotation(Quat(1, 0, 0, 0));
        body.SetVelocity(Vec3(0));
        body.SetAngularVelocity(Vec3(0));
        ++resets;
    }
    // Keeps the cars driving in circles, the way the game keeps them busy.
    void Drive(int step) {
        if (OffTheFloor(mid, sphereCar->Position(), Vec3(0, 1, 0)))
            Reset(*sphereCar, mid + Vec3(0, 0.6f, 0));
        sphereCar->AddForce(SphereCarPull(step, mid, sphereCar->Position(), sphereCar->Velocity()),
                            ForceMode::Acceleration);
        for (size_t i = 0; i < wheelCars.size(); ++i) {
            Rigidbody& car = *wheelCars[i];
            if (OffTheFloor(mid, car.Position(), math::UpOf(car.Rotation())))
                Reset(car, CarStart(mid, int(i)));
            float speed = glm::dot(car.Velocity(), math::ForwardOf(car.Rotation()));
            for (int k = 0; k < 2; ++k) {
                WheelCollider& w = *frontWheels[i * 2 + k];
                w.SetMotorTorque(speed < CarSpeed ? 150.0f : 0.0f);
                w.SetSteerAngle(i % 2 ? SteerDegrees : -SteerDegrees);
            }
        }
    }
    int GroundedWheels() const {
        int n = 0;
        for (WheelCollider* w : wheels)
            n += w->IsGrounded();
        return n;
    }
    void Step(int step) {
        Drive(step);
        physics.Step();
        physics.DeliverReports();
    }
};

// Bullet's vehicle ray, blind to the trigger group: the tile triggers stand above the floor, and a wheel
// ray stopped by one would find no ground (Bullet's default raycaster gives up on a no-response hit).
struct SolidGroundRaycaster : btVehicleRaycaster {
    btDynamicsWorld* world = nullptr;
    explicit SolidGroundRaycaster(btDynamicsWorld* w) : world(w) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        cb.m_collisionFilterMask = btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::SensorTrigger;
        world->rayTest(from, to, cb);
        const btRigidBody* body = cb.hasHit() ? btRigidBody::upcast(cb.m_collisionObject) : nullptr;
        if (!body || !body->hasContactResponse())
            return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btRigidBody*>(body);
    }
};

// The plain world: the same shapes, the triggers as no-response objects, the wheel cars as Bullet's own
// ray-cast vehicles (4 wheel rays each, like ours). Tuned as a Bullet user would for an arena that mostly
// stands still: only moved objects refresh their boxes, the resting tiles are static and asleep (floor
// and trigger in the static filter group, so they never pair with each other), and the solver runs the
// iterations our world uses for these bodies (6 position + 1 velocity, the bodies' defaults).
struct PlainArena {
    static constexpr int SolverIterations = 7;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btConvexHullShape hull;
    btConvexHullShape triggerHull;
    btSphereShape sphere{0.5f};
    btBoxShape carBox{btVector3(0.6f, 0.2f, 1.0f)};
    btSphereShape triggerSphere{0.6f};
    btBoxShape padBox{btVector3(1, 0.5f, 1)};
    btBoxShape wallBox{btVector3(0.25f, 1, 4)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* sphereCar = nullptr;
    std::vector<btRigidBody*> cars;
    std::vector<std::pair<btCollisionObject*, btRigidBody*>> carTriggers;
    SolidGroundRaycaster raycaster{&world};
    btRaycastVehicle::btVehicleTuning tuning;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    Vec3 mid;
    int resets = 0;

    btRigidBody* Body(btCollisionShape* shape, float mass, const Vec3& at) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0)
            shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setIdentity();
        info.m_startWorldTransform.setOrigin(btVector3(at.x, at.y, at.z));
        bodies.push_back(std::make_unique<btRigidBody>(info));
        return bodies.back().get();
    }
    btCollisionObject* Object(btCollisionShape* shape, const Vec3& at, int flags) {
        objects.push_back(std::make_unique<btCollisionObject>());
        btCollisionObject* o = objects.back().get();
        o->setCollisionShape(shape);
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(at.x, at.y, at.z));
        o->setWorldTransform(t);
        o->setCollisionFlags(flags);
        return o;
    }

    PlainArena(int tileCount, std::vector<int> sunk = {}) {
        world.setGravity(btVector3(0, -9.81f, 0));
        world.setForceUpdateAllAabbs(false);
        world.getSolverInfo().m_numIterations = SolverIterations;
        for (const Vec3& p : FloorHull())
            hull.addPoint(btVector3(p.x, p.y, p.z));
        for (const Vec3& p : TileTriggerHull())
            triggerHull.addPoint(btVector3(p.x, p.y, p.z));
        auto centres = TileCentres(tileCount);
        for (int s : sunk)
            centres[s].y = -2;
        for (const Vec3& c : centres) {
            world.addRigidBody(Body(&hull, 0, c)); // a static body: Bullet puts it to sleep
            btCollisionObject* trigger =
                Object(&triggerHull, c,
                       btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
            world.addCollisionObject(trigger, btBroadphaseProxy::SensorTrigger,
                                     btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter ^
                                         btBroadphaseProxy::SensorTrigger);
            trigger->forceActivationState(ISLAND_SLEEPING);
        }
        mid = ArenaCentre(tileCount);
        sphereCar = Body(&sphere, 1, mid + Vec3(0, 0.6f, 0));
        world.addRigidBody(sphereCar);
        AddCarTrigger(sphereCar);
        tuning.m_suspensionStiffness = 20;
        tuning.m_suspensionCompression = 4.4f;
        tuning.m_suspensionDamping = 2.3f;
        tuning.m_frictionSlip = 1.2f;
        for (int i = 0; i < 5; ++i) {
            btRigidBody* car = Body(&carBox, 100, CarStart(mid, i));
            car->setActivationState(DISABLE_DEACTIVATION); // as Bullet's vehicle demo does
            world.addRigidBody(car);
            cars.push_back(car);
            auto vehicle = std::make_unique<btRaycastVehicle>(tuning, car, &raycaster);
            vehicle->setCoordinateSystem(0, 1, 2);
            for (int k = 0; k < WheelsPerCar; ++k) {
                const Vec3& p = WheelSpots()[k];
                vehicle->addWheel(btVector3(p.x, p.y, p.z), btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.3f,
                                  0.3f, tuning, k < 2);
            }
            world.addAction(vehicle.get());
            vehicles.push_back(std::move(vehicle));
            AddCarTrigger(car);
        }
        for (int i = 0; i < 4; ++i) {
            world.addCollisionObject(
                Object(&padBox, mid + Vec3(6.0f * (i - 1.5f), 0.5f, -5),
                       btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE));
        }
        for (int i = 0; i < 2; ++i) {
            world.addCollisionObject(
                Object(&wallBox, mid + Vec3(i ? 12.0f : -12.0f, 1, 0), btCollisionObject::CF_STATIC_OBJECT),
                btBroadphaseProxy::StaticFilter << 3, btBroadphaseProxy::AllFilter);
        }
    }
    ~PlainArena() {
        for (auto& v : vehicles)
            world.removeAction(v.get());
        for (auto& o : objects)
            world.removeCollisionObject(o.get());
        for (auto& b : bodies)
            world.removeRigidBody(b.get());
    }
    void AddCarTrigger(btRigidBody* car) {
        btCollisionObject* t =
            Object(&triggerSphere, Vec3(0),
                   btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        t->setActivationState(DISABLE_DEACTIVATION);
        world.addCollisionObject(t);
        carTriggers.push_back({t, car});
    }
    static Vec3 V(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
    void Reset(btRigidBody& body, const Vec3& at) {
        btTransform t;
        t.setIdentity();
        t.setOrigin(btVector3(at.x, at.y, at.z));
        body.setCenterOfMassTransform(t);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        ++resets;
    }
    void Drive(int step) {
        btRigidBody& s = *sphereCar;
        if (OffTheFloor(mid, V(s.getCenterOfMassPosition()), Vec3(0, 1, 0)))
            Reset(s, mid + Vec3(0, 0.6f, 0));
        s.activate(true);
        Vec3 pull = SphereCarPull(step, mid, V(s.getCenterOfMassPosition()), V(s.getLinearVelocity()));
        s.applyCentralForce(btVector3(pull.x, pull.y, pull.z) / s.getInvMass());
        for (size_t i = 0; i < cars.size(); ++i) {
            btRigidBody& car = *cars[i];
            btMatrix3x3 basis = car.getWorldTransform().getBasis();
            if (OffTheFloor(mid, V(car.getCenterOfMassPosition()), V(basis.getColumn(1)))) {
                Reset(car, CarStart(mid, int(i)));
                vehicles[i]->resetSuspension();
            }
            float speed = float(car.getLinearVelocity().dot(basis.getColumn(2)));
            for (int k = 0; k < 2; ++k) {
                vehicles[i]->applyEngineForce(speed < CarSpeed ? 500.0f : 0.0f, k); // 150 N·m at 0.3 m
                vehicles[i]->setSteeringValue((i % 2 ? 1 : -1) * SteerDegrees * float(M_PI) / 180, k);
            }
        }
        for (auto& [t, car] : carTriggers) {
            btTransform tr = car->getWorldTransform();
            tr.setOrigin(tr.getOrigin() + btVector3(0, -0.4f, 0));
            t->setWorldTransform(tr);
        }
    }
    int GroundedWheels() const {
        int n = 0;
        for (auto& v : vehicles)
            for (int k = 0; k < v->getNumWheels(); ++k)
                n += v->getWheelInfo(k).m_raycastInfo.m_isInContact;
        return n;
    }
    void Step(int step) {
        Drive(step);
        world.stepSimulation(0.02f, 0);
    }
};

} // namespace physicsbench
