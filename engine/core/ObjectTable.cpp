#include "engine/core/ObjectTable.h"

#include <atomic>
#include <cassert>

#include "engine/core/Object.h"

namespace engine {
namespace {
// Ids are unique across engines, so a handle from a torn-down engine never resolves in the next one.
std::atomic<uint32_t> g_nextId{0};
}  // namespace

ObjectTable::ObjectTable() { _slots.emplace_back(); }  // slot 0 is never used

void ObjectTable::Register(Object& obj) {
    uint32_t index;
    if (_freeHead != 0) {
        index = _freeHead;
        _freeHead = _slots[index].nextFree;
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    uint32_t id = ++g_nextId;
    if (id == 0) id = ++g_nextId;
    _slots[index] = Slot{&obj, id, 0};
    obj._slot = index;
    obj._id = id;
    ++_live;
}

void ObjectTable::Unregister(Object& obj) {
    if (obj._slot == 0 || obj._slot >= _slots.size()) return;
    Slot& s = _slots[obj._slot];
    if (s.ptr != &obj) return;
    s.ptr = nullptr;
    s.id = 0;
    s.nextFree = _freeHead;
    _freeHead = obj._slot;
    --_live;
}

// While parked the slot's id is 0 (no handle matches it) and the id waits in nextFree, which a
// live slot does not use.
void ObjectTable::Park(const Object& obj) {
    if (obj._slot == 0 || obj._slot >= _slots.size()) return;
    Slot& s = _slots[obj._slot];
    if (s.ptr != &obj || s.id == 0) return;
    s.nextFree = s.id;
    s.id = 0;
}

void ObjectTable::Unpark(const Object& obj) {
    if (obj._slot == 0 || obj._slot >= _slots.size()) return;
    Slot& s = _slots[obj._slot];
    if (s.ptr != &obj || s.id != 0 || s.nextFree != obj._id) return;
    s.id = obj._id;
    s.nextFree = 0;
}

Object* ObjectTable::ResolveParked(uint32_t slot, uint32_t id) const {
    if (slot >= _slots.size() || id == 0) return nullptr;
    const Slot& s = _slots[slot];
    return s.ptr && s.id == 0 && s.nextFree == id ? s.ptr : nullptr;
}

RefStatus ObjectTable::Status(uint32_t slot, uint32_t id) const {
    return Resolve(slot, id) ? RefStatus::Alive : RefStatus::Destroyed;
}

}  // namespace engine
