#pragma once
// A callback list that an SDK stand-in may raise from any thread (a real SDK calls its listeners on
// threads of its own). A raise calls the handlers attached when it began, in attach order, outside
// the lock, so a handler may attach, detach or queue work to the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

template <typename... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    SdkEvent() = default;
    SdkEvent(const SdkEvent&) = delete;
    SdkEvent& operator=(const SdkEvent&) = delete;

    EventHandle Attach(Handler handler) {
        std::lock_guard lock(_mutex);
        uint64_t id = ++_nextId;
        _entries.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return EventHandle{id};
    }

    void Detach(EventHandle handle) {
        std::lock_guard lock(_mutex);
        std::erase_if(_entries, [&](const Entry& e) { return e.id == handle.id; });
    }

    void Clear() {
        std::lock_guard lock(_mutex);
        _entries.clear();
    }

    void Raise(Args... args) {
        std::vector<std::shared_ptr<Handler>> handlers;
        {
            std::lock_guard lock(_mutex);
            handlers.reserve(_entries.size());
            for (auto& e : _entries) handlers.push_back(e.handler);
        }
        for (auto& handler : handlers)
            if (*handler) (*handler)(args...);
    }

    size_t handlerCount() const {
        std::lock_guard lock(_mutex);
        return _entries.size();
    }

private:
    struct Entry {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;
    uint64_t _nextId = 0;
};

}  // namespace engine
