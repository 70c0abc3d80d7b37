#pragma once
// A pointer to an interface that reads as null once its implementer, if a scene object, is destroyed.
// Seams take interfaces that scene components implement; this keeps them from dangling.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

template <typename I>
class WeakInterface {
public:
    WeakInterface() = default;
    WeakInterface(I* value) { Set(value); }

    void Set(I* value) {
        _ptr = value;
        Object* object = dynamic_cast<Object*>(value);
        _isObject = object != nullptr;
        _object = object;
    }
    I* Get() const { return _isObject && !_object ? nullptr : _ptr; }
    I* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    I* _ptr = nullptr;
    Ref<Object> _object;
    bool _isObject = false;
};

}  // namespace engine
