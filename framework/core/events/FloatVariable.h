#pragma once
// A float that several components share through one asset; readers poll it.

namespace ZorvStudio {

class FloatVariable {
public:
    float value = 0.0f;

    void SetValue(float v) { value = v; }
    void SetValue(const FloatVariable& other) { value = other.value; }
    void ApplyChange(float amount) { value += amount; }
    void ApplyChange(const FloatVariable& amount) { value += amount.value; }
};

}  // namespace ZorvStudio
