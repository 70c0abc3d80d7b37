#pragma once
// The display parts that drop and wait zones drive.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace ZorvStudio::ArcadeIdleSystem {

struct ZoneUI {
    engine::Ref<engine::GameObject> currencyContainer;
    engine::Ref<engine::GameObject> rewardContainer;
    engine::Ref<engine::Image> fillBarImage;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> lockImage;
    engine::Ref<engine::TextMeshProUGUI> costText;
    engine::Ref<engine::TextMeshProUGUI> rewardText;
    engine::Ref<engine::TextMeshProUGUI> upgradeText;
    engine::Ref<engine::Image> backgroundImage;  // optional

    // A tween of the fill for a duration; at once (no tween) for 0, the background shown while filled.
    engine::Tween ChangeProgressBar(float progress, float duration);
    void SetIcon(const engine::Sprite& sprite);
    void SetCostText(const std::string& text);
    void SetRewardText(const std::string& text);
    void SetUpgradeText(const std::string& text);
    void SetLockImageActive(bool state);
};

}  // namespace ZorvStudio::ArcadeIdleSystem
