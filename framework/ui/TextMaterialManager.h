#pragma once
// Sets up the secondary-font look below a root: every text not in a main font gets a
// TextMaterialChanger, and the first matching entry swaps its font and picks its material.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/rendering/Material.h"
#include "engine/ui/FontAsset.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace ZorvStudio {

struct MaterialMatch {
    engine::FontAsset currentFont;
    engine::FontAsset targetFont;
    std::shared_ptr<engine::Material> material;
};

class TextMaterialManager : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> targetTransform;
    std::vector<engine::Ref<engine::TextMeshProUGUI>> texts;
    std::vector<MaterialMatch> materialMatches;
    std::vector<engine::FontAsset> mainFonts;

    void AddComponents();
    // The texts below targetTransform whose changer lacks a material; changes nothing.
    std::vector<engine::TextMeshProUGUI*> CheckNullReferences() const;
    // The set-up itself, for content code that builds texts at run time.
    static void SetUpTexts(engine::Transform& root, const std::vector<MaterialMatch>& matches,
                           const std::vector<engine::FontAsset>& mainFonts,
                           std::vector<engine::Ref<engine::TextMeshProUGUI>>* found = nullptr);
    // Every text below root (not root itself), depth first.
    static std::vector<engine::TextMeshProUGUI*> TextsBelow(engine::Transform& root);
};

}  // namespace ZorvStudio
