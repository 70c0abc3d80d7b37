/*
 * Runs the shake offer from countdown to payout. When the timer finishes, the opener is enabled;
 * OpenShakePanel then deals cards and listens for a shake. Tapping a card plays a rewarded
 * advertisement, and an earned answer fills the claim panel and closes this screen. The reward is
 * paid only when the claim panel calls OnClaimPanelButtonClicked, which also restarts the
 * countdown. The group drawn for a room stays in _createdGroups until that claim, so leaving or
 * shaking again deals from the same group.
 */
#include "game/rewards/claims/ShakeRewardController.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/input/Input.h"
#include "engine/storage/SaveSystem.h"
#include "game/rewards/claims/ClaimPanel.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/catalogue/CostType.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

using ZorvStudio::RemoteConfigs::RewardType;

namespace {

// Factory stands in while there is no game manager, so callers always get a usable room.
Managers::RoomType CurrentRoom() {
    Managers::GameManager* game = Managers::GameManager::Existing();
    return game ? game->currentRoom : Managers::RoomType::Factory;
}

bool IsVehicleKind(RewardType type) {
    return type == RewardType::Hoverboard || type == RewardType::Thor || type == RewardType::Boots ||
           type == RewardType::Vehicle;
}

}  // namespace

// ---- start and countdown

void ShakeRewardController::Start() {
    if (ShakeRewardButton* opener = shakeRewardButton.Get())
        if (opener->timeText) opener->timeText->SetText("");
    const auto& configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
    showDelay = configs.rwShakeRewardShowDelay;
    // Loaded before ReplaceVehicleKinds, which rewrites the entries of this member and not the
    // shared configuration.
    _remoteDictionary = configs.shakeRewardDictionary;
    ReplaceVehicleKinds();
    for (auto& card : shakeRewards)
        if (card) card->Init(this);
    StartCountdown();
    _currentRoomType = CurrentRoom();
}

void ShakeRewardController::OnEnable() {
    if (ZorvStudio::TimerElement* timer = timerElement.Get()) {
        timer->myOnTimerUpdate.Attach(this, &ShakeRewardController::OnTimerUpdate);
        timer->myOnTimerFinished.Attach(this, &ShakeRewardController::OnTimerFinished);
    }
}

// Mirrors OnEnable, so a disabled screen gets no timer calls, and also drops the shake listener if
// the screen was still open.
void ShakeRewardController::OnDisable() {
    if (ZorvStudio::TimerElement* timer = timerElement.Get()) {
        timer->myOnTimerUpdate.Detach(this, &ShakeRewardController::OnTimerUpdate);
        timer->myOnTimerFinished.Detach(this, &ShakeRewardController::OnTimerFinished);
    }
    ListenForShake(false);
}

void ShakeRewardController::ReplaceVehicleKinds() {
    // FillCards calls this on each deal; the flag keeps the walk through all rooms to a single
    // run.
    if (_isReplaced) return;
    _isReplaced = true;
    // The vehicle offer is withdrawn in this game: its cards give a super worker for as long.
    for (auto& [room, groups] : _remoteDictionary)
        for (ShakeRewardGroup& group : groups)
            for (auto& set : group.container)
                for (ShakeRewardObject& card : set)
                    if (IsVehicleKind(card.rewardType)) card.rewardType = RewardType::SuperWorker;
    engine::Log::Info("Shake reward dictionary updated.");
}

// An opener may arrive at any point of the countdown, so it is brought to the current state:
// "GET!" when ready, otherwise disabled with an empty text until the next timer update.
void ShakeRewardController::SetShakeRewardButton(ShakeRewardButton* opener) {
    shakeRewardButton = opener;
    if (!opener) return;
    if (_isReady) {
        ShowReady();
        return;
    }
    if (opener->openerButton) opener->openerButton->SetInteractable(false);
    opener->SetColor(true);
    if (opener->timeText) opener->timeText->SetText("");
}

void ShakeRewardController::StartCountdown() {
    // Cleared before anything else, so an opener set during the countdown is shown as disabled.
    _isReady = false;
    if (ZorvStudio::TimerElement* timer = timerElement.Get()) timer->StartTimer(static_cast<float>(showDelay));
    if (ShakeRewardButton* opener = shakeRewardButton.Get()) {
        if (opener->openerButton) opener->openerButton->SetInteractable(false);
        opener->SetColor(true);
    }
}

void ShakeRewardController::OnTimerUpdate() {
    ShakeRewardButton* opener = shakeRewardButton.Get();
    ZorvStudio::TimerElement* timer = timerElement.Get();
    if (opener && opener->timeText && timer) opener->timeText->SetText(timer->GetCountdownAsTimeFormat());
    // Repeated on every update because ShowReady hides the clock and StartCountdown does not bring
    // it back.
    if (clockObject) clockObject->SetActive(true);
}

void ShakeRewardController::OnTimerFinished() {
    // Remembered as well as shown, because an opener attached later reads this flag.
    _isReady = true;
    ShowReady();
    SendEvent(Managers::EventOutcome::Show);
}

void ShakeRewardController::ShowReady() {
    if (ShakeRewardButton* opener = shakeRewardButton.Get()) {
        if (opener->timeText) opener->timeText->SetText("GET!");
        opener->SetColor(false);
        if (opener->openerButton) opener->openerButton->SetInteractable(true);
    }
    if (clockObject) clockObject->SetActive(false);
}

// ---- the screen

void ShakeRewardController::OpenShakePanel() {
    Success();
    // Clears the animator flag left on by the previous shake, so the next one can set it again.
    if (ShakePanelController* screen = shakePanelController.Get()) screen->SetShaking(false);
    if (panelFader) panelFader->SetFade(false, false);
    if (ShakePanelController* screen = shakePanelController.Get()) screen->SetAnimatorActive(true);
    ListenForShake(true);
    FillCards();
}

void ShakeRewardController::ClosePanel() {
    // Undoes OpenShakePanel, for both an exit and an earned card. The dealt group is kept, so
    // nothing is lost by leaving.
    if (panelFader) panelFader->SetFade(true, true);
    if (ShakePanelController* screen = shakePanelController.Get()) screen->SetAnimatorActive(false);
    ListenForShake(false);
}

void ShakeRewardController::OnExitButtonTapped() {
    SendEvent(Managers::EventOutcome::Skip);
    ClosePanel();
}

void ShakeRewardController::OnShakeAgainTapped() {
    if (ShakePanelController* screen = shakePanelController.Get()) screen->CloseGroups();
    StartCoroutine(ShakeAgain());
}

// The pause comes between CloseGroups and the reopening, which reshuffles the kept group and
// listens for a new shake.
engine::Routine ShakeRewardController::ShakeAgain() {
    co_await engine::WaitForSeconds(kShakeAgainDelay);
    OpenShakePanel();
}

void ShakeRewardController::OnShakeAnimationFinished() { Success(); }

void ShakeRewardController::ListenForShake(bool state) {
    // Keeps one attachment at most and makes repeated calls harmless, such as OnDisable after
    // ClosePanel.
    if (state == _listening) return;
    _listening = state;
    if (state)
        onShakeUpdate.Attach(this, &ShakeRewardController::OnShake);
    else
        onShakeUpdate.Detach(this, &ShakeRewardController::OnShake);
}

void ShakeRewardController::OnShake() {
    // Compares squared lengths, which avoids a square root, so shakeThreshold is a squared value
    // too: 4 means an acceleration of length 2.
    if (engine::Input::acceleration().sqrMagnitude() < shakeThreshold) return;
    if (ShakePanelController* screen = shakePanelController.Get()) screen->SetShaking(true);
    // One shake is enough; without this, each further strong reading would trigger the haptic
    // again until the screen closes.
    ListenForShake(false);
    Success();
}

// ---- cards and groups

void ShakeRewardController::FillCards() {
    ReplaceVehicleKinds();
    const RoomType rt = CurrentRoom();
    _currentRoomType = rt;
    // Every card is hidden first, so those beyond the set, or refused by SetValues, do not show an
    // earlier deal.
    for (auto& card : shakeRewards)
        if (card) card->SetActiveObject(false);
    // An unclaimed group is reused, so reopening the screen neither draws again nor advances the
    // saved counter.
    auto created = std::find_if(_createdGroups.begin(), _createdGroups.end(),
                                [rt](const CreatedGroup& g) { return g.roomType == rt; });
    if (created == _createdGroups.end()) {
        std::optional<ShakeRewardGroup> drawn = GetRandomGroup(rt);
        if (!drawn) {
            // The error is logged once per room, though every opening tries the draw again.
            if (std::find(_roomsToldEmpty.begin(), _roomsToldEmpty.end(), rt) == _roomsToldEmpty.end()) {
                _roomsToldEmpty.push_back(rt);
                engine::Log::Error(engine::StrCat("ShakeRewardController: the room ", CounterKey(rt),
                                                  " has no shake group to draw; no cards are dealt."));
            }
            return;
        }
        _createdGroups.push_back({rt, std::move(*drawn)});
        // Looked up after the push, since growing the vector can invalidate the old iterator.
        created = _createdGroups.end() - 1;
    }
    auto& sets = created->group.container;
    if (sets.empty()) return;
    // A reference, so the shuffle below reorders the stored group itself. The set is picked anew
    // on each deal.
    auto& set = sets[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(sets.size())))];
    const int n = static_cast<int>(set.size());
    // Each place swaps with itself or a later one, which gives every order the same chance. With
    // three rewards, place 0 draws from 0 to 2, place 1 from 1 to 2, and the last keeps what is
    // left.
    for (int i = 0; i + 1 < n; ++i)
        std::swap(set[static_cast<size_t>(i)], set[static_cast<size_t>(engine::Random::Range(i, n))]);
    if (set.size() > shakeRewards.size() && !_toldExtraCards) {
        _toldExtraCards = true;
        engine::Log::Warning(engine::StrCat("ShakeRewardController: a card set of ", set.size(), " rewards meets ",
                                            shakeRewards.size(), " cards; the extra rewards are not dealt."));
    }
    // Stops at the shorter list: five rewards on three cards deal the first three after the
    // shuffle, so the ones left out vary.
    for (size_t i = 0; i < set.size() && i < shakeRewards.size(); ++i) {
        ShakeReward* card = shakeRewards[i].Get();
        if (card && card->SetValues(set[i], false)) card->OnReady();
    }
}

// Names the saved counter of a room. Changing a name here would orphan the stored value and start
// that room's sequence over.
std::string ShakeRewardController::CounterKey(RoomType rt) {
    const char* name = "Factory";
    switch (rt) {
        case RoomType::Factory:
            name = "Factory";
            break;
        case RoomType::Cafe:
            name = "Cafe";
            break;
        case RoomType::DFactory:
            name = "DFactory";
            break;
        case RoomType::DCafe:
            name = "DCafe";
            break;
    }
    return engine::StrCat(name, ShakeKey);
}

// Serves a room's groups in listed order first, one per draw, with the position kept in the save
// store. Once each has been served, groups are drawn at random by ratio. Nothing is returned for a
// room without groups or without a positive ratio at that stage.
std::optional<ShakeRewardController::ShakeRewardGroup> ShakeRewardController::GetRandomGroup(RoomType rt) {
    const std::vector<ShakeRewardGroup>* groups = _remoteDictionary.Find(rt);
    if (!groups || groups->empty()) return std::nullopt;
    engine::SaveStore& store = engine::SaveSystem::Store();
    const std::string key = CounterKey(rt);
    const int seen = store.Load<int>(key, 0);
    if (seen >= 0 && seen < static_cast<int>(groups->size())) {
        store.Save<int>(key, seen + 1);
        return (*groups)[static_cast<size_t>(seen)];
    }
    int total = 0;
    // Negative ratios count as zero here and in the loop below; both must agree, or the running
    // sum would not reach the total.
    for (const ShakeRewardGroup& g : *groups) total += std::max(0, g.ratio);
    if (total <= 0) return std::nullopt;
    const int r = engine::Random::Range(0, total);
    int running = 0;
    for (const ShakeRewardGroup& g : *groups) {
        running += std::max(0, g.ratio);
        // With ratios 1 and 3 the total is 4: r = 0 takes the first group, and 1 to 3 take the
        // second. A group of ratio 0 adds nothing and is never picked here.
        if (running > r) return g;
    }
    return std::nullopt;
}

// ---- advertisement and claim

void ShakeRewardController::OnClaimClicked(const ShakeRewardObject& sro, const engine::Vector3&, ShakeReward*) {
    if (auto* game = Managers::GameManager::Instance()) game->OnAdStarted();
    // Numbers each tap, so an answer to an earlier advertisement is ignored once a newer one has
    // been requested.
    const int request = ++_adRequest;
    engine::Ref<ShakeRewardController> self(this);
    // Shared rather than captured as a plain bool, so all copies of the callback see the same
    // flag.
    auto answered = std::make_shared<bool>(false);
    auto callback = [self, request, sro, answered](bool earned) {
        if (auto* game = Managers::GameManager::Existing()) game->OnAdEnded();
        // One answer counts; a doubled one, or one for a screen gone, only gives time back.
        if (*answered) return;
        *answered = true;
        ShakeRewardController* controller = self.Get();
        if (!controller || controller->_adRequest != request) return;
        controller->OnAdAnswer(earned, sro);
    };
    Managers::AdsManager* ads = Managers::AdsManager::Instance();
    if (!ads) {
        engine::Log::Warning("ShakeRewardController: no advertisement manager is live; the card is not granted.");
        // Takes the normal path for a refused answer, so OnAdEnded still balances OnAdStarted and
        // the skip is reported.
        callback(false);
        return;
    }
    ads->DisplayRewardedAd(callback);
}

void ShakeRewardController::OnAdAnswer(bool earned, ShakeRewardObject sro) {
    if (!earned) {
        SendEvent(Managers::EventOutcome::Skip);
        return;
    }
    if (auto* game = Managers::GameManager::Existing()) game->OnAdWatched();
    // Stored first: the screen's close below already reaches the claim panel.
    _shakeRewardObject = sro;
    SetClaimPanelValues(sro);
    Success();
}

void ShakeRewardController::SetClaimPanelValues(const ShakeRewardObject& sro) {
    // Must come before the popup opens: it fills the panel and makes this screen the receiver of
    // its claim.
    SetRelatedVariables(sro.rewardType, sro.value, sro.itemLevel);
    if (ClaimPanel* panel = claimPanel.Get()) panel->OpenClaimPopup();
    ClosePanel();
}

void ShakeRewardController::OnClaimPanelButtonClicked(const engine::Vector3& tweenPosition) {
    // Pays the reward stored by OnAdAnswer; the cards are not consulted again.
    EarnShakeReward(_shakeRewardObject, tweenPosition);
    for (auto& card : shakeRewards)
        if (card) card->OnAnyRewardEarned();
    StartCountdown();
    // Uses the room recorded at the last deal, not the current one, so the group the card came
    // from is dropped even if the player has moved. The next opening there draws a new group.
    auto created = std::find_if(_createdGroups.begin(), _createdGroups.end(),
                                [this](const CreatedGroup& g) { return g.roomType == _currentRoomType; });
    if (created != _createdGroups.end()) _createdGroups.erase(created);
    SendEvent(std::nullopt);
}

// Show marks the offer becoming ready and Skip an exit or an unearned advertisement; a claim is
// sent with no outcome. An empty itemId sends nothing.
void ShakeRewardController::SendEvent(std::optional<Managers::EventOutcome> outcome) {
    if (itemId.empty()) {
        engine::Log::Warning("You must enter analyticKey");
        return;
    }
    if (auto* analytics = Managers::AnalyticsManager::Instance())
        analytics->SendEvent(CurrentRoom(), itemId, "offer", ZorvStudio::ArcadeIdleSystem::CostType::Rewarded,
                             std::nullopt, outcome);
}

void ShakeRewardController::Success() {
    if (auto* feedback = Managers::FeedbackManager::Instance()) feedback->GenerateHaptic(Managers::HapticType::Success);
}

}  // namespace Game::Scripts
