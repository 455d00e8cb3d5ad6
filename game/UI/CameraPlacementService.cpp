/*
 * Moves the main camera from one fixed view to another with a short blend. The four Show methods
 * pick a container and pass it to SetCameraView, which stops the chase, puts the view at the
 * player's car and starts tweens for the field of view, the holder and the camera itself. The
 * tweens are kept in _blend, so that a new switch can cancel them and IsBlending can report them.
 * Only the game view starts the chase again afterwards.
 */
#include "game/UI/CameraPlacementService.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "game/CameraLogic/CameraContainer.h"
#include "game/CameraLogic/CameraController.h"
#include "game/CameraLogic/VirtualCamera.h"
#include "game/PlayerLogic/Player.h"

namespace game::UI {

using game::CameraLogic::CameraContainer;
namespace math = engine::math;

CameraPlacementService::CameraPlacementService(Containers containers, game::PlayerLogic::Player& player,
                                               game::CameraLogic::CameraController& cameraController,
                                               engine::tween::TweenManager& tweens)
    : _mainCameraContainer(containers.mainCamera), _gameCameraContainer(containers.gameCamera),
      _menuCameraContainer(containers.menuCamera), _shopSkinsCameraContainer(containers.shopSkinsCamera),
      _shopTrailsCameraContainer(containers.shopTrailsCamera), _player(player),
      _cameraController(cameraController), _tweens(tweens) {}

void CameraPlacementService::ShowGameCameraView() {
    // Must be read before SetCameraView: that call stops all movement of the controller, which may
    // then no longer know whom it followed.
    engine::scene::GameObject* followed = _cameraController.FollowedObject();
    SetCameraView(_gameCameraContainer);
    engine::scene::Transform* car = _player.Transform();
    // An existing but inactive car is passed over too. With no active car and nothing followed
    // before, the camera just stays in the game view.
    if (car && car->GetGameObject().ActiveInHierarchy())
        _cameraController.SetTarget(*car, 1).StartSequence();
    else if (followed) // the bots-only mode: the bot the units tracking chose
        _cameraController.SetTarget(followed->GetTransform(), 1).StartSequence();
}

void CameraPlacementService::ShowMenuCameraView() {
    SetCameraView(_menuCameraContainer);
}

void CameraPlacementService::ShowSkinsCameraView() {
    SetCameraView(_shopSkinsCameraContainer);
}

void CameraPlacementService::ShowTrailsCameraView() {
    SetCameraView(_shopTrailsCameraContainer);
}

// The level's data plays no part: whichever stage was prepared, the menu view comes up.
void CameraPlacementService::OnLevelPrepared(const Infrastructure::LevelData&) {
    ShowMenuCameraView();
}

bool CameraPlacementService::IsBlending() const {
    for (const auto& tween : _blend)
        if (tween.IsActive())
            return true;
    return false;
}

// Safe to call in the middle of a blend or with the view already shown: the old tweens are killed
// first, so that two sets never write to the same transforms, and the new ones start from wherever
// the camera has got to.
void CameraPlacementService::SetCameraView(CameraContainer& cameraContainer) {
    _cameraController.StopAllMovement();
    for (auto& tween : _blend)
        tween.Kill();
    _blend.clear();
    // Set before the camera check below, so CurrentView names the new view even when a camera is
    // missing and no blend starts.
    _currentView = &cameraContainer;

    // the view stands where the car is, looking the way the car's root looks
    engine::scene::Transform& view = cameraContainer.Transform();
    // Position comes from the rigidbody's transform and direction from the car's root. If either
    // is absent, the view keeps that part of its former pose.
    if (engine::physics::Rigidbody* body = _player.Rigidbody())
        view.SetPosition(body->GetTransform().Position());
    if (engine::scene::Transform* root = _player.Transform())
        view.SetRotation(math::LookRotation(root->Forward()));

    engine::render::Camera* mainCamera = _mainCameraContainer.Camera();
    engine::render::Camera* viewCamera = cameraContainer.Camera();
    if (!mainCamera || !viewCamera)
        return;
    // The view camera's rig aims in the late update, after this call: left alone, the blend would go to
    // the pose it took for where the car stood before the stage placed it.
    if (auto* rig = viewCamera->GetGameObject().GetComponent<game::CameraLogic::VirtualCamera>())
        rig->Aim();
    engine::scene::Transform& holder = _mainCameraContainer.Transform();
    engine::scene::Transform& eye = mainCamera->GetTransform();
    engine::scene::Transform& viewEye = viewCamera->GetTransform();

    // The end values are read here, once: a view camera that moves during BlendTime is not
    // followed.
    _blend.push_back(_tweens.To([mainCamera] { return mainCamera->fieldOfView; },
                                [mainCamera](const float& fov) { mainCamera->fieldOfView = fov; },
                                viewCamera->fieldOfView, BlendTime));
    holder.SetPosition(view.Position());
    // A reference captured by reference refers to the transform itself, not to the local name, so
    // these callbacks may run after this method returns as long as the transform lives.
    _blend.push_back(_tweens.ToQuat([&holder] { return holder.Rotation(); },
                                    [&holder](const engine::Quat& q) { holder.SetRotation(q); },
                                    view.Rotation(), BlendTime));
    _blend.push_back(engine::scene::Move(holder, view.Position(), BlendTime));
    _blend.push_back(engine::scene::Move(eye, viewEye.Position(), BlendTime));
    _blend.push_back(_tweens.ToQuat([&eye] { return eye.Rotation(); },
                                    [&eye](const engine::Quat& q) { eye.SetRotation(q); }, viewEye.Rotation(),
                                    BlendTime));
}

} // namespace game::UI
