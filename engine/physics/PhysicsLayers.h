#pragma once
// The 32 physics layers of one engine: their names and which pairs of layers may touch.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PhysicsLayers {
public:
    static constexpr int kCount = 32;

    // Starts with the built-in names ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4,
    // "UI" 5) and every pair of layers touching.
    PhysicsLayers();

    // -1 for an unknown or empty name; the lowest layer wins when two share a name.
    int NameToLayer(std::string_view name) const;
    // "" for an unnamed layer or an index outside 0..31.
    const std::string& LayerToName(int layer) const;
    // Names a user layer (3 and 6..31). Built-in layers and bad indices are refused with a log line.
    bool SetLayerName(int layer, std::string name);

    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool GetIgnoreLayerCollision(int a, int b) const;
    // Bits of the layers that touch `layer` (0 outside 0..31).
    uint32_t touchMask(int layer) const { return InRange(layer) ? _touches[layer] : 0u; }

    static bool InRange(int layer) { return layer >= 0 && layer < kCount; }
    static bool IsBuiltIn(int layer) { return layer == 0 || layer == 1 || layer == 2 || layer == 4 || layer == 5; }

private:
    std::array<std::string, kCount> _names;
    std::array<uint32_t, kCount> _touches;
};

}  // namespace engine
