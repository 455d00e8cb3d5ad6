/*
 * Keeps an object's pose relative to its parent and derives world values from it on demand.
 * Setters store local values, converting world input through the parent, and end in Changed, which
 * dirties the caches of the subtree and, unless the pose came from the physics, raises the changed
 * flags. Readers then recompute up the parent chain as far as something is dirty. The hierarchy
 * half edits the child lists and the world's root list, stamps the affected root with a new tree
 * version, and leaves activation to the World.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <atomic>

namespace engine::scene {

namespace {
template <class V, class E>
int IndexIn(const V& list, E item) {
    auto it = std::find(list.begin(), list.end(), item);
    return it == list.end() ? -1 : int(it - list.begin());
}
template <class V, class E>
void Erase(V& list, E item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        list.erase(it);
}
// Dividing by a zero scale axis gives 0 instead of infinity or NaN, which would otherwise end up
// in a child's local pose.
float SafeDiv(float a, float b) {
    return b == 0 ? 0 : a / b;
}
} // namespace

// --- caches ---

// Two caches: the world pose (position, rotation, lossy scale) and the world matrix. A child's pose
// needs only its parent's matrix, so reading the pose of 10 000 moved children costs one matrix per
// parent, none per child. Invariant for both flags: a clean cache has clean caches above it, so a
// transform whose matrix is dirty has wholly dirty descendants.
void Transform::Changed(bool markChanged) {
    // Read before the flag is overwritten: a second physics write with no matrix read in between
    // can stop here instead of walking the subtree again. The pose flag would not prove the same,
    // because UpdateMatrix cleans matrices up the chain without cleaning poses, so a dirty pose
    // can have clean descendants.
    bool descendantsDirty = _matrixDirty;
    _dirty = true;
    _matrixDirty = true;
    if (markChanged) {
        // The watcher hears only the step from clear to set, and HasChanged() still reads false
        // while it runs. The walk below goes on even when the flag was already up, since a
        // descendant's own flag may have been cleared.
        if (!_hasChanged && _watcher)
            _watcher->TransformChanged(*this);
        _hasChanged = true;
    } else if (descendantsDirty)
        return;
    for (Transform* child : _children)
        child->Changed(markChanged);
}

void Transform::UpdateCache() const {
    if (!_dirty)
        return;
    if (_parent) {
        // Cleans the matrices above first, which keeps the invariant; the parent's UpdateCache
        // then supplies rotation and scale. This transform's own matrix stays dirty until someone
        // asks for it.
        const Mat4& parentMatrix = _parent->LocalToWorldMatrix();
        _parent->UpdateCache();
        _worldPosition = Vec3(parentMatrix * Vec4(_localPosition, 1));
        _worldRotation = math::NormalizeQ(_parent->_worldRotation * _localRotation);
        // Multiplied per axis: a parent scale of (2, 2, 2) and a local scale of (0.5, 1, 1) give
        // (1, 2, 2).
        _lossyScale = _parent->_lossyScale * _localScale;
    } else {
        _worldPosition = _localPosition;
        _worldRotation = _localRotation;
        _lossyScale = _localScale;
    }
    _dirty = false;
}

void Transform::UpdateMatrix() const {
    if (!_matrixDirty)
        return;
    Mat4 local = math::TRS(_localPosition, _localRotation, _localScale);
    if (_parent) {
        // The recursion stops at the root or at the first clean matrix, so ancestors are clean
        // before this flag is cleared.
        _parent->UpdateMatrix();
        _localToWorld = _parent->_localToWorld * local;
    } else {
        _localToWorld = local;
    }
    _matrixDirty = false;
}

// --- world pose ---

Vec3 Transform::Position() const {
    if (!_parent)
        return _localPosition; // roots skip the matrix
    UpdateCache();
    return _worldPosition;
}
Quat Transform::Rotation() const {
    if (!_parent)
        return math::Canonical(_localRotation);
    UpdateCache();
    return math::Canonical(_worldRotation);
}
Vec3 Transform::LossyScale() const {
    if (!_parent)
        return _localScale;
    UpdateCache();
    return _lossyScale;
}
Vec3 Transform::EulerAngles() const {
    return math::EulerAngles(Rotation());
}
void Transform::SetEulerAngles(const Vec3& degrees) {
    SetRotation(math::Euler(degrees));
}

void Transform::SetPosition(const Vec3& position) {
    // With an unrotated parent at x = 4 and scale 2, world x = 10 is stored as local (10 - 4) / 2
    // = 3.
    _localPosition = _parent ? _parent->InverseTransformPoint(position) : position;
    Changed(true);
}
void Transform::SetRotation(const Quat& rotation) {
    Quat q = math::NormalizeQ(rotation);
    // World rotation is parent times local, so the parent's inverse goes on the left.
    _localRotation = _parent ? math::NormalizeQ(math::Inverse(_parent->Rotation()) * q) : q;
    Changed(true);
}
// Sets both local values before a single Changed, so the subtree is walked once rather than once
// for each value.
void Transform::SetWorldPose(const Vec3& position, const Quat& rotation, bool markChanged) {
    Quat q = math::NormalizeQ(rotation);
    if (_parent) {
        _localPosition = _parent->InverseTransformPoint(position);
        _localRotation = math::NormalizeQ(math::Inverse(_parent->Rotation()) * q);
    } else {
        _localPosition = position;
        _localRotation = q;
    }
    Changed(markChanged);
}
void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetWorldPose(position, rotation, true);
}
void Transform::SetPoseFromPhysics(const Vec3& position, const Quat& rotation) {
    SetWorldPose(position, rotation, false);
}
void Transform::SetWatcher(TransformWatcher* watcher) {
    _watcher = watcher;
    // Changed reports only a rising flag, so one that is already up would go unreported. A new
    // transform starts with it up.
    if (_watcher && _hasChanged)
        _watcher->TransformChanged(*this);
}

// --- local pose ---

void Transform::SetLocalPosition(const Vec3& position) {
    _localPosition = position;
    Changed(true);
}
void Transform::SetLocalRotation(const Quat& rotation) {
    _localRotation = math::NormalizeQ(rotation);
    Changed(true);
}
Vec3 Transform::LocalEulerAngles() const {
    return math::EulerAngles(LocalRotation());
}
void Transform::SetLocalEulerAngles(const Vec3& degrees) {
    SetLocalRotation(math::Euler(degrees));
}
void Transform::SetLocalScale(const Vec3& scale) {
    _localScale = scale;
    Changed(true);
}

Vec3 Transform::Forward() const {
    return math::ForwardOf(Rotation());
}
Vec3 Transform::Right() const {
    return math::RightOf(Rotation());
}
Vec3 Transform::Up() const {
    return math::UpOf(Rotation());
}

// --- conversions ---

const Mat4& Transform::LocalToWorldMatrix() const {
    UpdateMatrix();
    return _localToWorld;
}
Mat4 Transform::WorldToLocalMatrix() const {
    return glm::inverse(LocalToWorldMatrix());
}
Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1));
}
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    // rotation and scale undone by hand: exact for the usual case and safe for a zero scale
    Vec3 d = math::Rotate(math::Inverse(Rotation()), world - Position());
    // Translation and rotation are already removed, the reverse of the order in which TRS applies
    // them, so the scale comes off last. An axis with zero scale yields 0.
    Vec3 s = LossyScale();
    return {SafeDiv(d.x, s.x), SafeDiv(d.y, s.y), SafeDiv(d.z, s.z)};
}
Vec3 Transform::TransformDirection(const Vec3& local) const {
    return math::Rotate(Rotation(), local);
}
Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return math::Rotate(math::Inverse(Rotation()), world);
}
Vec3 Transform::TransformVector(const Vec3& local) const {
    // With w = 0 the matrix's translation drops out; TransformPoint uses 1 to include it.
    return Vec3(LocalToWorldMatrix() * Vec4(local, 0));
}

// --- hierarchy ---

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor)
            return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t;
}

uint64_t Transform::TreeVersion() const {
    const Transform* t = this;
    while (t->_parent)
        t = t->_parent;
    return t->_treeVersion;
}

void Transform::NoteTreeChanged() {
    // Shared by every hierarchy: if the count stands at 7, a change under one root stamps it 8 and
    // a change under another stamps that one 9. A former root keeps its old number, but
    // TreeVersion does not read it while it has a parent.
    static std::atomic<uint64_t> changes{0};
    Root()->_treeVersion = ++changes;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject& self = *_gameObject;
    if (parent == _parent)
        return;
    if (self.IsDestroyed()) {
        log::Warning("SetParent on destroyed object {0} ignored", self.Name());
        return;
    }
    if (parent) {
        if (&parent->GetGameObject().GetWorld() != &self.GetWorld() ||
            parent->GetGameObject().IsDestroyed()) {
            log::Error("Cannot parent {0} under {1}: other world or destroyed", self.Name(),
                       parent->GetGameObject().Name());
            return;
        }
        // IsChildOf is true for the transform itself, so this also refuses parenting to itself. A
        // cycle would make Root() and the other upward walks loop forever.
        if (parent->IsChildOf(*this)) {
            log::Error("Cannot parent {0} under its own descendant {1}", self.Name(),
                       parent->GetGameObject().Name());
            return;
        }
    }
    // World values are worked out through _parent, so they must be taken before the links change.
    Vec3 position = Position();
    Quat rotation = Rotation();
    Vec3 scale = LossyScale();

    World& world = self.GetWorld();
    // Has to come before the unlinking, because Root() climbs the current _parent chain.
    NoteTreeChanged(); // the hierarchy it leaves
    if (_parent)
        Erase(_parent->_children, this);
    else
        Erase(world._roots, &self);
    _parent = parent;
    if (_parent)
        _parent->_children.push_back(this);
    else
        world._roots.push_back(&self);
    NoteTreeChanged(); // the hierarchy it joins

    if (worldPositionStays) {
        // A world scale of 6 under a parent of scale 2 becomes local 3. The scale needs no Changed
        // of its own, since SetWorldPose marks the subtree right after.
        Vec3 parentScale = _parent ? _parent->LossyScale() : Vec3(1);
        _localScale = {SafeDiv(scale.x, parentScale.x), SafeDiv(scale.y, parentScale.y),
                       SafeDiv(scale.z, parentScale.z)};
        SetWorldPose(position, rotation, true);
    } else {
        Changed(true);
    }
    // Comes last because it can run component hooks, which should find the links and the pose
    // finished.
    world.RefreshActivation(self);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(_children.size())) {
        log::Error("GetChild({0}) out of range on {1} with {2} children", index, _gameObject->Name(),
                   int(_children.size()));
        return nullptr;
    }
    return _children[size_t(index)];
}

int Transform::GetSiblingIndex() const {
    if (_parent)
        return IndexIn(_parent->_children, this);
    // A root object that is no longer in the list, such as a destroyed one, reads as 0 instead of
    // -1.
    return std::max(0, IndexIn(_gameObject->GetWorld()._roots, _gameObject));
}

void Transform::SetSiblingIndex(int index) {
    // The item is taken out before the index is clamped, so the index counts the remaining
    // siblings: moving A to 2 in [A, B, C] leaves [B, C] and inserts at 2, giving [B, C, A].
    auto move = [index](auto& list, auto item) {
        Erase(list, item);
        int at = std::min(std::max(index, 0), int(list.size()));
        list.insert(list.begin() + at, item);
    };
    if (_gameObject->IsDestroyed())
        return;
    NoteTreeChanged();
    if (_parent)
        move(_parent->_children, this);
    else
        move(_gameObject->GetWorld()._roots, _gameObject);
}

// Descends one name at a time and takes the first sibling that matches, without backtracking: for
// "Arm/Hand" with two children named Arm, only the first is searched. Inactive children count too,
// and a trailing slash is ignored.
Transform* Transform::Find(std::string_view name) const {
    const Transform* current = this;
    while (!name.empty()) {
        size_t slash = name.find('/');
        std::string_view part = name.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->_children)
            if (child->_gameObject->Name() == part) {
                next = child;
                break;
            }
        if (!next)
            return nullptr;
        current = next;
        name = slash == std::string_view::npos ? std::string_view{} : name.substr(slash + 1);
    }
    // An empty name never leaves the start, and that counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

} // namespace engine::scene
