/*
 * Turns a value into an image's fill by dividing it by maxValue, and leaves things alone when no
 * image is set.
 */
#include "game/shell/ui/ImageFiller.h"

#include "engine/core/GameObject.h"

namespace Game::Scripts {

void ImageFiller::UpdateImageFill(float value) {
    if (engine::Image* filled = image.Get()) filled->SetFillAmount(value / maxValue);
}

// With maxValue 10, a value of 3 fills 0.7 here and 0.3 in UpdateImageFill.
void ImageFiller::UpdateImageFillReverted(float value) {
    if (engine::Image* filled = image.Get()) filled->SetFillAmount((maxValue - value) / maxValue);
}

void ImageFiller::DisableFiller() {
    gameObject()->SetActive(false);
    // The component is switched off as well, so activating the object again does not by itself
    // enable it.
    SetEnabled(false);
}

}  // namespace Game::Scripts
