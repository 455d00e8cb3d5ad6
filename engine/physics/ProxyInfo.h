#pragma once
// What a Bullet collision object stands for: set as its user pointer.
#include <vector>

namespace engine::scene {
class GameObject;
}

namespace engine::physics {

class Collider;
class Rigidbody;

struct ProxyInfo {
    scene::GameObject* object = nullptr; // whose layer the matrix reads
    Rigidbody* body = nullptr;           // the body the collision object moves with (nullptr: static)
    Collider* collider = nullptr;        // the one collider of a collider's own object or a plain body
    std::vector<Collider*> children;     // the body's solid colliders, by compound child index
    bool isTrigger = false;
    int layer = -1;        // when >= 0, the layer the matrix reads instead of the object's
    bool restPile = false; // a pile of resting kinematic bodies' shapes: pairs with it count as having a body

    Collider* ColliderAt(int childIndex) const {
        if (collider)
            return collider;
        if (childIndex >= 0 && childIndex < int(children.size()))
            return children[childIndex];
        return children.empty() ? nullptr : children.front();
    }
    bool HasSolid() const { return collider || !children.empty(); }
};

} // namespace engine::physics
