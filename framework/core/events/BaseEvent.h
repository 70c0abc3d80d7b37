#pragma once
// A shared event asset: code raises it, listener components wired in the scenes react.
// A raise calls the listeners from the last registered to the first. It walks the list as it was
// when the raise began and skips anyone unregistered meanwhile, so a response that unregisters
// others never causes a double call or a read past the list; one registered during the raise
// waits for the next one. A throwing response ends the raise and reaches the raiser.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/core/events/IGameEventListener.h"

namespace ZorvStudio {

template <typename T>
class BaseEvent {
public:
    BaseEvent() = default;
    virtual ~BaseEvent() = default;
    BaseEvent(const BaseEvent&) = delete;
    BaseEvent& operator=(const BaseEvent&) = delete;

    void RegisterListener(IGameEventListener<T>* listener) {
        if (!listener || Find(listener) != _listeners.end()) return;
        _listeners.push_back(Entry{listener, ++_nextTicket});
    }

    void UnregisterListener(IGameEventListener<T>* listener) {
        auto it = Find(listener);
        if (it != _listeners.end()) _listeners.erase(it);
    }

    void Raise(const T& item) {
        const std::vector<Entry> snapshot = _listeners;
        for (size_t i = snapshot.size(); i-- > 0;) {
            if (!StillRegistered(snapshot[i])) continue;
            snapshot[i].listener->OnEventRaised(item);
        }
    }

    size_t listenerCount() const { return _listeners.size(); }
    bool Contains(const IGameEventListener<T>* listener) const {
        return std::any_of(_listeners.begin(), _listeners.end(),
                           [&](const Entry& e) { return e.listener == listener; });
    }

private:
    // The ticket tells a re-registration during a raise apart from the entry the raise started with.
    struct Entry {
        IGameEventListener<T>* listener;
        uint64_t ticket;
    };

    typename std::vector<Entry>::iterator Find(const IGameEventListener<T>* listener) {
        return std::find_if(_listeners.begin(), _listeners.end(),
                            [&](const Entry& e) { return e.listener == listener; });
    }

    bool StillRegistered(const Entry& entry) const {
        return std::any_of(_listeners.begin(), _listeners.end(),
                           [&](const Entry& e) { return e.ticket == entry.ticket; });
    }

    std::vector<Entry> _listeners;
    uint64_t _nextTicket = 0;
};

}  // namespace ZorvStudio
