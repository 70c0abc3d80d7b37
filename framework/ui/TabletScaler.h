#pragma once
// On a tablet, moves, scales and pads an interface element to the tablet layout at creation.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace ZorvStudio {

class TabletScaler : public engine::Behaviour {
public:
    bool changePos = true;
    engine::Vector3 tabletPos;
    bool changeScale = true;
    engine::Vector3 tabletScale = engine::Vector3::one;
    bool changePadding = false;
    int newPadding = 0;
    engine::Ref<engine::VerticalLayoutGroup> verticalLayoutGroup;

    void Awake() override;
    // The current device, by its screen and density.
    static bool IsTablet();
};

}  // namespace ZorvStudio
