/*
 * Swaps a car's body and the wheel models in that body's holders. The body and the skin transform
 * are kept by handle, so one destroyed elsewhere reads as absent. Changing the body carries the
 * worn wheels across, destroys the old body and then places the new one. Both SetWheels overloads
 * share PutWheels and differ in where the holders come from and whether rotation is reset.
 */
#include "game/Bots/SkinSlot.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "game/Customization/Skin.h"
#include "game/Customization/WheelSkin.h"

namespace game::Bots {

using engine::scene::GameObject;
using game::Customization::WheelSkin;

void SkinSlot::SetSkinTransform(Transform* skinTransform) {
    _skinTransform = skinTransform ? &skinTransform->GetGameObject() : nullptr;
}

SkinSlot::Transform& SkinSlot::SkinTransform() const {
    GameObject* go = _skinTransform.Get();
    // Falls back to the slot's own object when no skin transform was set or the one set is gone.
    return go ? go->GetTransform() : const_cast<SkinSlot*>(this)->GetTransform();
}

SkinSlot::Skin* SkinSlot::CurrentSkin() const {
    return _skin.Get();
}

std::vector<GameObject*> SkinSlot::WheelModels(const Transform& holder) {
    std::vector<GameObject*> models;
    for (int i = 0; i < holder.ChildCount(); ++i) {
        GameObject& child = holder.GetChild(i)->GetGameObject();
        if (child.GetComponent<WheelSkin>())
            models.push_back(&child);
    }
    return models;
}

void SkinSlot::SetSkin(Skin& skin) {
    // The wheels must move before RemoveSkin, because they sit under the old body and would be
    // destroyed with it. Passing the body already held skips both steps and only puts it back in
    // place.
    if (Skin* held = CurrentSkin(); held && held != &skin)
        SetNewWheelParent(*held, skin);
    if (CurrentSkin() != &skin)
        RemoveSkin();
    _skin = &skin;
    Transform& t = skin.GetTransform();
    t.SetParent(&SkinTransform(), false);
    t.SetLocalPosition(BodyPlace);
    t.SetLocalRotation(engine::math::Identity());
}

void SkinSlot::SetNewWheelParent(Skin& oldSkin, Skin& newSkin) {
    engine::scene::World& world = GetWorld();
    const std::vector<Transform*> newHolders = newSkin.WheelHolders();
    // The new body's own wheels are found before the worn ones arrive; in the other order this
    // search could pick a worn wheel and destroy it.
    for (Transform* holder : newHolders)
        if (auto* own = holder->GetGameObject().GetComponentInChildren<WheelSkin>(true))
            world.Destroy(own->GetGameObject());
    const std::vector<Transform*> oldHolders = oldSkin.WheelHolders();
    // Holders are paired by index up to the shorter list: with four old holders and two new ones,
    // the wheels of the last two stay on the old body. WheelModels returns a separate list, so
    // moving children does not disturb the walk.
    for (size_t i = 0; i < oldHolders.size() && i < newHolders.size(); ++i)
        for (GameObject* model : WheelModels(*oldHolders[i])) {
            Transform& t = model->GetTransform();
            t.SetParent(newHolders[i], false);
            t.SetLocalPosition(engine::Vec3(0));
            t.SetLocalScale(WornWheelScale);
            t.SetLocalRotation(engine::math::Identity());
        }
}

void SkinSlot::RemoveSkin() {
    if (Skin* held = CurrentSkin())
        GetWorld().Destroy(held->GetGameObject());
    _skin = nullptr;
}

void SkinSlot::SetWheels(const std::string& wheelTemplate, bool withReplacement) {
    if (Skin* held = CurrentSkin())
        PutWheels(wheelTemplate, held->WheelHolders(), withReplacement, true);
}

void SkinSlot::SetWheels(const std::string& wheelTemplate, const std::vector<Transform*>& wheelsParents,
                         bool withReplacement) {
    PutWheels(wheelTemplate, wheelsParents, withReplacement, false);
}

void SkinSlot::PutWheels(const std::string& wheelTemplate, const std::vector<Transform*>& wheelsParents,
                         bool withReplacement, bool resetRotation) {
    engine::scene::World& world = GetWorld();
    for (Transform* holder : wheelsParents) {
        if (!holder)
            continue;
        // Each listed model yields one new wheel, so an empty holder gets none. Without
        // replacement the old ones stay and a holder with two models ends up with four.
        for (GameObject* old : WheelModels(*holder)) { // the models present when the holder is reached
            if (withReplacement)
                world.Destroy(*old);
            GameObject* wheel = world.Instantiate(wheelTemplate, holder);
            if (!wheel) {
                engine::log::Error("No wheel template {0}", wheelTemplate);
                return;
            }
            if (!wheel->GetComponent<WheelSkin>())
                engine::log::Error("Wheel template {0} has no WheelSkin on its root", wheelTemplate);
            Transform& t = wheel->GetTransform();
            t.SetLocalPosition(engine::Vec3(0));
            t.SetLocalScale(WornWheelScale);
            if (resetRotation)
                t.SetLocalRotation(engine::math::Identity());
        }
    }
}

void SkinSlot::SetFrontWheelsRotation(const engine::Vec3& euler) {
    Skin* held = CurrentSkin();
    if (!held) {
        engine::log::Error("SetFrontWheelsRotation needs a body in the slot");
        return;
    }
    // The holders are turned, not the models in them, so wheels put in later stand at the same
    // angle.
    for (Transform* holder : {held->WheelFrontLeft(), held->WheelFrontRight()})
        if (holder)
            holder->SetLocalRotation(engine::math::Euler(euler));
}

} // namespace game::Bots
