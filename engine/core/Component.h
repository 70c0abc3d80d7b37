/*
 * Base of the parts attached to a game object, giving them a way back to that object and to its
 * other components.
 */
#pragma once
// A part of a game object. Owned by its object; a component never outlives it.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    std::string name() const override;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponents() const;

private:
    friend class GameObject;
    // Null until the component is attached, so code that runs in a constructor can't reach the
    // object yet. GameObject is a friend in order to reach it.
    GameObject* _gameObject = nullptr;
};

}  // namespace engine
