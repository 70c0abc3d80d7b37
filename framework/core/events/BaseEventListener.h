#pragma once
// A scene component that registers with an event asset while it is enabled and passes each raise
// on to its designer-wired response.
#include <memory>

#include "engine/core/Behaviour.h"
#include "framework/core/events/IGameEventListener.h"

namespace ZorvStudio {

template <typename T, typename E, typename UER>
class BaseEventListener : public engine::Behaviour, public IGameEventListener<T> {
public:
    // Event to register with.
    std::shared_ptr<E> gameEvent;
    // Response to invoke when Event is raised.
    UER eventResponse;

    const std::shared_ptr<E>& GameEvent() const { return gameEvent; }
    // Takes effect at the next enable; the current registration stays.
    void SetGameEvent(std::shared_ptr<E> value) { gameEvent = std::move(value); }

    void OnEnable() override {
        if (!gameEvent) return;
        gameEvent->RegisterListener(this);
        _registeredWith = gameEvent;
    }

    void OnDisable() override { Leave(); }
    ~BaseEventListener() override { Leave(); }

    void OnEventRaised(const T& item) override { eventResponse.Raise(item); }

private:
    // Leaves the asset it joined, even if `gameEvent` was changed since, so no asset keeps a
    // pointer to a listener that is gone.
    void Leave() {
        if (auto joined = _registeredWith.lock()) joined->UnregisterListener(this);
        _registeredWith.reset();
    }

    std::weak_ptr<E> _registeredWith;
};

}  // namespace ZorvStudio
