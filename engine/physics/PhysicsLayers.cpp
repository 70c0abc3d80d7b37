/*
 * Holds layer names and a symmetric collision matrix, one 32-bit row per layer, in which a set bit
 * means the two layers may touch. Indices are checked before use, because they serve both as array
 * positions and as shift counts.
 */
#include "engine/physics/PhysicsLayers.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace engine {

PhysicsLayers::PhysicsLayers() {
    _names[0] = "Default";
    _names[1] = "TransparentFX";
    _names[2] = "Ignore Raycast";
    _names[4] = "Water";
    _names[5] = "UI";
    _touches.fill(~0u);
}

int PhysicsLayers::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so in a new table an empty name would otherwise match
    // layer 3.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (_names[i] == name) return i;
    return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) const {
    // The result is a reference, so the fallback has to outlive the call.
    static const std::string empty;
    return InRange(layer) ? _names[layer] : empty;
}

bool PhysicsLayers::SetLayerName(int layer, std::string name) {
    if (!InRange(layer)) {
        Log::Error(StrCat("SetLayerName: layer ", layer, " is outside 0..31."));
        return false;
    }
    if (IsBuiltIn(layer)) {
        Log::Error(StrCat("SetLayerName: layer ", layer, " ('", _names[layer],
                          "') is built in; name one of the user layers 3, 6..31 instead."));
        return false;
    }
    _names[layer] = std::move(name);
    return true;
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!InRange(a) || !InRange(b)) {
        Log::Error(StrCat("IgnoreLayerCollision: layers must be within 0..31 (got ", a, " and ", b, ")."));
        return;
    }
    // Both rows change together: ignoring 3 and 6 clears bit 64 in row 3 and bit 8 in row 6.
    if (ignore) {
        _touches[a] &= ~(1u << b);
        _touches[b] &= ~(1u << a);
    } else {
        _touches[a] |= 1u << b;
        _touches[b] |= 1u << a;
    }
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) const {
    if (!InRange(a) || !InRange(b)) {
        Log::Error(StrCat("GetIgnoreLayerCollision: layers must be within 0..31 (got ", a, " and ", b, ")."));
        return false;
    }
    return (_touches[a] & (1u << b)) == 0;
}

}  // namespace engine
