#pragma once
// A designer-set float: either a constant or a shared FloatVariable.
#include <memory>

#include "framework/core/events/FloatVariable.h"

namespace ZorvStudio {

struct FloatReference {
    bool useConstant = true;
    float constantValue = 0.0f;
    std::shared_ptr<FloatVariable> variable;

    FloatReference() = default;
    FloatReference(float value) : constantValue(value) {}  // NOLINT: converts like a float field

    // 0 with an error when it should read a variable and none is set.
    float Value() const;
    operator float() const { return Value(); }  // NOLINT: reads like the float it stands for
};

}  // namespace ZorvStudio
