#pragma once
// Named shader values, set by name ("_FaceColor", "_OutlineWidth", ...). Held through shared
// pointers: texts, interface graphics and renderers share one unless they ask for their own copy.
#include <map>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/rendering/Texture.h"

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
    // Textures with their placement (offset, and scale 1 until set), by property name.
    void SetTexture(const std::string& property, Texture texture) { _textures[property].texture = std::move(texture); }
    void SetTextureOffset(const std::string& property, Vector2 offset) { _textures[property].offset = offset; }
    void SetTextureScale(const std::string& property, Vector2 scale) { _textures[property].scale = scale; }
    // A texture never set reads as none, offset 0 and scale 1.
    Texture GetTexture(const std::string& property) const;
    Vector2 GetTextureOffset(const std::string& property) const;
    Vector2 GetTextureScale(const std::string& property) const;
    // The "_MainTex" texture.
    static constexpr const char* kMainTex = "_MainTex";
    Vector2 mainTextureOffset() const { return GetTextureOffset(kMainTex); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTex, offset); }
    bool HasProperty(const std::string& property) const;
    // Takes every value of `other` (also those this one lacks); keeps the name.
    void CopyPropertiesFrom(const Material& other);

    const std::map<std::string, float>& floats() const { return _floats; }
    const std::map<std::string, Color>& colors() const { return _colors; }

    struct TextureSlot {
        Texture texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
        bool operator==(const TextureSlot&) const = default;
    };
    const std::map<std::string, TextureSlot>& textures() const { return _textures; }

private:
    std::string _name;
    std::map<std::string, float> _floats;
    std::map<std::string, Color> _colors;
    std::map<std::string, TextureSlot> _textures;
};

}  // namespace engine
