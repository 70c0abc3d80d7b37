/*
 * Insets the target's top edge once, at start; a later change of resolution is not followed.
 */
#include "framework/ui/VerticalScaler.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/Screen.h"

namespace ZorvStudio {

void VerticalScaler::Start() {
    if (!targetTransform) return;
    float height = static_cast<float>(engine::Screen::currentResolution().height);
    // With y 0.75 and a height of 2000 the offset becomes -500.
    targetTransform->SetOffsetMax({0.0f, -(1.0f - scaleRatio.y) * height});
}

void VerticalScaler::Log() {
    engine::Log::Error(engine::StrCat(engine::Screen::height(), "-", engine::Screen::width()));
}

}  // namespace ZorvStudio
