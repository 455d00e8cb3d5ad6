#pragma once
// The same arena built twice: in our physics world (scene objects and components) and in a plain Bullet
// world with Bullet's defaults, for side-by-side timing in one process.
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

// Our world: tiles are kinematic hull bodies; 1 sphere car, 5 wheel cars, 10 triggers (6 on cars).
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

    OurArena(int tileCount, std::vector<int> sunk = {}) {
        auto centres = TileCentres(tileCount);
        for (int s : sunk)
            centres[s].y = -2;
        auto points = HexPrismPoints(TileRadius, 1.0f, 0.0f);
        for (const Vec3& c : centres) {
            auto& go = world.CreateObject("tile");
            go.GetTransform().SetPosition(c);
            go.SetTag("GridPart");
            go.AddComponent<ConvexHullCollider>().SetPoints(points);
            auto& body = go.AddComponent<Rigidbody>();
            body.SetIsKinematic(true);
            body.SetSolverIterations(1);
            body.SetSolverVelocityIterations(1);
            tiles.push_back(&body);
        }
        Vec3 mid = ArenaCentre(tileCount);
        {
            auto& go = world.CreateObject("sphereCar");
            go.GetTransform().SetPosition(mid + Vec3(0, 0.6f, 0));
            go.AddComponent<SphereCollider>().SetRadius(0.5f);
            sphereCar = &go.AddComponent<Rigidbody>();
            AddCarTrigger(go);
        }
        for (int i = 0; i < 5; ++i) {
            auto& go = world.CreateObject("bot");
            go.GetTransform().SetPosition(mid + Vec3(3.0f * (i - 2), 1.0f, 4));
            go.AddComponent<BoxCollider>().SetSize({1.2f, 0.4f, 2});
            auto& body = go.AddComponent<Rigidbody>();
            body.SetMass(100);
            wheelCars.push_back(&body);
            const Vec3 spots[4] = {
                {-0.6f, -0.1f, 0.8f}, {0.6f, -0.1f, 0.8f}, {-0.6f, -0.1f, -0.8f}, {0.6f, -0.1f, -0.8f}};
            for (int k = 0; k < 4; ++k) {
                auto& w = world.CreateObject("wheel", &go.GetTransform());
                w.GetTransform().SetLocalPosition(spots[k]);
                auto& wc = w.AddComponent<WheelCollider>();
                wc.SetRadius(0.3f);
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

    // Keeps the cars driving in circles, the way the game keeps them busy.
    void Drive(int step) {
        float a = step * 0.02f;
        sphereCar->AddForce(Vec3(std::cos(a), 0, std::sin(a)) * 8.0f, ForceMode::Acceleration);
        for (size_t i = 0; i < frontWheels.size(); ++i) {
            frontWheels[i]->SetMotorTorque(150);
            frontWheels[i]->SetSteerAngle(15.0f * std::sin(a + float(i)));
        }
    }
    void Step(int step) {
        Drive(step);
        physics.Step();
        physics.DeliverReports();
    }
};

// The plain world: the same shapes as bodies with Bullet's defaults, the triggers as no-response objects.
struct PlainArena {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btConvexHullShape hull;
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
        for (const Vec3& p : HexPrismPoints(TileRadius, 1.0f, 0.0f))
            hull.addPoint(btVector3(p.x, p.y, p.z));
        auto centres = TileCentres(tileCount);
        for (int s : sunk)
            centres[s].y = -2;
        for (const Vec3& c : centres) {
            btRigidBody* tile = Body(&hull, 0, c);
            tile->setCollisionFlags(tile->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            world.addRigidBody(tile);
        }
        Vec3 mid = ArenaCentre(tileCount);
        sphereCar = Body(&sphere, 1, mid + Vec3(0, 0.6f, 0));
        world.addRigidBody(sphereCar);
        AddCarTrigger(sphereCar);
        for (int i = 0; i < 5; ++i) {
            btRigidBody* car = Body(&carBox, 100, mid + Vec3(3.0f * (i - 2), 1.0f, 4));
            world.addRigidBody(car);
            cars.push_back(car);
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
    void Drive(int step) {
        float a = step * 0.02f;
        sphereCar->activate(true);
        sphereCar->applyCentralForce(btVector3(std::cos(a), 0, std::sin(a)) * 8.0f);
        for (size_t i = 0; i < cars.size(); ++i) {
            cars[i]->activate(true);
            cars[i]->applyCentralForce(btVector3(std::sin(a + float(i)), 0, 1) * 300.0f);
        }
        for (auto& [t, car] : carTriggers) {
            btTransform tr = car->getWorldTransform();
            tr.setOrigin(tr.getOrigin() + btVector3(0, -0.4f, 0));
            t->setWorldTransform(tr);
        }
    }
    void Step(int step) {
        Drive(step);
        world.stepSimulation(0.02f, 0);
    }
};

} // namespace physicsbench
