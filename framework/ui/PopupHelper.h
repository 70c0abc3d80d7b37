#pragma once
// Raises onStart once when it starts (start-up wiring in the scenes).
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace ZorvStudio {

class Popup;

class PopupHelper : public engine::Behaviour {
public:
    std::vector<engine::Ref<Popup>> popups;
    engine::Event<> onStart;

    void Start() override { onStart.Raise(); }
    void Load() {}
};

}  // namespace ZorvStudio
