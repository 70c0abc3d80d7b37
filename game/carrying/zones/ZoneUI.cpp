/*
 * Writes a zone's values to its widgets, each of which is optional: a reference that is not set is
 * skipped.
 */
#include "game/carrying/zones/ZoneUI.h"

#include "engine/ui/UiTweens.h"

namespace ZorvStudio::ArcadeIdleSystem {

namespace {

void SetText(const engine::Ref<engine::TextMeshProUGUI>& field, const std::string& text) {
    if (engine::TextMeshProUGUI* t = field.Get()) t->SetText(text);
}

}  // namespace

// A duration of 0 sets the fill at once, enables the background only above 0 and returns an empty
// tween; any other duration returns the fill tween and leaves the background alone. The progress
// is passed on unclamped, so a zone's 1.2 on the filling step arrives as it is.
engine::Tween ZoneUI::ChangeProgressBar(float progress, float duration) {
    engine::Image* bar = fillBarImage.Get();
    if (!bar) return {};
    if (duration != 0.0f) return engine::DOFillAmount(*bar, progress, duration);
    bar->SetFillAmount(progress);
    if (engine::Image* background = backgroundImage.Get()) background->SetEnabled(progress > 0.0f);
    return {};
}

void ZoneUI::SetIcon(const engine::Sprite& sprite) {
    // An empty sprite keeps the icon that is already there.
    if (!sprite) return;
    if (engine::Image* icon = iconImage.Get()) icon->SetSprite(sprite);
}

void ZoneUI::SetCostText(const std::string& text) { SetText(costText, text); }
void ZoneUI::SetRewardText(const std::string& text) { SetText(rewardText, text); }
void ZoneUI::SetUpgradeText(const std::string& text) { SetText(upgradeText, text); }

void ZoneUI::SetLockImageActive(bool state) {
    if (engine::Image* image = lockImage.Get()) image->gameObject()->SetActive(state);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
