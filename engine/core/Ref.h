#pragma once
// Weak handle to a scene object: reads as null once the target is destroyed.
#include <cstddef>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/core/ObjectTable.h"

namespace engine {

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) {
        if (obj) {
            _slot = static_cast<const Object*>(obj)->slot();
            _id = static_cast<const Object*>(obj)->GetInstanceID();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : _slot(other.rawSlot()), _id(other.rawId()) {}

    T* Get() const {
        if (_id == 0) return nullptr;
        ObjectTable* table = ObjectTable::current();
        if (!table) return nullptr;
        return static_cast<T*>(table->Resolve(_slot, _id));
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    // Why the handle does or does not resolve.
    RefStatus status() const {
        if (_id == 0) return RefStatus::Null;
        ObjectTable* table = ObjectTable::current();
        if (!table) return RefStatus::NoEngine;
        return table->Status(_slot, _id);
    }

    void Reset() { _slot = _id = 0; }

    // Same target (also when both are dead or null).
    template <typename U>
    bool operator==(const Ref<U>& other) const {
        return _id == other.rawId();
    }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    uint32_t rawSlot() const { return _slot; }
    uint32_t rawId() const { return _id; }

private:
    uint32_t _slot = 0;
    uint32_t _id = 0;
};

}  // namespace engine
