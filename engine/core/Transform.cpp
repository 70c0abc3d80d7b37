/*
 * Stores position, rotation and scale relative to the parent and works out world values on demand
 * by walking up the parent chain. World setters convert into the parent's space first, so moving a
 * parent carries its children without touching them. SetParent keeps both sides of the link in
 * step: each child's _parent and the parent's _children list, whose order is the sibling order.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SpareVectors.h"

namespace engine {

// Hands the list's buffer on for reuse; the child transforms themselves are not touched.
Transform::~Transform() { SpareVectors<Transform*>::Give(_children); }

Vector3 Transform::position() const { return _parent ? _parent->TransformPoint(_localPosition) : _localPosition; }

Quaternion Transform::rotation() const { return _parent ? _parent->rotation() * _localRotation : _localRotation; }

// Multiplies scales axis by axis and ignores rotation: a parent at (2, 2, 2) with a local (1, 3,
// 1) gives (2, 6, 2).
Vector3 Transform::lossyScale() const {
    if (!_parent) return _localScale;
    return Vector3::Scale(_parent->lossyScale(), _localScale);
}

void Transform::SetPosition(const Vector3& v) {
    _localPosition = _parent ? _parent->InverseTransformPoint(v) : v;
    MarkChanged();
}

void Transform::SetRotation(const Quaternion& q) {
    // Chosen so that parent rotation times local rotation gives q again, as rotation() computes
    // it.
    _localRotation = _parent ? Quaternion::Inverse(_parent->rotation()) * q : q;
    MarkChanged();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
    return _parent ? _parent->localToWorldMatrix() * local : local;
}

// Scale, then rotate, then move, then on up through the parents. With no parent or rotation, scale
// 2 and position (1, 0, 0), the point (3, 0, 0) becomes (7, 0, 0).
Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 local = _localRotation * Vector3::Scale(_localScale, p) + _localPosition;
    return _parent ? _parent->TransformPoint(local) : local;
}

// Undoes TransformPoint in reverse order, outermost ancestor first: in the same example (7 - 1) /
// 2 gives back 3.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 inParent = _parent ? _parent->InverseTransformPoint(p) : p;
    Vector3 v = Quaternion::Inverse(_localRotation) * (inParent - _localPosition);
    // An axis scaled to zero has no inverse; it yields 0 instead of infinity or NaN.
    auto safeDiv = [](float a, float s) { return s != 0.0f ? a / s : 0.0f; };
    return Vector3(safeDiv(v.x, _localScale.x), safeDiv(v.y, _localScale.y), safeDiv(v.z, _localScale.z));
}

Vector3 Transform::TransformVector(const Vector3& v) const { return localToWorldMatrix().MultiplyVector(v); }

Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    if (relativeTo == Space::World)
        SetPosition(position() + delta);
    else
        SetPosition(position() + TransformDirection(delta));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * Quaternion::AngleAxis(angle, axis));
    else
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point, then turns the object by the same rotation: half a turn
    // about y takes (1, 0, 0) around the origin to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 dir = worldPosition - position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation is kept.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    // Walks up from the new parent, which also catches parent == this. It runs before anything
    // changes, so a refused call leaves the hierarchy as it was.
    for (Transform* p = parent; p; p = p->_parent) {
        if (p == this) {
            Log::Error("Transform::SetParent: cannot parent an object to itself or its own child.");
            return;
        }
    }
    // World values must be read while the old parent is still linked.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (_parent) _parent->RemoveChild(this);
    _parent = parent;
    if (parent) {
        // A spare buffer is taken only when the list has none of its own, since the assignment
        // replaces the list.
        if (parent->_children.capacity() == 0) parent->_children = SpareVectors<Transform*>::Take();
        parent->_children.push_back(this);
    }
    ++_hierarchyVersion;
    MarkChanged();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        if (parent) {
            // Divides out the new parent's scale: a world scale of 6 under a parent of 2 becomes a
            // local 3.
            Vector3 ps = parent->lossyScale();
            auto safeDiv = [](float a, float s) { return s != 0.0f ? a / s : 0.0f; };
            _localScale =
                Vector3(safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z));
        } else {
            _localScale = worldScale;
        }
    }
    _lastSetParentKeptWorld = worldPositionStays;
    if (GameObject* go = gameObject()) go->OnParentChanged();
    OnParentChanged();
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(_children.size())) {
        Log::Error("Transform::GetChild: index out of range.");
        return nullptr;
    }
    return _children[static_cast<size_t>(index)];
}

// A transform without a parent reports 0, whatever other roots exist.
int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
    return static_cast<int>(it - _parent->_children.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& list = _parent->_children;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the removal, so the index counts places among the remaining siblings: of three
    // children, index 10 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    if (GameObject* go = gameObject()) go->OnParentChanged();
}

// Matches one path segment per level, direct children only. If the first "Arm" has no "Hand",
// "Arm/Hand" goes on to the next child named "Arm".
Transform* Transform::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->gameObject()->name() != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &other) return true;
    return false;
}

void Transform::DetachChildren() {
    // Copied because each SetParent removes an entry from _children during the loop.
    auto copy = _children;
    for (Transform* c : copy) c->SetParent(nullptr);
}

// Changes only the parent's side; the caller must then reset the child's _parent.
void Transform::RemoveChild(Transform* child) {
    ++_hierarchyVersion;
    _children.erase(std::remove(_children.begin(), _children.end(), child), _children.end());
}

}  // namespace engine
