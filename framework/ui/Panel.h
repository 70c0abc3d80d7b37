#pragma once
// Base of the HUD-level menu panels, which are simply shown and hidden. Overrides call the base first.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"

namespace ZorvStudio {

class Panel : public engine::MonoBehaviour {
public:
    // Filled at start: the panel on the parent object and those on the direct children, in order.
    engine::Ref<Panel> parent;
    std::vector<engine::Ref<Panel>> children;

    void Start() override;
    virtual void Display();
    virtual void Hide();
};

}  // namespace ZorvStudio
