/*
 * Works out what a money bag is worth from a remote table row picked by building level, shows one
 * of two bag variants and pays out on a claim. Each opening reads the level again, which restores
 * the full amount, and SetFadeTimerText then lowers it according to fadeTimer. The shown value and
 * the note count are updated together there, and ThrowMoney pays from the note count.
 */
#include "game/rewards/offers/MoneyBag.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/carrying/money/CurrencyFloater.h"
#include "game/rewards/RewardTriggerUI.h"
#include "game/shell/menus/MenuManager.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/remote/RemoteConfigTables.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

namespace {

const ZorvStudio::RemoteConfigs::RemoteConfig& Configs() {
    return ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
}

void SetActive(const engine::Ref<engine::GameObject>& go, bool state) {
    if (engine::GameObject* g = go.Get()) g->SetActive(state);
}

}  // namespace

void MoneyBag::Init() {
    RewardItem::Init();
    for (MoneyObject& variant : moneyObjects) SetActive(variant.item, false);
    CheckLevel();
    // SetVariablesByLevel, reached through CheckLevel, switches the object off when the remote
    // table is empty. The bag is then closed without creating its resources.
    if (!gameObject()->activeSelf()) {
        SetActivity(false, false, false);
        return;
    }
    ToggleObjects(true);
    CreateResources();
    SetActivity(false, false, false);
}

void MoneyBag::GetRemoteConfigs() { showDuration = Configs().rwCameraShowDuration; }

// Level 3 is tested first, so it wins even if the level 2 building is still locked; a missing
// building counts as locked. Both buildings get Init on each call, at setup and at every opening,
// so their Init must bear repeated calls.
void MoneyBag::CheckLevel() {
    level = 1;
    Building* two = level2Building.Get();
    Building* three = level3Building.Get();
    if (two) two->Init();
    if (three) three->Init();
    if (three && three->IsUnlocked())
        level = 3;
    else if (two && two->IsUnlocked())
        level = 2;
    SetVariablesByLevel(level);
}

// Each value here builds on earlier ones, so the order matters. With amount 40 and value 10 the
// total is 400; if reducedAmount comes out as 250, _lossAmount is 150, the part that fades away
// while the bag waits.
void MoneyBag::SetVariablesByLevel(int i) {
    const auto& table = Configs().moneyBagData;
    // An empty table removes the bag and leaves its other fields as they were, while a table that
    // only lacks this level falls back to the built-in row below.
    if (table.empty()) {
        engine::Log::Warning(engine::StrCat("MoneyBag ", gameObject()->name(),
                                            ": remote money_bag_data is empty; the money bag is removed."));
        gameObject()->SetActive(false);
        return;
    }
    if (const auto* row = table.Find(i)) {
        _data = *row;
    } else {
        // The table's own rows stand in for a level the remote one lacks.
        const auto builtIn = ZorvStudio::RemoteConfigs::DefaultMoneyBagData();
        const auto* fallback = builtIn.Find(i);
        _data = fallback ? *fallback : ZorvStudio::RemoteConfigs::MoneyBagData{};
        // This runs at every opening, so the flag limits the warning to one per bag.
        if (!_warnedMissingLevel)
            engine::Log::Warning(engine::StrCat("MoneyBag ", gameObject()->name(),
                                                ": remote money_bag_data has no level ", i,
                                                "; the built-in row is used."));
        _warnedMissingLevel = true;
    }
    TrySetShowDelay(_data.showDelay);
    // A zero or negative amount becomes 40, which also keeps the division for density below from
    // dividing by zero.
    amount = _data.amount <= 0 ? 40 : _data.amount;
    value = _data.value;
    fadeDuration = _data.fadeDuration;
    reducedAmount = ReducedAmountFor(amount, value, _data.reducedValue);
    // The amount in force, so a bag whose amount was replaced shows and pays what it holds.
    _totalAmount = amount * value;
    if (RewardTriggerUI* ui = rewardTriggerUI.Get()) {
        ui->SetFadeObjectAndText(fadeObject.Get(), fadeText.Get());
        ui->SetFadeObject(true);
    }
    _lossAmount = _totalAmount - reducedAmount;
    density = spawnCompleteDuration / static_cast<float>(amount);
    _currentMoneyAmount = amount;
    _shownValue = _totalAmount;
    setFadeTimer = _data.reducedValue != 0;
    for (const auto& display : UIObjects) SetActive(display, false);
    // One index serves both UIObjects and moneyObjects, so the two lists must keep the same order:
    // old bag first, new bag second.
    _variant = _data.useOldBag ? 0 : 1;
    if (engine::Transform* zone = zoneTransform.Get())
        zone->SetLocalScale(_data.useOldBag ? defaultZoneScale : bagZoneScale);
    if (_variant < static_cast<int>(UIObjects.size())) SetActive(UIObjects[static_cast<size_t>(_variant)], true);
    MoneyObject* chosen = CurrentVariant();
    _moneyCount = chosen ? static_cast<int>(chosen->objects.size()) : 0;
    for (MoneyObject& variant : moneyObjects) SetActive(variant.item, false);
    if (chosen) SetActive(chosen->item, true);
    ticketAmount = _data.ticketAmount;
    UpdateButtonValues();
}

// Null before the first level is read, when _variant is -1, and when the list is too short. The
// pointer leads into moneyObjects, so it must not be kept across a change to that list.
MoneyBag::MoneyObject* MoneyBag::CurrentVariant() {
    if (_variant < 0 || _variant >= static_cast<int>(moneyObjects.size())) return nullptr;
    return &moneyObjects[static_cast<size_t>(_variant)];
}

void MoneyBag::ToggleObjects(bool state) {
    if (MoneyObject* variant = CurrentVariant())
        for (const auto& piece : variant->objects) SetActive(piece, state);
}

// CheckLevel may pick another variant, so the notes are switched on after it. It also resets the
// shown value to the full total, so the fade text is worked out last.
void MoneyBag::SetActiveStuff() {
    CheckLevel();
    ResourceRewarded::SetActiveStuff();
    ToggleObjects(true);
    SetFadeTimerText();
}

// Lowers the value in whole steps of reduceRatio. With a total of 800, a loss of 300, fadeDuration
// 30 and fadeTimer 12, x is 120; in steps of 50 that takes off 100, so 700 is shown. At a value of
// 20 per note this leaves 35 notes.
void MoneyBag::SetFadeTimerText() {
    int shown = _totalAmount;
    // Without a positive fade time there is nothing to spread the loss over: the full value.
    if (fadeDuration > 0 && reduceRatio != 0) {
        const double x =
            static_cast<double>(fadeTimer) / static_cast<double>(fadeDuration) * static_cast<double>(_lossAmount);
        const int a = static_cast<int>(x);
        shown = _totalAmount - (a / reduceRatio) * reduceRatio;
    }
    _shownValue = shown;
    _currentMoneyAmount = value != 0 ? shown / value : 0;
    if (engine::TextMeshProUGUI* text = fadeText.Get()) text->SetText(engine::StrCat("+", shown));
}

// The money flies from the first note of the current variant, or from the bag itself when there is
// none.
void MoneyBag::ThrowMoney() {
    const int payout = value * _currentMoneyAmount;
    engine::Vector3 from = transform()->position();
    if (MoneyObject* variant = CurrentVariant())
        if (!variant->objects.empty() && variant->objects.front())
            from = variant->objects.front()->transform()->position();
    auto* menus = MenuManager::Existing();
    ZorvStudio::ArcadeIdleSystem::CurrencyFloater* floater = menus ? menus->moneyFloater.Get() : nullptr;
    if (!floater) {
        engine::Log::Warning(engine::StrCat("MoneyBag ", gameObject()->name(), ": no money floater; ", payout,
                                            " money goes to the wallet without flying."));
        // With no floater to hand the payout to, the wallet is credited directly, so the claim is
        // still paid.
        ZorvStudio::ArcadeIdleSystem::IdleInventory::EarnMoney(payout);
        return;
    }
    floater->EarnCurrencyAtWorldPosition(from, payout, false,
                                         ZorvStudio::ArcadeIdleSystem::CurrencyFloater::SetHowMany(payout));
}

// The money is thrown before the close is scheduled, so its start position is read while the bag
// is still open. The close then waits for spawnCompleteDuration.
void MoneyBag::OnRewardComplete() {
    RewardItem::OnRewardComplete();
    ThrowMoney();
    if (auto* feedback = Managers::FeedbackManager::Instance()) feedback->GenerateHaptic(Managers::HapticType::Success);
    CloseWithDelay(spawnCompleteDuration);
    isReady = false;
}

}  // namespace Game::Scripts
