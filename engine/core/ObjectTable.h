#pragma once
// Slots behind Ref<T>: a slot index plus the object's unique id, so a stale handle never resolves.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

enum class RefStatus { Null, Alive, Destroyed, NoEngine };

class ObjectTable {
public:
    ObjectTable();
    void Register(Object& obj);
    void Unregister(Object& obj);

    Object* Resolve(uint32_t slot, uint32_t id) const {
        if (slot >= _slots.size()) return nullptr;
        const Slot& s = _slots[slot];
        return s.id == id ? s.ptr : nullptr;
    }
    RefStatus Status(uint32_t slot, uint32_t id) const;

    // A parked object reads as destroyed to every handle until it is unparked, then as itself
    // again: a pool keeps an object out of play this way, so whoever watched it leave sees it gone.
    // Only its keeper reaches it meanwhile, through ResolveParked.
    void Park(const Object& obj);
    void Unpark(const Object& obj);
    Object* ResolveParked(uint32_t slot, uint32_t id) const;
    size_t liveCount() const { return _live; }

    // The table of the current engine; null when none runs.
    static ObjectTable* current() { return _current; }
    static void SetCurrent(ObjectTable* table) { _current = table; }

private:
    struct Slot {
        Object* ptr = nullptr;
        uint32_t id = 0;
        uint32_t nextFree = 0;
    };
    std::vector<Slot> _slots;
    uint32_t _freeHead = 0;
    size_t _live = 0;
    static inline ObjectTable* _current = nullptr;
};

}  // namespace engine
