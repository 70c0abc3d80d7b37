/*
 * Manages which material the text draws with, shared or its own copy, and sets its alpha.
 */
#include "engine/ui/TextMeshProUGUI.h"

namespace engine {

void TextMeshProUGUI::SetAlpha(float alpha) {
    Color c = color();
    c.a = alpha;
    SetColor(c);
}

void TextMeshProUGUI::SetFont(FontAsset font) {
    _font = std::move(font);
    // A font without a material leaves the present one in use.
    if (_font.material) SetFontSharedMaterial(_font.material);
}

void TextMeshProUGUI::SetFontSharedMaterial(std::shared_ptr<Material> material) {
    _material = std::move(material);
    // Drops any own copy, so the next fontMaterial() call copies the new material and earlier
    // edits are lost.
    _ownMaterial = false;
}

Material* TextMeshProUGUI::fontMaterial() {
    if (!_ownMaterial) {
        auto own = _material ? std::make_shared<Material>(*_material) : std::make_shared<Material>();
        own->SetName((_material ? _material->name() : _font.name) + " (Instance)");
        _material = std::move(own);
        _ownMaterial = true;
    }
    return _material.get();
}

}  // namespace engine
