/*
 * Swaps a set of button images by group index and sets the button's text, skipping references that
 * are not set.
 */
#include "framework/ui/ButtonChanger.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace ZorvStudio {

void ButtonChanger::SetImageIndex(int i) {
    // Checked before the cast to size_t, which would turn a negative index into a huge one; a bad
    // index changes no image.
    if (i < 0 || i >= static_cast<int>(buttonGroups.size())) {
        engine::Log::Error(engine::StrCat("ButtonChanger.SetImageIndex(", i, ") has no such sprite group; pass 0 to ",
                                          static_cast<int>(buttonGroups.size()) - 1, "."));
        return;
    }
    const auto& sprites = buttonGroups[static_cast<size_t>(i)].sprites;
    for (size_t k = 0; k < images.size() && k < sprites.size(); ++k)
        if (images[k]) images[k]->SetSprite(sprites[k]);
}

void ButtonChanger::SetText(const std::string& value) {
    if (text) text->SetText(value);
}

}  // namespace ZorvStudio
