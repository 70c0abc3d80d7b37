#pragma once
// Tweens any supported value through a getter and a setter (Tweens::To). The getter and setter are
// stored as their own types, so calling them costs no indirection beyond the plugin's one.
#include <cmath>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

// How a value type interpolates. Lerp is exact at both ends (a * (1 - s) + b * s), so a finished
// tween lands on its end value bit for bit. Shift moves a loop on for Incremental loops.
template <typename T>
struct TweenValueTraits;

template <typename T>
struct LinearTweenValue {
    static T Lerp(const T& a, const T& b, float s) { return a * (1.0f - s) + b * s; }
    static T Add(const T& a, const T& b) { return a + b; }
    static T Shift(const T& start, const T& end, int loops) {
        return start + (end - start) * static_cast<float>(loops);
    }
};

template <>
struct TweenValueTraits<float> : LinearTweenValue<float> {};
template <>
struct TweenValueTraits<Vector2> : LinearTweenValue<Vector2> {};
template <>
struct TweenValueTraits<Vector3> : LinearTweenValue<Vector3> {};
template <>
struct TweenValueTraits<Color> : LinearTweenValue<Color> {};

template <>
struct TweenValueTraits<int> {
    static int Lerp(int a, int b, float s) {
        return static_cast<int>(std::lround(static_cast<double>(a) * (1.0 - s) + static_cast<double>(b) * s));
    }
    static int Add(int a, int b) { return a + b; }
    static int Shift(int start, int end, int loops) { return start + (end - start) * loops; }
};

template <>
struct TweenValueTraits<Quaternion> {
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float s) {
        if (s <= 0.0f) return a;
        if (s == 1.0f) return b;
        return Quaternion::SlerpUnclamped(a, b, s);
    }
    // Relative: the end turns on from the start.
    static Quaternion Add(const Quaternion& a, const Quaternion& b) { return a * b; }
    // Rotations do not accumulate: each loop restarts.
    static Quaternion Shift(const Quaternion& start, const Quaternion&, int) { return start; }
};

template <typename T, typename Getter, typename Setter>
class ValuePlugin final : public TweenPlugin {
public:
    using Traits = TweenValueTraits<T>;

    ValuePlugin(Getter getter, Setter setter, const T& end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end) {}

    void Begin(Object*, bool relative) override {
        _start = _getter();
        if (relative) _end = Traits::Add(_start, _end);
    }

    bool From(Object*, bool relative) override {
        const T current = _getter();
        _start = relative ? Traits::Add(current, _end) : _end;
        _end = current;
        _setter(_start);
        return true;
    }

    void Apply(Object*, float s, int loop) override {
        if (loop == 0)
            _setter(Traits::Lerp(_start, _end, s));
        else
            _setter(Traits::Lerp(Traits::Shift(_start, _end, loop), Traits::Shift(_start, _end, loop + 1), s));
    }

private:
    Getter _getter;
    Setter _setter;
    T _start{};
    T _end;
};

}  // namespace engine
