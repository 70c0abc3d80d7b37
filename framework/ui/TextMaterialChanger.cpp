/*
 * Copies a fixed set of colours and numbers from a source material into a text's own material, one
 * property at a time. Awake does it with targetMaterial, and other code can pass a different
 * material or call the static copy directly.
 */
#include "framework/ui/TextMaterialChanger.h"

#include "engine/core/GameObject.h"

namespace ZorvStudio {

namespace {
// Properties missing from these two lists are not copied; colours and floats stay apart because
// they need different setters.
const char* const kColors[] = {"_FaceColor", "_OutlineColor", "_UnderlayColor"};
const char* const kNumbers[] = {"_FaceDilate",      "_OutlineWidth",   "_OutlineSoftness", "_UnderlayOffsetX",
                                "_UnderlayOffsetY", "_UnderlayDilate", "_UnderlaySoftness"};
}  // namespace

void TextMaterialChanger::Awake() { ChangeMaterialValues(targetMaterial.get()); }

void TextMaterialChanger::ChangeMaterialValues(const engine::Material* material) {
    if (!material) return;
    if (auto* text = GetComponent<engine::TextMeshProUGUI>()) CopyLook(*text, *material);
}

void TextMaterialChanger::CopyLook(engine::TextMeshProUGUI& text, const engine::Material& material) {
    engine::Material* own = text.fontMaterial();
    if (!own) return;
    for (const char* name : kColors) own->SetColor(name, material.GetColor(name));
    for (const char* name : kNumbers) own->SetFloat(name, material.GetFloat(name));
}

}  // namespace ZorvStudio
