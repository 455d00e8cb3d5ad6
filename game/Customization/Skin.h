#pragma once
// The component on the root of every car body: the body's parts as the car and its slot need them. `Body`
// is the shell the car tilts (paint, details, launch places), `Model` the visible model holding the body
// and the wheels. The four wheel holders each carry, as a direct child, a wheel model (WheelSkin); the
// front ones each sit on a pivot of their own, which the car turns to steer. The launch places are where
// the player's loaded missiles sit, in order.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <array>
#include <vector>

namespace engine::scene {
class GameObject;
class Transform;
} // namespace engine::scene
namespace engine::render {
class MeshRenderer;
}
namespace game::Missiles {
class MissileLaunchPlace;
}

namespace game::Customization {

class Skin : public engine::scene::Component {
public:
    using Transform = engine::scene::Transform;

    struct Parts {
        Transform* body = nullptr;
        Transform* model = nullptr;
        Transform* wheelFrontRight = nullptr;
        Transform* wheelBackRight = nullptr;
        Transform* wheelFrontLeft = nullptr;
        Transform* wheelBackLeft = nullptr;
        std::vector<game::Missiles::MissileLaunchPlace*> missileLaunchPlaces;
        engine::render::MeshRenderer* paint = nullptr; // the painted shell (its colour is the paint)
    };
    // Template data, written by the body's template builder.
    void SetParts(const Parts& parts);

    Transform* Body() const { return Get(_body); }
    Transform* Model() const { return Get(_model); }
    Transform* WheelFrontRight() const { return Get(_wheelFrontRight); }
    Transform* WheelBackRight() const { return Get(_wheelBackRight); }
    Transform* WheelFrontLeft() const { return Get(_wheelFrontLeft); }
    Transform* WheelBackLeft() const { return Get(_wheelBackLeft); }
    // The holders in the order the slot walks them: back-left, back-right, front-left, front-right
    // (missing ones are left out).
    std::vector<Transform*> WheelHolders() const;
    std::vector<game::Missiles::MissileLaunchPlace*> MissileLaunchPlaces() const;
    engine::render::MeshRenderer* Paint() const;

private:
    using ObjectRef = engine::scene::Handle<engine::scene::GameObject>;
    static ObjectRef Ref(Transform* t);
    static Transform* Get(const ObjectRef& ref);

    ObjectRef _body, _model;
    ObjectRef _wheelFrontRight, _wheelBackRight, _wheelFrontLeft, _wheelBackLeft;
    std::vector<engine::scene::Handle<game::Missiles::MissileLaunchPlace>> _missileLaunchPlaces;
    engine::scene::Handle<engine::render::MeshRenderer> _paint;
};

} // namespace game::Customization
