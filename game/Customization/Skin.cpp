/*
 * Keeps the pieces of a skin as handles and gives them out as pointers on request. SetParts turns
 * each transform into a handle to its game object, and the getters resolve the handles anew on
 * every call, leaving out pieces that no longer resolve.
 */
#include "game/Customization/Skin.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "game/Missiles/MissileLaunchPlace.h"

namespace game::Customization {

Skin::ObjectRef Skin::Ref(Transform* t) {
    return t ? ObjectRef(&t->GetGameObject()) : ObjectRef();
}

Skin::Transform* Skin::Get(const ObjectRef& ref) {
    engine::scene::GameObject* go = ref.Get();
    return go ? &go->GetTransform() : nullptr;
}

void Skin::SetParts(const Parts& parts) {
    _body = Ref(parts.body);
    _model = Ref(parts.model);
    _wheelFrontRight = Ref(parts.wheelFrontRight);
    _wheelBackRight = Ref(parts.wheelBackRight);
    _wheelFrontLeft = Ref(parts.wheelFrontLeft);
    _wheelBackLeft = Ref(parts.wheelBackLeft);
    _missileLaunchPlaces.assign(parts.missileLaunchPlaces.begin(), parts.missileLaunchPlaces.end());
    _paint = parts.paint;
}

std::vector<Skin::Transform*> Skin::WheelHolders() const {
    std::vector<Transform*> holders;
    // The order is back left, back right, front left, front right. A missing holder moves the
    // later ones up: without the back left one, entry 0 is the back right.
    for (const ObjectRef* ref : {&_wheelBackLeft, &_wheelBackRight, &_wheelFrontLeft, &_wheelFrontRight})
        if (Transform* t = Get(*ref))
            holders.push_back(t);
    return holders;
}

engine::render::MeshRenderer* Skin::Paint() const {
    return _paint.Get();
}

std::vector<game::Missiles::MissileLaunchPlace*> Skin::MissileLaunchPlaces() const {
    std::vector<game::Missiles::MissileLaunchPlace*> places;
    for (const auto& place : _missileLaunchPlaces)
        if (auto* p = place.Get())
            places.push_back(p);
    return places;
}

} // namespace game::Customization
