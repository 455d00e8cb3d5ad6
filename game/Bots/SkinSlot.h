#pragma once
// The component on every car (the player's and each bot's) that holds the car's body and swaps bodies
// and wheels. Bodies go under the slot's skin transform (its own object unless the car template sets
// another) at (0, -0.5, 0); worn wheel models sit in the body's holders with the scale (-1, 1, 1). The
// slot walks a body's holders back-left, back-right, front-left, front-right. A body the car template
// already shows is not held: the slot is empty until the first SetSkin.
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace engine::scene {
class GameObject;
class Transform;
} // namespace engine::scene
namespace game::Customization {
class Skin;
}

namespace game::Bots {

class SkinSlot : public engine::scene::Component {
public:
    using Skin = game::Customization::Skin;
    using Transform = engine::scene::Transform;

    static constexpr engine::Vec3 BodyPlace{0, -0.5f, 0};
    static constexpr engine::Vec3 WornWheelScale{-1, 1, 1};

    void SetSkinTransform(Transform* skinTransform);
    Transform& SkinTransform() const;
    Skin* CurrentSkin() const;

    // Makes `skin` (an instantiated body) the car's body; the wheels worn by the held body move to it.
    void SetSkin(Skin& skin);
    // Moves the wheel models worn by `oldSkin` into the holders of `newSkin`, whose own wheels go.
    void SetNewWheelParent(Skin& oldSkin, Skin& newSkin);
    // Destroys the held body, if any.
    void RemoveSkin();
    // A new wheel model of the template `wheelTemplate` for every wheel model in every holder of the held
    // body (with replacement the old ones go); nothing without a body.
    void SetWheels(const std::string& wheelTemplate, bool withReplacement);
    // The same for the given holders; the new models keep the rotation they were made with.
    void SetWheels(const std::string& wheelTemplate, const std::vector<Transform*>& wheelsParents,
                   bool withReplacement);
    // Turns both front wheel holders of the held body to the Euler angles `euler` (degrees).
    void SetFrontWheelsRotation(const engine::Vec3& euler);

    // The wheel models directly under a holder.
    static std::vector<engine::scene::GameObject*> WheelModels(const Transform& holder);

private:
    void PutWheels(const std::string& wheelTemplate, const std::vector<Transform*>& wheelsParents,
                   bool withReplacement, bool resetRotation);

    engine::scene::Handle<engine::scene::GameObject> _skinTransform;
    engine::scene::Handle<Skin> _skin;
};

} // namespace game::Bots
