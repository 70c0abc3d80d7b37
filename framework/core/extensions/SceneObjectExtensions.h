#pragma once
// Component lookups with callbacks and logged misses, and safe raising of designer-wired events.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "framework/core/extensions/TypeName.h"

namespace ZorvStudio {

class SceneObjectExtensions {
public:
    // On the object or an ancestor.
    template <typename T>
    static bool TryGetComponentInParent(const engine::Component& self, T*& component) {
        component = self.GetComponentInParent<T>();
        return component != nullptr;
    }
    // On the object or an active descendant.
    template <typename T>
    static bool TryGetComponentInChildren(const engine::Component& self, T*& component) {
        component = self.GetComponentInChildren<T>();
        return component != nullptr;
    }

    template <typename T>
    static T* GetComponent(const engine::Component& self, const std::function<void(T&)>& callback) {
        T* found = self.GetComponent<T>();
        if (found && callback) callback(*found);
        return found;
    }
    template <typename T>
    static T* GetComponent(const engine::Component& self, const std::function<void(T&)>& success,
                           const std::function<void()>& failure) {
        T* found = self.GetComponent<T>();
        if (found) {
            if (success) success(*found);
        } else if (failure) {
            failure();
        }
        return found;
    }

    // Logs "Could not find <type> on <object>" when it is missing.
    template <typename T>
    static T* GetComponentRequired(const engine::Component& self, const std::function<void(T&)>& callback = {}) {
        T* found = self.GetComponent<T>();
        if (!found) {
            engine::Log::Error("Could not find " + TypeName<T>() + " on " + self.gameObject()->name());
            return nullptr;
        }
        if (callback) callback(*found);
        return found;
    }

    static void Trigger(const engine::Component& self, engine::Event<>* event) {
        if (!event) {
            engine::Log::Warning(
                engine::StrCat(self.gameObject()->name(), ": a null event was invoked; wire the event in the scene."));
            return;
        }
        event->Raise();
    }
    template <typename D>
    static void Trigger(const engine::Component& self, engine::Event<D>* event, const D& data) {
        if (!event) {
            engine::Log::Warning(engine::StrCat(self.gameObject()->name(), ": a null event was invoked with ",
                                                TypeName<D>(), " ", data, "; wire the event in the scene."));
            return;
        }
        event->Raise(data);
    }
};

}  // namespace ZorvStudio
