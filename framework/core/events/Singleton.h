#pragma once
// Base of the scene-wide managers. `Instance()` returns the registered manager, finds a placed one,
// or creates an object named after the class; the first registered instance survives scene loads
// when `dontDestroy` is set, a later duplicate removes its own object at the end of the frame.
//
//   class GameManager : public Singleton<GameManager> {
//   public:
//       static constexpr std::string_view kObjectName = "GameManager";
//       void RegisterInstance() override { Singleton::RegisterInstance(); /* own creation code */ }
//   };
//
// The registry is held by the engine (SingletonRegistry), not by statics of ours.
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/routines/MonoBehaviour.h"
#include "framework/core/events/SingletonRegistry.h"

namespace ZorvStudio {

template <typename T>
class Singleton : public engine::MonoBehaviour {
public:
    // Whether the registered instance survives scene loads; a placed object may turn it off.
    bool dontDestroy = true;

    // The live instance, found or created; none once the application quits and it is gone.
    static T* Instance() {
        SingletonRegistry* registry = SingletonRegistry::Current();
        if (!registry) return nullptr;
        SingletonRegistry::Entry& entry = registry->template EntryOf<T>();
        // The live one is read without the lock (objects belong to the main thread anyway); the
        // lock guards the finding and making.
        if (T* live = Live(entry)) return live;
        std::lock_guard<std::recursive_mutex> guard(entry.lock);
        if (T* live = Live(entry)) return live;
        if (Quitting(entry)) return nullptr;
        T* found = FindPlaced();
        if (!found) {
            engine::GameObject* go = engine::GameObject::Create(std::string(T::kObjectName));
            // Adding the component runs its creation step here, under the lock.
            found = go->template AddComponent<T>();
        }
        entry.instance = static_cast<engine::Behaviour*>(found);
        return found;
    }

    // The live or placed instance, never created; for callers that only use one when it is there.
    static T* Existing() {
        SingletonRegistry* registry = SingletonRegistry::Current();
        if (!registry) return nullptr;
        SingletonRegistry::Entry& entry = registry->template EntryOf<T>();
        if (T* live = Live(entry)) return live;
        std::lock_guard<std::recursive_mutex> guard(entry.lock);
        if (T* live = Live(entry)) return live;
        return Quitting(entry) ? nullptr : FindPlaced();
    }

    // The creation step; subclasses with creation code of their own override it and call this first.
    virtual void RegisterInstance() {
        static_assert(std::is_base_of_v<Singleton<T>, T>, "T must derive from Singleton<T>");
        SingletonRegistry* registry = SingletonRegistry::Current();
        if (!registry) return;
        SingletonRegistry::Entry& entry = registry->template EntryOf<T>();
        T* self = static_cast<T*>(this);
        T* live = Live(entry);
        if (!live) {
            entry.instance = static_cast<engine::Behaviour*>(self);
            if (dontDestroy) engine::DontDestroyOnLoad(gameObject());
            return;
        }
        // A duplicate: its object goes at the end of the frame. One the getter registered before this
        // step ran stays as it is, and so is not kept across scene loads.
        if (live != self) engine::Object::Destroy(gameObject());
    }

    // The application-quit step: from now on the getter neither finds nor creates.
    virtual void MarkQuitting() {
        if (SingletonRegistry* registry = SingletonRegistry::Current())
            registry->template EntryOf<T>().isQuitting = true;
    }

    void Awake() final { RegisterInstance(); }
    void OnApplicationQuit() override { MarkQuitting(); }

private:
    static T* Live(SingletonRegistry::Entry& entry) {
        engine::Behaviour* b = entry.instance.Get();
        return b ? static_cast<T*>(b) : nullptr;
    }

    static bool Quitting(const SingletonRegistry::Entry& entry) {
        engine::Engine* engine = engine::Engine::Current();
        return entry.isQuitting || (engine && engine->isQuitting());
    }

    // The first active placed instance whose object is not already on its way out.
    static T* FindPlaced() {
        for (T* candidate : engine::FindObjectsOfType<T>())
            if (!candidate->gameObject()->destroyRequested()) return candidate;
        return nullptr;
    }
};

}  // namespace ZorvStudio
