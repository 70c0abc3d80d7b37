/*
 * Reads and merges a material's named values, kept in separate maps for floats, colours and
 * texture slots. Lookups use find rather than operator[], so reading an unset name gives a default
 * and adds no entry.
 */
#include "engine/core/rendering/Material.h"

namespace engine {

float Material::GetFloat(const std::string& property) const {
    auto it = _floats.find(property);
    return it == _floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& property) const {
    auto it = _colors.find(property);
    return it == _colors.end() ? Color::clear : it->second;
}

Texture Material::GetTexture(const std::string& property) const {
    auto it = _textures.find(property);
    return it == _textures.end() ? Texture{} : it->second.texture;
}

Vector2 Material::GetTextureOffset(const std::string& property) const {
    auto it = _textures.find(property);
    return it == _textures.end() ? Vector2(0.0f, 0.0f) : it->second.offset;
}

Vector2 Material::GetTextureScale(const std::string& property) const {
    auto it = _textures.find(property);
    return it == _textures.end() ? Vector2(1.0f, 1.0f) : it->second.scale;
}

bool Material::HasProperty(const std::string& property) const {
    // A texture slot counts even when just its offset or scale was set, because those setters
    // create the slot.
    return _floats.count(property) > 0 || _colors.count(property) > 0 || _textures.count(property) > 0;
}

void Material::CopyPropertiesFrom(const Material& other) {
    for (const auto& [key, value] : other._floats) _floats[key] = value;
    for (const auto& [key, value] : other._colors) _colors[key] = value;
    // Copies the whole slot, so an offset or scale set here is replaced along with the texture.
    // Names missing from the other material keep their values.
    for (const auto& [key, value] : other._textures) _textures[key] = value;
}

}  // namespace engine
