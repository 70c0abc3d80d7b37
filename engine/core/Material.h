#pragma once
// Named shader values, set by name ("_FaceColor", "_OutlineWidth", ...). Held through shared
// pointers: texts, interface graphics and renderers share one unless they ask for their own copy.
#include <map>
#include <string>

#include "engine/core/Color.h"

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    void SetFloat(const std::string& property, float value) { _floats[property] = value; }
    void SetColor(const std::string& property, Color value) { _colors[property] = value; }
    // A property never set reads 0, or a clear colour.
    float GetFloat(const std::string& property) const;
    Color GetColor(const std::string& property) const;
    bool HasProperty(const std::string& property) const;
    // Takes every value of `other` (also those this one lacks); keeps the name.
    void CopyPropertiesFrom(const Material& other);

    const std::map<std::string, float>& floats() const { return _floats; }
    const std::map<std::string, Color>& colors() const { return _colors; }

private:
    std::string _name;
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
};

}  // namespace engine
