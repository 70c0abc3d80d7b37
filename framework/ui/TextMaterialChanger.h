#pragma once
// Gives a text of a secondary font the face, outline and shadow look of a designer material, in
// the text's own material copy (its font and shared material stay).
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/rendering/Material.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace ZorvStudio {

class TextMaterialChanger : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> targetMaterial;

    void Awake() override;
    void ChangeMaterialValues(const engine::Material* material);
    // The same on any text (content code may call it without the component).
    static void CopyLook(engine::TextMeshProUGUI& text, const engine::Material& material);
};

}  // namespace ZorvStudio
