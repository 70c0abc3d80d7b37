#pragma once
// Fills an image as a share of a maximum; its operations are bound in the scenes.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace Game::Scripts {

class ImageFiller : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    float maxValue = 1.0f;

    void GetMaxValue(float value) { maxValue = value; }
    // Fill value / maxValue.
    void UpdateImageFill(float value);
    // Fill (maxValue - value) / maxValue.
    void UpdateImageFillReverted(float value);
    void DisableFiller();
};

}  // namespace Game::Scripts
