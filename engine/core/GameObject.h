/*
 * Defines the scene node that owns its components and answers typed lookups on itself, its
 * subtree, its ancestors and all objects of the engine. AddComponent builds a component, records
 * its hooks and passes it to Attach, which stores it and tells the engine. Lookups match with
 * dynamic_cast, so asking for a base class also finds components derived from it. Returned
 * pointers do not own anything: the node keeps its components, and the engine keeps the node.
 */
#pragma once
// A node of the scene: name, tag, layer, active flag, a transform and the components it owns.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject final : public Object {
public:
    // Creates an active object in the scene being built, or the active scene.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Same, with a transform subclass (RectTransform for the interface).
    template <typename TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        return CreateInternal(std::move(name), std::make_unique<TTransform>(), parent);
    }

    ~GameObject() override;

    std::string name() const override { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(const std::string& tag) const { return _tag == tag; }
    int layer() const { return _layer; }
    void SetLayer(int layer) { _layer = layer; }

    bool activeSelf() const { return _activeSelf; }
    // True only while this object and every ancestor have their own flag on; a child with
    // activeSelf true under an inactive parent reports false here.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool value);

    Transform* transform() const { return _transform; }
    // From the end-of-frame destruction (or DestroyImmediate) on.
    bool isBeingDestroyed() const { return _destroying; }
    Scene scene() const { return Scene(_sceneHandle); }

    template <typename T, typename... A>
    T* AddComponent(A&&... args) {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = component.get();
        // The concrete type is known only here, since Attach sees a plain Component. The hooks
        // must be set before Attach, because that call already reports the component to the
        // engine.
        if constexpr (std::is_base_of_v<Behaviour, T>) static_cast<Behaviour*>(raw)->_hooks = Behaviour::HooksOf<T>();
        Attach(std::move(component));
        // Still valid after the move: the list holds unique_ptrs, so its growth moves the pointers
        // and not the components.
        return raw;
    }

    // Returns the first match in the order components were added, or null.
    template <typename T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T>
    bool TryGetComponent(T*& out) const {
        // On failure the caller's pointer is overwritten with null, not left as it was.
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Lookups over every loaded scene.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

private:
    friend class Engine;
    friend class Transform;
    friend class SceneSystem;
    GameObject(std::string name, std::unique_ptr<Transform> transform);
    static GameObject* CreateInternal(std::string name, std::unique_ptr<Transform> transform, Transform* parent);
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void SetSceneRecursive(int handle);
    void RefreshActiveInHierarchy(std::vector<GameObject*>& changed);

    std::string _name;
    // Objects never given a tag carry this one, so a tag lookup for it finds them.
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    // Cached by RefreshActiveInHierarchy, so reading it needs no walk up the tree.
    bool _activeInHierarchy = true;
    // Once set, Find, the tag lookups and VisitObjectsOfType skip the object even though it is
    // still in the engine's list.
    bool _destroying = false;
    int _sceneHandle = 0;
    uint32_t _ownerIndex = 0;
    // Points at the transform that _components owns.
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
};

// ---- Component lookups, defined here where GameObject is complete ----

template <typename T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // Everything below an inactive object is inactive too, so the whole branch can be dropped
    // here.
    if (!includeInactive && !_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    // Depth first: the first child's entire subtree is searched before the second child is looked
    // at.
    for (Transform* child : _transform->children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !_activeInHierarchy) return out;
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* child : _transform->children()) {
        // Each level builds its own list and the parent appends it, which gives the same
        // depth-first order as GetComponentInChildren.
        auto sub = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <typename T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (Transform* t = _transform; t; t = t->parent()) {
        GameObject* go = t->gameObject();
        // Skips only this object and goes on upwards. From an inactive child under an active
        // parent, the child's own components are passed over but the parent's can still match.
        if (!includeInactive && !go->activeInHierarchy()) continue;
        if (T* c = go->GetComponent<T>()) return c;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    // The owner is set when the component is attached, so this and the forwards below cannot be
    // used from a component's constructor.
    return _gameObject->GetComponent<T>();
}
template <typename T>
std::vector<T*> Component::GetComponents() const {
    return _gameObject->GetComponents<T>();
}
template <typename T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return _gameObject->GetComponentInParent<T>(includeInactive);
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <typename T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

namespace detail {
// Calls `visit` on every matching component over every loaded scene, in creation order, until it
// returns false.
template <typename T, typename Visit>
void VisitObjectsOfType(bool includeInactive, Visit&& visit) {
    Engine* engine = Engine::Current();
    if (!engine) return;
    // The loops hold iterators into the engine's and the object's lists, so `visit` must not
    // create objects or add components. Both callers below only store pointers.
    for (auto& holder : engine->gameObjects()) {
        GameObject* go = holder.get();
        if (!go || go->isBeingDestroyed()) continue;
        if (!includeInactive && !go->activeInHierarchy()) continue;
        for (auto& c : go->components()) {
            auto* t = dynamic_cast<T*>(c.get());
            if (!t) continue;
            // Only a T derived from Behaviour is filtered by enabled(). A search for Component
            // itself therefore returns disabled behaviours as well.
            if constexpr (std::is_base_of_v<Behaviour, T>) {
                if (!includeInactive && !t->enabled()) continue;
            }
            // Leaves both loops at once, not just the current object's components.
            if (!visit(t)) return;
        }
    }
}
}  // namespace detail

// First match in creation order over every loaded scene.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::VisitObjectsOfType<T>(includeInactive, [&](T* t) {
        found = t;
        // False ends the walk at the first match; with no match or no engine, `found` stays null.
        return false;
    });
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    detail::VisitObjectsOfType<T>(includeInactive, [&](T* t) {
        out.push_back(t);
        return true;
    });
    return out;
}

}  // namespace engine
