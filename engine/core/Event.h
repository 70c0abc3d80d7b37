#pragma once
// Multicast event. A raise calls the handlers attached when it began, in attach order: one detached
// during the raise is still called in that raise, one attached during it waits for the next raise.
// The same handler attached twice is called twice; one detach removes one (the last) of them.
// A handler owned by a scene object (a member function, or a lambda keyed to its owner) is never
// called once that object is destroyed, even when the owner forgot to detach: it is dropped instead.
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/ObjectTable.h"

namespace engine {

// Identifies one attachment, for Detach.
struct EventHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    EventHandle Attach(Handler handler) { return AttachKeyed(nullptr, 0, std::move(handler)); }

    // Attaches a member function; Detach(obj, method) removes it again, as a delegate would.
    template <typename T>
    EventHandle Attach(T* obj, void (T::*method)(Args...)) {
        return AttachKeyed(
            obj, MethodKey(method), [obj, method](Args... args) { (obj->*method)(args...); }, Liveness(obj));
    }

    // A lambda keyed to its owner: DetachAll(owner) removes it, and it stops with a destroyed owner.
    template <typename T, typename F, typename = std::enable_if_t<std::is_invocable_v<F&, Args...>>>
    EventHandle Attach(T* owner, F&& handler) {
        return AttachKeyed(owner, 0, Handler(std::forward<F>(handler)), Liveness(owner));
    }

    void Detach(EventHandle handle) {
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if ((*it)->id == handle.id && !(*it)->detachTick) {
                MarkDetached(**it);
                return;
            }
        }
    }

    template <typename T>
    void Detach(T* obj, void (T::*method)(Args...)) {
        uint64_t key = MethodKey(method);
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            // A dead owner's entry is skipped: a new object at the same address must not detach it.
            if ((*it)->owner == obj && (*it)->methodKey == key && !(*it)->detachTick && Live(**it)) {
                MarkDetached(**it);
                return;
            }
        }
    }

    // Detaches every handler of one object (its member functions and keyed lambdas).
    void DetachAll(const void* owner) {
        for (auto& e : _entries)
            if (e->owner == owner && !e->detachTick && Live(*e)) e->detachTick = ++_tick;
        if (_depth == 0) Compact();
    }

    void Clear() {
        for (auto& e : _entries)
            if (!e->detachTick) e->detachTick = ++_tick;
        if (_depth == 0) Compact();
    }

    void Raise(Args... args) {
        const uint64_t startTick = _tick;
        const size_t count = _entries.size();
        ++_depth;
        struct DepthGuard {
            Event* self;
            ~DepthGuard() {
                if (--self->_depth == 0) self->Compact();
            }
        } guard{this};
        for (size_t i = 0; i < count; ++i) {
            Entry& e = *_entries[i];
            if (e.detachTick && e.detachTick <= startTick) continue;
            if (!Live(e)) {
                if (!e.detachTick) MarkDetached(e);
                continue;
            }
            e.handler(args...);
        }
    }

    void operator()(Args... args) { Raise(args...); }

    // Handlers of destroyed owners are not counted.
    size_t handlerCount() const {
        size_t n = 0;
        for (auto& e : _entries)
            if (!e->detachTick && Live(*e)) ++n;
        return n;
    }
    bool empty() const { return handlerCount() == 0; }

private:
    // The owner's slot and id in the object table, when the owner is a registered scene object.
    struct OwnerSlot {
        uint32_t slot = 0;
        uint32_t id = 0;
    };

    struct Entry {
        uint64_t id;
        const void* owner;
        uint64_t methodKey;
        uint64_t detachTick;
        Handler handler;
        uint32_t ownerSlot;
        uint32_t ownerId;
    };

    template <typename T>
    static OwnerSlot Liveness(T* owner) {
        if constexpr (std::is_base_of_v<Object, T>) {
            if (owner) {
                const Object* o = owner;
                return OwnerSlot{o->slot(), o->GetInstanceID()};
            }
        }
        return OwnerSlot{};
    }

    // Read like a Ref: an owned entry lives while the current engine's table still resolves its owner.
    static bool Live(const Entry& e) {
        if (!e.ownerId) return true;
        ObjectTable* table = ObjectTable::current();
        return table && table->Resolve(e.ownerSlot, e.ownerId) != nullptr;
    }

    template <typename M>
    static uint64_t MethodKey(M method) {
        // Member pointers are not hashable; fold their bytes into a key.
        uint64_t key = 1469598103934665603ull;
        const unsigned char* p = reinterpret_cast<const unsigned char*>(&method);
        for (size_t i = 0; i < sizeof(method); ++i) key = (key ^ p[i]) * 1099511628211ull;
        return key | 1;
    }

    EventHandle AttachKeyed(const void* owner, uint64_t key, Handler handler, OwnerSlot live = {}) {
        ++_tick;
        auto entry = std::make_unique<Entry>(Entry{++_nextId, owner, key, 0, std::move(handler), live.slot, live.id});
        uint64_t id = entry->id;
        _entries.push_back(std::move(entry));
        return EventHandle{id};
    }

    void MarkDetached(Entry& e) {
        e.detachTick = ++_tick;
        if (_depth == 0) Compact();
    }

    void Compact() {
        std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) { return e->detachTick != 0; });
    }

    // Entries live behind pointers so a handler that attaches during a raise never moves the one running.
    std::vector<std::unique_ptr<Entry>> _entries;
    uint64_t _tick = 0;
    uint64_t _nextId = 0;
    int _depth = 0;
};

}  // namespace engine
