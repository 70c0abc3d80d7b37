#pragma once
// A font by name, with the material its texts share by default.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/rendering/Material.h"

namespace engine {

struct FontAsset {
    std::string name;
    std::shared_ptr<Material> material;

    FontAsset() = default;
    explicit FontAsset(std::string fontName, std::shared_ptr<Material> defaultMaterial = nullptr)
        : name(std::move(fontName)), material(std::move(defaultMaterial)) {}
    explicit operator bool() const { return !name.empty(); }
    // Fonts are the same font by name.
    friend bool operator==(const FontAsset& a, const FontAsset& b) { return a.name == b.name; }
};

}  // namespace engine
