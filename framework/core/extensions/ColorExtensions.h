/*
 * Changes a colour's alpha and keeps its other channels, in a returned colour or, with SetAlpha,
 * in the caller's own.
 */
#pragma once
#include "engine/core/Color.h"

namespace ZorvStudio {

class ColorExtensions {
public:
    static engine::Color WithAlpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }
    static engine::Color WithAlpha2(engine::Color c, float a) { return WithAlpha(c, a); }
    static void SetAlpha(engine::Color& c, float a) { c.a = a; }
};

}  // namespace ZorvStudio
