#pragma once
// The generic form of FloatVariable. Kept for completeness; nothing derives from it, since a
// generic value cannot be added (its ApplyChange does nothing).
namespace ZorvStudio {

template <typename T>
class [[deprecated("Not work on build")]] BaseVariable {
public:
    T value{};

    virtual ~BaseVariable() = default;

    const T& Value() const { return value; }
    void SetValue(const T& v) { value = v; }
    void SetValue(const BaseVariable& other) { value = other.value; }
    virtual void ApplyChange(const T&) {}
    virtual void ApplyChange(const BaseVariable&) {}
};

}  // namespace ZorvStudio
