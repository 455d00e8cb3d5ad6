/*
 * Creates the five camera containers of a scene and finds them again later. Build makes each one
 * as a named holder object with a camera on a child object, and Find goes by nothing but those
 * names, so both share the name constants of the header. The player has to be in the world before
 * Build runs, because the menu and shop views take their look-at target from it.
 */
#include "game/CameraLogic/CameraRigBuilder.h"

#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "game/CameraLogic/CameraContainer.h"
#include "game/CameraLogic/VCamTargetAssigner.h"
#include "game/CameraLogic/VirtualCamera.h"
#include "game/Levels/DifficultySetterUI.h"
#include "game/PlayerLogic/Player.h"

namespace game::CameraLogic {

using namespace engine;

namespace {

CameraContainer& MakeContainer(scene::World& world, const char* name, const CameraViewPose& pose,
                               bool drawing, scene::Transform* lookAt) {
    scene::GameObject& holder = world.CreateObject(name);
    scene::GameObject& eye = world.CreateObject(std::string(name) + " Camera", &holder.GetTransform());
    eye.GetTransform().SetLocalPosition(pose.Eye);
    // With a target the pitch of the pose is ignored: the camera is turned from its offset to a
    // point 0.3 above the holder's origin. For MenuEye (-1.6, 2.2, 4.6) the direction is (1.6,
    // -1.9, -4.6).
    if (lookAt)
        eye.GetTransform().SetLocalRotation(math::LookRotation(-pose.Eye + Vec3(0, 0.3f, 0)));
    else
        eye.GetTransform().SetLocalRotation(math::Euler(pose.Pitch, 0, 0));
    auto& camera = eye.AddComponent<render::Camera>();
    camera.fieldOfView = pose.FieldOfView;
    camera.depth = -1; // below any other camera of the scene: the origin's is the one that draws
    camera.SetEnabled(drawing);
    if (lookAt) {
        eye.AddComponent<VirtualCamera>();
        eye.AddComponent<VCamTargetAssigner>().target = lookAt;
    }
    auto& container = holder.AddComponent<CameraContainer>();
    container.Setup(camera);
    return container;
}

} // namespace

CameraRig CameraRigBuilder::Build(scene::World& world) {
    // Lives until the return, so it spans the moment between adding a VCamTargetAssigner and
    // setting its target.
    auto hold = world.HoldActivation();
    scene::Transform* car = nullptr;
    // Without a player `car` stays null, and the menu and shop views get a fixed rotation and no
    // VirtualCamera.
    if (auto* player = world.FindObjectOfType<game::PlayerLogic::Player>(true))
        car = player->Transform();
    CameraRig rig;
    rig.Origin = &MakeContainer(world, OriginName, GameEye, true, nullptr);
    rig.Game = &MakeContainer(world, GameName, GameEye, false, nullptr);
    rig.Menu = &MakeContainer(world, MenuName, MenuEye, false, car);
    rig.ShopSkins = &MakeContainer(world, ShopSkinsName, ShopSkinsEye, false, car);
    rig.ShopTrails = &MakeContainer(world, ShopTrailsName, ShopTrailsEye, false, car);
    // the level lifecycle's one object of the scene: the developer overlay's difficulty setter
    world.CreateObject("DifficultySetter").AddComponent<game::Levels::DifficultySetterUI>();
    return rig;
}

CameraRig CameraRigBuilder::Find(scene::World& world) {
    CameraRig rig;
    // A view whose name is not found stays nullptr; of two containers with the same name the later
    // one is kept.
    for (CameraContainer* container : world.FindObjectsOfType<CameraContainer>(true)) {
        const std::string& name = container->GetGameObject().Name();
        if (name == OriginName)
            rig.Origin = container;
        else if (name == GameName)
            rig.Game = container;
        else if (name == MenuName)
            rig.Menu = container;
        else if (name == ShopSkinsName)
            rig.ShopSkins = container;
        else if (name == ShopTrailsName)
            rig.ShopTrails = container;
    }
    return rig;
}

} // namespace game::CameraLogic
