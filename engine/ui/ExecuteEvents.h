#pragma once
// Sends one event to the handlers on an object. Only components that are enabled, on objects active
// in the hierarchy, hear events.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class ExecuteEvents {
public:
    template <typename H>
    static void Handlers(GameObject* go, std::vector<H*>& out) {
        out.clear();
        if (!go || !go->activeInHierarchy()) return;
        for (auto& component : go->components()) {
            auto* handler = dynamic_cast<H*>(component.get());
            if (!handler) continue;
            if (auto* b = dynamic_cast<Behaviour*>(component.get()); b && !b->enabled()) continue;
            out.push_back(handler);
        }
    }

    template <typename H>
    static bool CanHandle(GameObject* go) {
        std::vector<H*> found;
        Handlers(go, found);
        return !found.empty();
    }

    // Calls every handler on `go`; true when there was one. A handler removed by an earlier one is skipped.
    template <typename H, typename D>
    static bool Execute(GameObject* go, D& data, void (H::*call)(D&)) {
        std::vector<H*> found;
        Handlers(go, found);
        std::vector<Ref<Component>> owners;
        for (H* h : found) owners.emplace_back(dynamic_cast<Component*>(h));
        for (size_t i = 0; i < found.size(); ++i)
            if (owners[i]) (found[i]->*call)(data);
        return !found.empty();
    }

    // The object on or above `go` that has a handler; null when none has.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (CanHandle<H>(t->gameObject())) return t->gameObject();
        return nullptr;
    }

    // Sends to the nearest object on or above `go` that handles it; returns that object.
    template <typename H, typename D>
    static GameObject* ExecuteHierarchy(GameObject* go, D& data, void (H::*call)(D&)) {
        GameObject* handler = GetEventHandler<H>(go);
        if (handler) Execute(handler, data, call);
        return handler;
    }
};

}  // namespace engine
