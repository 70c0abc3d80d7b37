/*
 * Reads and merges a material's two property maps, floats and colours, which are separate, so one
 * name can hold a value in both.
 */
#include "engine/core/Material.h"

namespace engine {

// Uses find, not operator[], so reading an unset name does not create it and make HasProperty
// true.
float Material::GetFloat(const std::string& property) const {
    auto it = _floats.find(property);
    return it == _floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& property) const {
    auto it = _colors.find(property);
    return it == _colors.end() ? Color::clear : it->second;
}

bool Material::HasProperty(const std::string& property) const {
    return _floats.count(property) > 0 || _colors.count(property) > 0;
}

void Material::CopyPropertiesFrom(const Material& other) {
    for (const auto& [key, value] : other._floats) _floats[key] = value;
    for (const auto& [key, value] : other._colors) _colors[key] = value;
}

}  // namespace engine
