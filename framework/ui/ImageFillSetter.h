#pragma once
// Each frame: the variable's place between min and max as an image's fill.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "framework/core/events/FloatReference.h"

namespace ZorvStudio {

class ImageFillSetter : public engine::Behaviour {
public:
    FloatReference variable;
    FloatReference min;
    FloatReference max;
    engine::Ref<engine::Image> image;

    void Update() override;
};

}  // namespace ZorvStudio
