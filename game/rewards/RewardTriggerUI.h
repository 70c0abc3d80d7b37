#pragma once
// An offer's world-space interface: its canvases and the countdown shown while it waits.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace Game::Scripts {

class RewardTriggerUI : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Canvas>> canvases;
    engine::Ref<engine::GameObject> fadeObject;
    engine::Ref<engine::TextMeshProUGUI> fadeText;

    void SetCanvas(bool state);
    void SetFadeObject(bool state);
    void SetCurrentFadeObject(bool state);
    void SetFadeText(const std::string& text);
    void SetFadeObjectAndText(engine::GameObject* object, engine::TextMeshProUGUI* text);
};

}  // namespace Game::Scripts
