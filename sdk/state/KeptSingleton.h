#pragma once
// Base of the SDK's one scene component: `Instance()` returns the kept instance, finds a placed one
// or creates an object named after T (T::kObjectName); the first instance survives scene loads and
// a later one destroys its own object. After the application quits it answers what is left and
// creates nothing. The instance, its lock and the quit flag live in the current engine's registry.
#include <mutex>
#include <string>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/routines/MonoBehaviour.h"
#include "framework/core/events/SingletonRegistry.h"
#include "sdk/state/VestrelLogger.h"

namespace Vestrel {

template <typename T>
class KeptSingleton : public engine::MonoBehaviour {
public:
    static T* Instance() {
        auto* registry = ZorvStudio::SingletonRegistry::Current();
        if (!registry) return nullptr;
        auto& entry = registry->template EntryOf<KeptSingleton<T>>();
        // The live one is read without the lock, which guards the finding and making.
        if (T* live = Live(entry)) return live;
        std::lock_guard guard(entry.lock);
        if (T* live = Live(entry)) return live;
        if (Quitting(entry)) return nullptr;
        T* found = nullptr;
        for (T* candidate : engine::FindObjectsOfType<T>())
            if (!candidate->gameObject()->destroyRequested()) {
                found = candidate;
                break;
            }
        if (!found) {
            auto* go = engine::GameObject::Create(std::string(T::kObjectName));
            // Held before the component's creation hook runs, so that hook finds itself.
            found = go->template AddComponent<T>();
        }
        entry.instance = static_cast<engine::Behaviour*>(found);
        return found;
    }

    // Creates the instance under `parent`.
    static T* CreateInstance(engine::Transform* parent) {
        auto* go = engine::GameObject::Create(std::string(T::kObjectName), parent);
        T* made = go->template AddComponent<T>();
        if (auto* registry = ZorvStudio::SingletonRegistry::Current())
            registry->template EntryOf<KeptSingleton<T>>().instance = static_cast<engine::Behaviour*>(made);
        return made;
    }

protected:
    // The creation hook.
    virtual void OnCreated() {
        auto* registry = ZorvStudio::SingletonRegistry::Current();
        if (!registry) return;
        auto& entry = registry->template EntryOf<KeptSingleton<T>>();
        T* self = static_cast<T*>(this);
        T* live = Live(entry);
        if (!live) {
            entry.instance = static_cast<engine::Behaviour*>(self);
            engine::DontDestroyOnLoad(gameObject());
            return;
        }
        if (live == self) return;
        VestrelLogger::LogWarning(
            engine::StrCat("Instance of ", T::kFullTypeName, " already exists, not creating ", gameObject()->name()));
        engine::Object::Destroy(gameObject());
    }

    // The quit hook.
    virtual void OnQuit() {
        if (auto* registry = ZorvStudio::SingletonRegistry::Current())
            registry->template EntryOf<KeptSingleton<T>>().isQuitting = true;
    }

    void OnApplicationQuit() override { OnQuit(); }

private:
    static T* Live(ZorvStudio::SingletonRegistry::Entry& entry) {
        engine::Behaviour* b = entry.instance.Get();
        return b ? static_cast<T*>(b) : nullptr;
    }
    static bool Quitting(const ZorvStudio::SingletonRegistry::Entry& entry) {
        engine::Engine* engine = engine::Engine::Current();
        return entry.isQuitting || (engine && engine->isQuitting());
    }
};

}  // namespace Vestrel
