#pragma once
// Switches the main camera between the fixed views: menu, game, shop bodies, shop wheels. Each view is a
// camera container of the scene; switching places the view's holder at the player's car (looking along
// the car root's forward axis) and blends the main camera to the view's camera over BlendTime: its field
// of view, the origin holder's pose and the camera's own world pose. A switch stops the chase; the game
// view starts it again on the player (with the player's car switched off, in the bots-only mode, on the
// car that was followed before). Each level preparation shows the menu view.
#include "engine/di/Lifecycle.h"
#include "engine/tween/Tween.h"
#include "game/Levels/ILevelPreparedListener.h"

#include <vector>

namespace engine::tween {
class TweenManager;
}
namespace game::CameraLogic {
class CameraContainer;
class CameraController;
} // namespace game::CameraLogic
namespace game::PlayerLogic {
class Player;
}

namespace game::UI {

class CameraPlacementService : public game::Levels::ILevelPreparedListener {
public:
    static constexpr float BlendTime = 0.2f;

    struct Containers {
        game::CameraLogic::CameraContainer& mainCamera; // the origin container (carries the main camera)
        game::CameraLogic::CameraContainer& gameCamera;
        game::CameraLogic::CameraContainer& menuCamera;
        game::CameraLogic::CameraContainer& shopSkinsCamera;
        game::CameraLogic::CameraContainer& shopTrailsCamera;
    };

    CameraPlacementService(Containers containers, game::PlayerLogic::Player& player,
                           game::CameraLogic::CameraController& cameraController,
                           engine::tween::TweenManager& tweens);
    CameraPlacementService(const CameraPlacementService&) = delete;
    CameraPlacementService& operator=(const CameraPlacementService&) = delete;

    void ShowGameCameraView();
    void ShowMenuCameraView();
    void ShowSkinsCameraView();
    void ShowTrailsCameraView();
    void SetCameraView(game::CameraLogic::CameraContainer& cameraContainer);

    void OnLevelPrepared(const Infrastructure::LevelData& levelData) override;

    bool IsBlending() const;
    game::CameraLogic::CameraContainer* CurrentView() const { return _currentView; }

private:
    // the camera rig and the player's car are built with the scene and destroyed only with it, as this
    // service's scope is; the current view is one of the rig's containers
    game::CameraLogic::CameraContainer& _mainCameraContainer;
    game::CameraLogic::CameraContainer& _gameCameraContainer;
    game::CameraLogic::CameraContainer& _menuCameraContainer;
    game::CameraLogic::CameraContainer& _shopSkinsCameraContainer;
    game::CameraLogic::CameraContainer& _shopTrailsCameraContainer;
    game::PlayerLogic::Player& _player;
    game::CameraLogic::CameraController& _cameraController;
    engine::tween::TweenManager& _tweens;
    game::CameraLogic::CameraContainer* _currentView = nullptr;
    std::vector<engine::tween::Tween> _blend;
};

} // namespace game::UI
