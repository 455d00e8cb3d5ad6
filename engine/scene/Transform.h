#pragma once
// Position, rotation and scale of a GameObject, local to its parent, with lazily cached world values.
// Rotation reads are canonical (w >= 0). Every write to a transform or to any ancestor sets HasChanged()
// on it and on its descendants (the physics teleports bodies whose object changed); the physics writes a
// body's pose back through SetPoseFromPhysics, which leaves the flags alone.
#include "engine/core/Math.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::scene {

class GameObject;
class Transform;

// Told when a watched transform's changed flag goes up: once, until someone clears the flag.
class TransformWatcher {
public:
    virtual void TransformChanged(Transform& transform) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : _gameObject(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    // --- world pose ---
    Vec3 Position() const;
    void SetPosition(const Vec3& position);
    Quat Rotation() const;
    void SetRotation(const Quat& rotation);
    Vec3 EulerAngles() const; // degrees, each in [0, 360)
    void SetEulerAngles(const Vec3& degrees);
    Vec3 LossyScale() const; // product of the scales up the chain (no skew)
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    // --- local pose ---
    Vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const Vec3& position);
    Quat LocalRotation() const { return math::Canonical(_localRotation); }
    void SetLocalRotation(const Quat& rotation);
    Vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const Vec3& degrees);
    Vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(const Vec3& scale);

    Vec3 Forward() const;
    Vec3 Right() const;
    Vec3 Up() const;

    // --- hierarchy ---
    Transform* Parent() const { return _parent; }
    // Keeps the world pose when worldPositionStays (the default), else keeps the local values.
    // Parenting under itself or a descendant, or across worlds, is refused with a log line.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return int(_children.size()); }
    Transform* GetChild(int index) const; // nullptr (and a log line) when out of range
    int GetSiblingIndex() const;
    // Removes this from its siblings and inserts it at min(max(index, 0), remaining count).
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // A direct child by name, or a path of names separated by '/'; nullptr when none.
    Transform* Find(std::string_view name) const;
    Transform* Root();
    bool IsChildOf(const Transform& ancestor) const; // true for itself too

    // --- conversions ---
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    Vec3 TransformDirection(const Vec3& local) const; // rotation only
    Vec3 InverseTransformDirection(const Vec3& world) const;
    Vec3 TransformVector(const Vec3& local) const; // rotation and scale
    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;

    // --- change tracking of a whole hierarchy ---
    // A number that changes whenever an object joins, leaves, moves within or is (de)activated in the
    // hierarchy of this transform's root, or a component under it calls NoteTreeChanged (a UI rectangle
    // that was resized): the UI lays a canvas out again only when its number moved. Numbers are drawn
    // from one count for every hierarchy, so two roots never share one after a change.
    uint64_t TreeVersion() const;
    void NoteTreeChanged();

    // --- change tracking for the physics ---
    bool HasChanged() const { return _hasChanged; }
    void ClearChanged() { _hasChanged = false; }
    void SetPoseFromPhysics(const Vec3& position, const Quat& rotation);
    // The physics world watches its bodies' and colliders' transforms, so that a step visits only the
    // ones that moved (told at once when the flag is already up). One watcher; nullptr ends the watch.
    void SetWatcher(TransformWatcher* watcher);

    GameObject& GetGameObject() const { return *_gameObject; }

private:
    friend class GameObject;
    friend class World;

    void Changed(bool markChanged); // invalidates caches of this and the descendants
    void UpdateCache() const;       // world pose
    void UpdateMatrix() const;      // world matrix
    void SetWorldPose(const Vec3& position, const Quat& rotation, bool markChanged);

    // the hierarchy: an object owns its transform, and reparenting and destroying keep both sides true
    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;

    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};

    mutable Mat4 _localToWorld{1.0f};
    mutable Vec3 _worldPosition{0, 0, 0};
    mutable Quat _worldRotation{1, 0, 0, 0};
    mutable Vec3 _lossyScale{1, 1, 1};
    mutable bool _dirty = true;       // world pose
    mutable bool _matrixDirty = true; // world matrix
    bool _hasChanged = true;          // a fresh object counts as moved
    uint64_t _treeVersion = 0;        // kept on the root only (see TreeVersion)
    TransformWatcher* _watcher = nullptr;
};

} // namespace engine::scene
