#pragma once
// A camera holder of the scene: the holder's transform and the camera inside it, whose local pose is the
// view's offset. The origin container carries the main (drawing) camera; the view containers (game,
// menu, shop bodies, shop wheels) carry disabled cameras that only give a pose and a field of view to
// blend to.
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace game::CameraLogic {

class CameraContainer : public engine::scene::Component {
public:
    // scene data: the camera inside the holder (this component's object is the holder)
    void Setup(engine::render::Camera& camera) { _camera = &camera; }

    engine::render::Camera* Camera() const { return _camera; }
    engine::scene::Transform& Transform() const { return GetTransform(); }

private:
    engine::render::Camera* _camera = nullptr; // in the holder's own object tree, destroyed with it
};

} // namespace game::CameraLogic
