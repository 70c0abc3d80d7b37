#pragma once
// Lowers a target's top edge by a share of the display height: with y 0.75 the edge ends a
// quarter of the height below its anchor.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace ZorvStudio {

class VerticalScaler : public engine::Behaviour {
public:
    engine::Vector2 scaleRatio{0.1f, 0.75f};
    engine::Ref<engine::RectTransform> targetTransform;

    void Start() override;
    // Writes the screen's height and width as an error line (a debugging aid).
    void Log();
};

}  // namespace ZorvStudio
