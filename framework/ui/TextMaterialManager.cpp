/*
 * Walks the texts below a root, gives them changers where needed and applies the font matches.
 * Set-up and the null check share one walk, so both visit texts in the same order, and the check
 * can follow the set-up to list texts whose matches supplied no material.
 */
#include "framework/ui/TextMaterialManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "framework/ui/TextMaterialChanger.h"

namespace ZorvStudio {

std::vector<engine::TextMeshProUGUI*> TextMaterialManager::TextsBelow(engine::Transform& root) {
    std::vector<engine::TextMeshProUGUI*> out;
    // Children are pushed in reverse so that the first one is popped first: with A1 under A and B
    // beside A, the order is A, A1, B.
    std::vector<engine::Transform*> stack(root.children().rbegin(), root.children().rend());
    while (!stack.empty()) {
        engine::Transform* t = stack.back();
        stack.pop_back();
        for (auto* text : t->gameObject()->GetComponents<engine::TextMeshProUGUI>()) out.push_back(text);
        stack.insert(stack.end(), t->children().rbegin(), t->children().rend());
    }
    return out;
}

void TextMaterialManager::SetUpTexts(engine::Transform& root, const std::vector<MaterialMatch>& matches,
                                     const std::vector<engine::FontAsset>& mainFonts,
                                     std::vector<engine::Ref<engine::TextMeshProUGUI>>* found) {
    // Clearing first keeps a repeated run from listing the same texts twice.
    if (found) found->clear();
    for (engine::TextMeshProUGUI* text : TextsBelow(root)) {
        if (found) found->emplace_back(text);
        auto* changer = text->GetComponent<TextMaterialChanger>();
        bool mainFont = std::find(mainFonts.begin(), mainFonts.end(), text->font()) != mainFonts.end();
        // This tests the font before any swap. A text in a main font gets no new changer, but one
        // it already has can still receive a material below.
        if (!changer && !mainFont) changer = text->gameObject()->AddComponent<TextMaterialChanger>();
        for (const MaterialMatch& match : matches) {
            if (!(match.currentFont == text->font())) continue;
            text->SetFont(match.targetFont);
            if (changer) changer->targetMaterial = match.material;
            // Stopping at the first match keeps swaps from chaining: with entries A to B and B to
            // C, a text in A ends in B.
            break;
        }
    }
}

void TextMaterialManager::AddComponents() {
    if (targetTransform) SetUpTexts(*targetTransform, materialMatches, mainFonts, &texts);
}

std::vector<engine::TextMeshProUGUI*> TextMaterialManager::CheckNullReferences() const {
    std::vector<engine::TextMeshProUGUI*> missing;
    if (!targetTransform) return missing;
    for (engine::TextMeshProUGUI* text : TextsBelow(*targetTransform)) {
        auto* changer = text->GetComponent<TextMaterialChanger>();
        if (changer && !changer->targetMaterial) missing.push_back(text);
    }
    return missing;
}

}  // namespace ZorvStudio
