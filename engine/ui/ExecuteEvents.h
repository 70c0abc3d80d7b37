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
        for (auto& component : go->components())
            if (H* handler = Listening<H>(component.get())) out.push_back(handler);
    }

    template <typename H>
    static bool CanHandle(GameObject* go) {
        if (!go || !go->activeInHierarchy()) return false;
        for (auto& component : go->components())
            if (Listening<H>(component.get())) return true;
        return false;
    }

    // Calls every handler on `go`; true when there was one. A handler removed by an earlier one is skipped.
    template <typename H, typename D>
    static bool Execute(GameObject* go, D& data, void (H::*call)(D&)) {
        if (!go || !go->activeInHierarchy()) return false;
        // The handlers as they are before the first call; an object rarely has more than a few, so
        // they are listed on the stack (handlers may send events of their own).
        struct Found {
            H* handler = nullptr;
            Ref<Component> owner;
        };
        constexpr size_t kOnStack = 8;
        Found onStack[kOnStack];
        std::vector<Found> more;
        size_t count = 0;
        for (auto& component : go->components()) {
            H* handler = Listening<H>(component.get());
            if (!handler) continue;
            Found f{handler, Ref<Component>(component.get())};
            if (count < kOnStack)
                onStack[count] = std::move(f);
            else
                more.push_back(std::move(f));
            ++count;
        }
        for (size_t i = 0; i < count; ++i) {
            const Found& f = i < kOnStack ? onStack[i] : more[i - kOnStack];
            if (f.owner) (f.handler->*call)(data);
        }
        return count > 0;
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

private:
    // The component as a handler of H, when it hears events (a disabled behaviour does not).
    template <typename H>
    static H* Listening(Component* component) {
        auto* handler = dynamic_cast<H*>(component);
        if (!handler) return nullptr;
        if (auto* b = dynamic_cast<Behaviour*>(component); b && !b->enabled()) return nullptr;
        return handler;
    }
};

}  // namespace engine
