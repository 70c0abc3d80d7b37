#pragma once
// Distance-field text on a canvas: its string and style. Not rasterised here; the window draws it.
// The material is shared (usually the font's) until fontMaterial() is asked for: from then on the
// text has its own copy, so its face and outline values change this text only.
#include <memory>
#include <string>

#include "engine/core/rendering/Material.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignmentOptions { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class TextMeshProUGUI : public Graphic {
public:
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    float fontSize() const { return _fontSize; }
    void SetFontSize(float size) { _fontSize = size; }
    TextAlignmentOptions alignment() const { return _alignment; }
    void SetAlignment(TextAlignmentOptions alignment) { _alignment = alignment; }
    float alpha() const { return color().a; }
    void SetAlpha(float alpha);

    const FontAsset& font() const { return _font; }
    // Also takes the font's material as the shared one.
    void SetFont(FontAsset font);
    const std::shared_ptr<Material>& fontSharedMaterial() const { return _material; }
    void SetFontSharedMaterial(std::shared_ptr<Material> material);
    // This text's own copy of its material, made on first use.
    Material* fontMaterial();
    bool hasOwnMaterial() const { return _ownMaterial; }

private:
    std::string _text;
    float _fontSize = 36.0f;
    TextAlignmentOptions _alignment = TextAlignmentOptions::TopLeft;
    FontAsset _font;
    std::shared_ptr<Material> _material;
    bool _ownMaterial = false;
};

}  // namespace engine
