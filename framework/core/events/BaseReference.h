#pragma once
// The generic form of FloatReference: a constant or a shared variable V (a BaseVariable<T>).
// Unlike FloatReference, a default one reads its variable.
#include <memory>

#include "engine/core/Log.h"

namespace ZorvStudio {

template <typename T, typename V>
struct [[deprecated("Not work on build")]] BaseReference {
    bool useConstant = false;
    T constantValue{};
    std::shared_ptr<V> variable;

    BaseReference() = default;
    BaseReference(const T& value) : useConstant(true), constantValue(value) {}  // NOLINT: converts like a T field

    // T{} with an error when it should read a variable and none is set.
    T Value() const {
        if (useConstant) return constantValue;
        if (!variable) {
            engine::Log::Error("BaseReference reads a variable but none is set; assign one or set useConstant.");
            return T{};
        }
        return variable->value;
    }
    operator T() const { return Value(); }  // NOLINT: reads like the value it stands for
};

}  // namespace ZorvStudio
