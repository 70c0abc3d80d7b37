/*
 * Builds scene nodes, hands them to the current engine, and keeps their scene handle and effective
 * active state in line with the transform tree. Creation ends in CreateInternal, where the engine
 * takes ownership and the caller gets a plain pointer. Changes of active flag or parent are
 * reported to the engine, while RefreshActiveInHierarchy works out which objects they really
 * affect. The name and tag lookups walk the engine's object list and see only active objects.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/SpareVectors.h"

namespace engine {

namespace {
using ComponentList = std::vector<std::unique_ptr<Component>>;
// Room for the transform and a few components, so a kept list seldom grows again.
constexpr size_t kComponentRoom = 4;
}  // namespace

GameObject::GameObject(std::string name, std::unique_ptr<Transform> transform)
    : _name(std::move(name)), _components(SpareVectors<ComponentList::value_type>::Take()) {
    if (_components.capacity() < kComponentRoom) _components.reserve(kComponentRoom);
    // Taken before the move below empties the unique_ptr; the transform becomes the first
    // component.
    _transform = transform.get();
    _transform->_gameObject = this;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() {
    // Components go first, in reverse order, so the transform is the last to leave.
    while (!_components.empty()) _components.pop_back();
    // The list is empty by now, so only its storage is handed back for a later object.
    SpareVectors<ComponentList::value_type>::Give(_components);
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateInternal(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* GameObject::CreateInternal(std::string name, std::unique_ptr<Transform> transform, Transform* parent) {
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("GameObject::Create called with no running engine; create an engine::Engine first.");
        return nullptr;
    }
    GameObject* go = engine->Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), std::move(transform))));
    go->_sceneHandle = engine->scenes().SceneForNewObject();
    if (parent) go->_transform->SetParent(parent, false);
    return go;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->_gameObject = this;
    _components.push_back(std::move(component));
    // The owner and the list entry are set first, so the engine sees a component that is already
    // fully attached.
    if (Engine* engine = Engine::Current()) engine->OnComponentAdded(*raw);
}

void GameObject::SetActive(bool value) {
    if (_activeSelf == value) return;
    _activeSelf = value;
    if (Engine* engine = Engine::Current()) engine->OnActiveChanged(*this);
}

void GameObject::OnParentChanged() {
    // A new parent passes its scene to the whole subtree; an object that becomes a root keeps the
    // handle it had.
    if (Transform* p = _transform->parent()) SetSceneRecursive(p->gameObject()->_sceneHandle);
    if (Engine* engine = Engine::Current()) engine->OnActiveChanged(*this);
}

void GameObject::SetSceneRecursive(int handle) {
    _sceneHandle = handle;
    for (Transform* child : _transform->children()) child->gameObject()->SetSceneRecursive(handle);
}

// Appends each object whose effective state flipped, parents before children. It reads the
// parent's cached flag, so that flag must be current before the call. If A is switched off and its
// child B was already off, A is added and the walk stops at B without visiting B's children.
void GameObject::RefreshActiveInHierarchy(std::vector<GameObject*>& changed) {
    Transform* p = _transform->parent();
    bool parentActive = !p || p->gameObject()->_activeInHierarchy;
    bool now = _activeSelf && parentActive;
    if (now == _activeInHierarchy) return;  // unchanged here: the subtree is unaffected too
    _activeInHierarchy = now;
    changed.push_back(this);
    for (Transform* child : _transform->children()) child->gameObject()->RefreshActiveInHierarchy(changed);
}

GameObject* GameObject::Find(const std::string& name) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    for (auto& holder : engine->gameObjects()) {
        // Entries in the engine's list can be null, so the pointer is tested before anything else.
        GameObject* go = holder.get();
        if (go && !go->_destroying && go->_activeInHierarchy && go->_name == name) return go;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    Engine* engine = Engine::Current();
    if (!engine) return nullptr;
    for (auto& holder : engine->gameObjects()) {
        GameObject* go = holder.get();
        if (go && !go->_destroying && go->_activeInHierarchy && go->_tag == tag) return go;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    Engine* engine = Engine::Current();
    if (!engine) return out;
    for (auto& holder : engine->gameObjects()) {
        GameObject* go = holder.get();
        if (go && !go->_destroying && go->_activeInHierarchy && go->_tag == tag) out.push_back(go);
    }
    return out;
}

}  // namespace engine
