#include "game/PlayerLogic/PlayerCarBuilder.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "game/Bots/SkinSlot.h"
#include "game/Core/GridTrigger.h"
#include "game/Customization/Skin.h"
#include "game/Customization/SkinTemplates.h"
#include "game/PlayerLogic/Player.h"
#include "game/Utils/Layers.h"
#include "game/Utils/TriggerEnterCollider.h"
#include "game/Vehicle/CarEffects.h"
#include "game/Vehicle/VehicleBehaviour.h"
#include "game/Vehicle/VehicleEffects.h"

namespace game::PlayerLogic {

using namespace engine;
namespace Layers = game::Utils::Layers;

Player& PlayerCarBuilder::Build(scene::World& world, const game::Vehicle::VehicleBehaviourSettings* settings,
                                const Vec3& position, const PlayerCarTuning& tuning) {
    auto hold = world.HoldActivation(); // every part is in place before the first Awake
    scene::GameObject& car = world.CreateObject("PlayerCar");
    car.SetTag("Player");
    car.SetLayer(Layers::Car);
    car.GetTransform().SetPosition(position); // the sphere and the car root start at its origin

    scene::GameObject& sphere = world.CreateObject("Sphere", &car.GetTransform());
    sphere.SetLayer(Layers::Car);
    auto& body = sphere.AddComponent<physics::Rigidbody>();
    body.SetMass(tuning.SphereMass);
    body.SetDrag(tuning.SphereDrag);
    // the sphere slides rather than rolls: its rotation is the car's heading (written every frame), and
    // grip comes from the car model's sideways damping, not from friction
    body.SetFreezeRotation(true);
    auto& ball = sphere.AddComponent<physics::SphereCollider>();
    ball.SetRadius(tuning.SphereRadius);
    ball.SetFriction(0.0f);
    // the sphere itself is the tile trigger's volume: the tiles' tagged triggers reach a little above
    // the floor, so the sphere overlaps them while it stands on them
    auto& gridTrigger = sphere.AddComponent<game::Core::GridTrigger>();
    // Off until a stage releases the car, as between stages: the car is built on the middle tiles while
    // the tiles still react, and the first stage does not reset the floor.
    gridTrigger.SetEnabled(false);

    scene::GameObject& contact = world.CreateObject("Contact", &sphere.GetTransform());
    contact.SetLayer(Layers::CarContact);
    auto& contactVolume = contact.AddComponent<physics::SphereCollider>();
    contactVolume.SetRadius(tuning.ContactRadius);
    contactVolume.SetIsTrigger(true);
    auto& contactRelay = contact.AddComponent<game::Utils::TriggerEnterCollider>();

    scene::GameObject& root = world.CreateObject("CarRoot", &car.GetTransform());
    root.GetTransform().SetLocalPosition({0, 0, 0}); // local height 0: held at the sphere's centre
    // the car's model frame, RayMaxDistance below the root (the ground ray's reach is read from it); the
    // slot in it places bodies with their tyres' contact on the floor
    scene::GameObject& model = world.CreateObject("Model", &root.GetTransform());
    model.GetTransform().SetLocalPosition({0, -tuning.ModelDepth, 0});
    scene::GameObject& slotObject = world.CreateObject("SkinSlot", &model.GetTransform());
    slotObject.GetTransform().SetLocalPosition(-game::Bots::SkinSlot::BodyPlace);
    auto& skinSlot = slotObject.AddComponent<game::Bots::SkinSlot>();
    // the body the car shows until the saved one is put on (not held by the slot)
    game::Customization::SkinTemplates::Register(world.Templates());
    game::Customization::Skin* placeholder = nullptr;
    if (scene::GameObject* body = world.Instantiate(tuning.PlaceholderBody, &slotObject.GetTransform())) {
        body->GetTransform().SetLocalPosition(game::Bots::SkinSlot::BodyPlace);
        placeholder = body->GetComponent<game::Customization::Skin>();
    }
    game::Vehicle::CarEffects::Build(world, root.GetTransform(), -tuning.ModelDepth);
    auto& vehicle = root.AddComponent<game::Vehicle::VehicleBehaviour>();
    vehicle.SetPhysicsSphere(&body);
    vehicle.SetVehicleModel(&model.GetTransform());
    if (placeholder) {
        vehicle.SetVehicleBody(placeholder->Body());
        vehicle.SetFrontLeftWheel(placeholder->WheelFrontLeft());
        vehicle.SetFrontRightWheel(placeholder->WheelFrontRight());
        vehicle.SetBackLeftWheel(placeholder->WheelBackLeft());
        vehicle.SetBackRightWheel(placeholder->WheelBackRight());
    }
    vehicle.SetVehicleSettings(settings);
    root.AddComponent<game::Vehicle::VehicleEffects>();

    auto& player = car.AddComponent<Player>();
    player.SetParts(&body, &gridTrigger, &vehicle, &root.GetTransform(), &contactRelay, &skinSlot);
    return player;
}

} // namespace game::PlayerLogic
