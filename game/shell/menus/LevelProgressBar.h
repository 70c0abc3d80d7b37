#pragma once
// The HUD's level bar: this level's and the next level's numbers, and a slider kept off its ends.
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace Game::Scripts {

class LevelProgressBar : public engine::MonoBehaviour {
public:
    static constexpr float kMin = 0.06f;
    static constexpr float kMax = 0.94f;

    engine::Ref<engine::TextMeshProUGUI> currentLevelIndexText, nextLevelIndexText;
    engine::Ref<engine::Slider> slider;

    void UpdateLevelIndex(int displayingLevelIndex);
    // The slider shows the value clamped to [0.06, 0.94].
    void UpdateProgressBar(float value);
};

}  // namespace Game::Scripts
