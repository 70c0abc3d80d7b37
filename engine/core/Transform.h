#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class Space { World, Self };

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    const Vector3& localPosition() const { return _localPosition; }
    const Quaternion& localRotation() const { return _localRotation; }
    const Vector3& localScale() const { return _localScale; }
    void SetLocalPosition(const Vector3& v) {
        _localPosition = v;
        MarkChanged();
    }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = q;
        MarkChanged();
    }
    void SetLocalScale(const Vector3& v) {
        _localScale = v;
        MarkChanged();
    }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void SetPosition(const Vector3& v);
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }
    void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) { LookAt(target.position(), worldUp); }

    // Hierarchy.
    Transform* parent() const { return _parent; }
    Transform* root();
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    // Room for `count` children in all, so a holder that knows how many it takes (a storage's slot)
    // parents them without growing its list in a later frame.
    void ReserveChildren(int count) {
        if (count > 0) _children.reserve(static_cast<size_t>(count));
    }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(_parent ? _parent->_children.size() : 0)); }
    // Finds a direct child by name; "a/b" walks a path of children.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;
    void DetachChildren();

    // Called when the parent changes (RectTransform re-lays out, physics re-attaches).
    virtual void OnParentChanged() {}

    // Changes whenever this transform's world pose or scale may have changed: every write of its own
    // pose, scale or parent, or of an ancestor's, takes a fresh number from one process-wide counter,
    // so the largest along the parent chain only grows. Readers keep the last value they saw.
    uint64_t changeStamp() const {
        uint64_t stamp = _changeStamp;
        for (const Transform* t = _parent; t; t = t->_parent) stamp = t->_changeStamp > stamp ? t->_changeStamp : stamp;
        return stamp;
    }

    // Grows whenever any transform changes parent or leaves one: caches of what lies above an
    // object (its root canvas) hold while it stands still.
    static uint64_t hierarchyVersion() { return _hierarchyVersion; }
    // Components that such caches look for (canvases) call this when they come or go.
    static void MarkHierarchyChanged() { ++_hierarchyVersion; }

protected:
    // Whether the SetParent that led to OnParentChanged kept the world pose.
    bool lastSetParentKeptWorld() const { return _lastSetParentKeptWorld; }

private:
    friend class GameObject;
    friend class Engine;
    void RemoveChild(Transform* child);
    void MarkChanged() { _changeStamp = ++_changeCounter; }

    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale = Vector3::one;
    // The hierarchy's own links: kept consistent by SetParent and destruction, never held elsewhere.
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    bool _lastSetParentKeptWorld = true;
    uint64_t _changeStamp = ++_changeCounter;
    static inline uint64_t _changeCounter = 0;
    static inline uint64_t _hierarchyVersion = 1;
};

}  // namespace engine
