#pragma once
// Our small follow/look-at camera rig for a view camera: every late frame its object keeps `FollowOffset`
// (world units, in the followed object's flat heading frame) from the follow target and turns to look at
// the look-at target. Either target may be missing; a destroyed one is ignored. It moves only its own
// object, so a view container's camera keeps aiming at the car while the view is placed and blended to.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Handle.h"

namespace game::CameraLogic {

class VirtualCamera : public engine::scene::Component {
public:
    void SetFollow(engine::scene::Transform* target);
    void SetLookAt(engine::scene::Transform* target);
    engine::scene::Transform* Follow() const;
    engine::scene::Transform* LookAt() const;

    engine::Vec3 FollowOffset{0, 2.5f, -5};
    bool FollowEnabled = false; // only look at the target unless asked to follow as well

    // Takes the pose now (what every late frame does): a view that was just moved aims at the car at once.
    void Aim();
    void LateUpdate() override { Aim(); }

private:
    engine::scene::Handle<engine::scene::GameObject> _follow;
    engine::scene::Handle<engine::scene::GameObject> _lookAt;
};

} // namespace game::CameraLogic
