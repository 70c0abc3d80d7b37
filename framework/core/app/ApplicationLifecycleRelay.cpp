/*
 * Finds or makes the current engine's single relay object, so that callers can attach handlers
 * without placing anything in a scene.
 */
#include "framework/core/app/ApplicationLifecycleRelay.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace ZorvStudio {

ApplicationLifecycleRelay* ApplicationLifecycleRelay::Ensure() {
    engine::Engine* engine = engine::Engine::Current();
    if (!engine || engine->isQuitting()) return nullptr;
    // A relay whose object is already being destroyed is passed over, since handlers attached to
    // it would go with it.
    for (ApplicationLifecycleRelay* relay : engine::FindObjectsOfType<ApplicationLifecycleRelay>(true))
        if (!relay->gameObject()->isBeingDestroyed()) return relay;
    engine::GameObject* go = engine::GameObject::Create(kObjectName);
    engine::DontDestroyOnLoad(go);
    return go->AddComponent<ApplicationLifecycleRelay>();
}

}  // namespace ZorvStudio
