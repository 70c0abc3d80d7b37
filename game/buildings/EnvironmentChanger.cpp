/*
 * Switches the scene between the Default and Halloween decor. The groups are copied once into a
 * table keyed by type, and SetRelatedAssets walks it all, turning one theme on and the rest off in
 * a single pass. InitButtonData applies the saved theme; a button press starts ChangeRoutine,
 * which applies the other theme after a delay, stores it and then raises onEnvironmentChanged.
 */
#include "game/buildings/EnvironmentChanger.h"

#include <algorithm>

#include "engine/routines/Waits.h"
#include "framework/ui/FadeScreen.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/saved/PersistManager.h"

namespace Game::Scripts {

namespace {

using Renderers = std::vector<engine::Ref<engine::Renderer>>;

void SetTexture(const Renderers& renderers, const engine::Texture& texture) {
    for (const auto& ref : renderers)
        if (engine::Renderer* r = ref.Get())
            if (engine::Material* m = r->material()) m->SetTexture(std::string(EnvironmentChanger::kMainTex), texture);
}

EnvironmentType Other(EnvironmentType type) {
    return type == EnvironmentType::Default ? EnvironmentType::Halloween : EnvironmentType::Default;
}

// Without a game manager the theme counts as Default.
EnvironmentType Current() {
    auto* game = Managers::GameManager::Instance();
    return game ? game->currentEnvironment : EnvironmentType::Default;
}

}  // namespace

void EnvironmentChanger::RegisterInstance() {
    Singleton::RegisterInstance();
    BuildTable();
}

void EnvironmentChanger::BuildTable() {
    // Called from each place that needs the table, so it does not matter which runs first.
    if (_tableBuilt) return;
    _tableBuilt = true;
    // The first group of a type wins and later duplicates are ignored. These are copies, so
    // changing environmentGroups afterwards has no effect.
    for (const EnvironmentGroup& group : environmentGroups) _environmentDic.try_emplace(group.type, group);
}

const EnvironmentGroup& EnvironmentChanger::GetEnvironmentGroup() {
    BuildTable();
    static const EnvironmentGroup kNone;
    auto it = _environmentDic.find(Current());
    return it == _environmentDic.end() ? kNone : it->second;
}

void EnvironmentChanger::UpdateGround() {
    const EnvironmentGroup& group = GetEnvironmentGroup();
    for (const auto& ref : backgroundRenderers)
        if (engine::Renderer* r = ref.Get()) r->sharedMaterial = group.backgroundMaterial;
}

void EnvironmentChanger::InitButtonData() {
    if (engine::Button* b = button.Get()) b->onClick.Attach(this, &EnvironmentChanger::OnButtonClicked);
    auto* prefs = Managers::PersistManager::Instance();
    // The theme comes from the saved preferences, while the toggle starts from the game manager's
    // value; the two must agree for the first press to switch to the other theme.
    SetRelatedAssets(prefs ? prefs->environmentType() : EnvironmentType::Default);
}

void EnvironmentChanger::TryToggleEnvironment() {
    if (_changeLock) return;
    StartCoroutine(ChangeRoutine(Other(Current())));
}

engine::Routine EnvironmentChanger::ChangeRoutine(EnvironmentType next) {
    // Only the return to Default is covered by a screen fade.
    if (next == EnvironmentType::Default)
        if (auto* fade = ZorvStudio::FadeScreen::Instance()) fade->Blink(delay, false);
    // Held through the delay, so presses made meanwhile are dropped.
    _changeLock = true;
    co_await engine::WaitForSeconds(delay);
    SetRelatedAssets(next);
    if (auto* game = Managers::GameManager::Instance()) game->currentEnvironment = next;
    if (auto* prefs = Managers::PersistManager::Instance()) prefs->SetEnvironmentType(next);
    _changeLock = false;
    // Raised last, so listeners already see the new theme in the game manager and isChanging as
    // false.
    onEnvironmentChanged.Raise();
}

void EnvironmentChanger::SetRelatedAssets(EnvironmentType envType) {
    BuildTable();
    // The walk follows the order of the type values, so an object listed in two groups ends in the
    // state set by the later one.
    for (const auto& [type, group] : _environmentDic) {
        const bool on = type == envType;
        for (const auto& ref : group.openObjects)
            if (engine::GameObject* go = ref.Get()) go->SetActive(on);
        for (const auto& ref : group.openRenderers)
            if (engine::Renderer* r = ref.Get()) r->enabled = on;
        if (on) {
            for (const auto& ref : backgroundRenderers)
                if (engine::Renderer* r = ref.Get()) r->sharedMaterial = group.backgroundMaterial;
            SetTexture(wall1Renderers, group.wall1);
            SetTexture(wall2Renderers, group.wall2);
            SetTexture(wall3Renderers, group.wall3);
            SetTexture(wall4Renderers, group.wall4);
            SetTexture(tableRenderers, group.table);
            SetTexture(doorRenderers, group.door);
        } else if (engine::Image* image = buttonImage.Get()) {
            // The button shows the theme it would switch to.
            image->SetSprite(group.sprite);
        }
    }
}

void EnvironmentChanger::SendEvent(const std::string& str, Managers::EventOutcome outcome, std::optional<int> level) {
    auto* analytics = Managers::AnalyticsManager::Instance();
    if (!analytics) return;
    // Without a game manager the event is reported for the Factory room.
    analytics->SendEvent(Managers::GameManager::Instance() ? Managers::GameManager::Instance()->currentRoom
                                                           : Managers::RoomType::Factory,
                         str + "_button", "offer", ZorvStudio::ArcadeIdleSystem::CostType::Other, level, outcome);
}

// Drops dead links from the wall, table and door lists; backgroundRenderers is left as it is.
void EnvironmentChanger::RemoveNullItems() {
    for (Renderers* list :
         {&wall1Renderers, &wall2Renderers, &wall3Renderers, &wall4Renderers, &tableRenderers, &doorRenderers}) {
        list->erase(std::remove_if(list->begin(), list->end(), [](const auto& r) { return !r.Get(); }), list->end());
    }
}

}  // namespace Game::Scripts
