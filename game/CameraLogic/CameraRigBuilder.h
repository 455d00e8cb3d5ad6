#pragma once
// The scene's cameras: the origin container "CameraOrigin" carrying the main camera, and the four view
// containers (game, menu, shop bodies, shop wheels) whose disabled cameras give the poses and fields of
// view the main camera blends to. The views' cameras sit at their offsets inside their containers; the
// menu and shop cameras keep looking at the player's car (VirtualCamera, aimed by VCamTargetAssigner).
// With them goes the level lifecycle's one scene object, the developer overlay's DifficultySetterUI.
//
// The chase: the origin holder follows the car at the settings' offsets (XOffset 0, YOffset 0.5, ZOffset 0:
// over the car at about its height) and turns with its heading; the main camera sits GameEye (9 behind,
// 7 above the holder, pitched 36 degrees down), so the car stays a little below the middle of the picture
// with the arena ahead of it. The same pose reads in a portrait window (the narrow horizontal view still
// shows about two tiles on each side of the car) and in a landscape one (most of the arena's width).
#include "engine/core/Math.h"

namespace engine::scene {
class World;
}

namespace game::CameraLogic {

class CameraContainer;

struct CameraRig {
    CameraContainer* Origin = nullptr;
    CameraContainer* Game = nullptr;
    CameraContainer* Menu = nullptr;
    CameraContainer* ShopSkins = nullptr;
    CameraContainer* ShopTrails = nullptr;
};

struct CameraViewPose {
    engine::Vec3 Eye; // the camera's local position in its container
    float Pitch;      // degrees down (game view); the other views look at the car
    float FieldOfView;
};

class CameraRigBuilder {
public:
    static constexpr const char* OriginName = "CameraOrigin";
    static constexpr const char* GameName = "GameCameraView";
    static constexpr const char* MenuName = "MenuCameraView";
    static constexpr const char* ShopSkinsName = "ShopSkinsCameraView";
    static constexpr const char* ShopTrailsName = "ShopTrailsCameraView";

    static constexpr CameraViewPose GameEye{{0, 7.0f, -9.0f}, 36, 60};
    static constexpr CameraViewPose MenuEye{{-1.6f, 2.2f, 4.6f}, 0, 50};
    static constexpr CameraViewPose ShopSkinsEye{{3.2f, 1.6f, 2.6f}, 0, 42};
    static constexpr CameraViewPose ShopTrailsEye{{2.4f, 0.7f, 0.9f}, 0, 40};

    static CameraRig Build(engine::scene::World& world);
    // The rig of a built scene, found by the containers' names (inactive ones included).
    static CameraRig Find(engine::scene::World& world);
};

} // namespace game::CameraLogic
