#pragma once
// The tutorial's HUD panel; its listener is the interface hub.
#include "engine/core/WeakInterface.h"
#include "framework/ui/Panel.h"

namespace ZorvStudio {

class ITutorialPanel {
public:
    virtual ~ITutorialPanel() = default;
};

class TutorialPanel : public Panel {
public:
    engine::WeakInterface<ITutorialPanel> listener;
};

}  // namespace ZorvStudio
