/*
 * Holds the parts of Color that need Mathf and the text helpers, so the header stays light.
 */
#include "engine/core/Color.h"

#include <ostream>

#include "engine/core/MathText.h"
#include "engine/core/Mathf.h"

namespace engine {

Color Color::Lerp(Color from, Color to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

std::ostream& operator<<(std::ostream& out, const Color& c) {
    return out << FormatFloats("RGBA", {c.r, c.g, c.b, c.a}, 3);
}

}  // namespace engine
