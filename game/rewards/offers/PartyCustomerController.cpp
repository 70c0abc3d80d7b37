/*
 * Runs the birthday person's offer as a cycle: placed closed, opened by activation, claimed, then
 * closed until a countdown activates it again. _isActivated guards the cycle: activation does its
 * work once, and a completed claim clears the flag so that the countdown's end can open the offer
 * anew. A claim hands the guests to the café manager and the items to the party, and the walk to
 * the cake starts either at once or inside the FirstClaim routine. Scene references are checked
 * before use, so a missing one drops its own step and not the whole claim.
 */
#include "game/rewards/offers/PartyCustomerController.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "engine/storage/SaveSystem.h"
#include "engine/tween/TransformTweens.h"
#include "game/buildings/Producer.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/rewards/offers/PartyController.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

// Placed closed, before any start can run the party's check: the party opens it once every party
// building is bought. This first close is not an offer the player saw, so it sends nothing.
void PartyCustomerController::Awake() {
    // SetInactiveStuff reads this flag, so it must be up before the close and down right after;
    // left up, it would silence the show event of later closes too.
    _quietClose = true;
    SetActivity(false, false, true);
    _quietClose = false;
}

void PartyCustomerController::Init() {
    RewardItem::Init();
    // Hidden, yet still in use: OnActivated reads this marker's rotation to turn the birthday
    // person.
    if (engine::Transform* look = lookDirection.Get()) look->gameObject()->SetActive(false);
    // showDelay is also the length of the countdown that OnReset starts after a meal.
    TrySetShowDelay(ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().rwPartyCustomerShowDelay);
    if (PartyController* party = partyController.Get())
        party->OnInit();
    else
        engine::Log::Error("PartyCustomerController: no party controller is set; the party never opens.");
}

void PartyCustomerController::SetKeys() {
    RewardItem::SetKeys();
    static constexpr const char* kRoomNames[] = {"Factory", "Cafe", "DFactory", "DCafe"};
    const int room = static_cast<int>(roomType);
    // Room value 1 with itemId 7 gives "Cafe_7_is_completed_once"; a value outside 0 to 3 falls
    // back to "Factory" instead of reading past the array. The names are part of a save key, so
    // changing one would cut players off from what is already stored.
    _isCompletedKey =
        engine::StrCat(room >= 0 && room < 4 ? kRoomNames[room] : "Factory", "_", itemId, "_is_completed_once");
    LoadPopupActivity();
}

void PartyCustomerController::LoadPopupActivity() {
    // Whatever the completed-once key holds, the party is paid by advertisement or tickets.
    _isCompletedOnce = true;
    if (ZorvStudio::Popup* p = popup.Get()) p->SetButtonsActivity(true);
    currentCostType = CostType::Rewarded;
}

void PartyCustomerController::GetRewardForFree() {
    RewardItem::GetRewardForFree();
    engine::SaveSystem::Store().Save<bool>(_isCompletedKey, true);
    // Runs after the base call, so the cost ends as Rewarded whatever the base did with it.
    LoadPopupActivity();
}

void PartyCustomerController::SubscribeEvents() {
    RewardItem::SubscribeEvents();
    if (ZorvStudio::TimerElement* element = timerElement.Get()) {
        element->myOnTimerUpdate.Attach(this, &PartyCustomerController::OnCountdownUpdate);
        element->myOnTimerFinished.Attach(this, &PartyCustomerController::OnCountdownFinished);
        // Remembers which timer was attached to, so that UnsubscribeEvents detaches from that one
        // even if timerElement points elsewhere by then.
        _timerSource = element;
    }
}

void PartyCustomerController::UnsubscribeEvents() {
    RewardItem::UnsubscribeEvents();
    if (ZorvStudio::TimerElement* element = _timerSource.Get()) {
        element->myOnTimerUpdate.Detach(this, &PartyCustomerController::OnCountdownUpdate);
        element->myOnTimerFinished.Detach(this, &PartyCustomerController::OnCountdownFinished);
    }
    // Cleared so that a second unsubscribe finds nothing to detach.
    _timerSource = nullptr;
}

void PartyCustomerController::SetActiveStuff() {
    if (!useCustomShowEvent) SendShowEvent();
    OnActivated();
    // OnActivated returns early when the offer is already active, so the containers are switched
    // on here as well; otherwise a reopening after a plain close would leave them hidden.
    ToggleContainers(true);
}

void PartyCustomerController::SetInactiveStuff() {
    if (!useCustomShowEvent && !_quietClose) SendShowEvent();
    ToggleContainers(false);
}

// The state governs the containers alone. The two canvas objects follow the cost type even while
// closing: with Rewarded, object 0 is on and object 1 is off. The size checks let a scene supply
// none or just the first.
void PartyCustomerController::ToggleContainers(bool state) {
    for (const auto& ref : showContainers)
        if (engine::GameObject* go = ref.Get()) go->SetActive(state);
    const bool rewarded = currentCostType == CostType::Rewarded;
    if (canvasObjects.size() > 0)
        if (engine::GameObject* go = canvasObjects[0].Get()) go->SetActive(rewarded);
    if (canvasObjects.size() > 1)
        if (engine::GameObject* go = canvasObjects[1].Get()) go->SetActive(!rewarded);
}

void PartyCustomerController::OnActivated() {
    // Without this guard, a reopening of an offer that already stands would replay the pop-in, set
    // the birthday person up again and repeat the event below.
    if (_isActivated) return;
    // The birthday person is back: the next party may be claimed.
    ReArmClaim();
    SendShowEvent();
    RoomCustomerBrain* person = roomCustomerBrain.Get();
    engine::Transform* holder = container.Get();
    if (person && holder) {
        // Parent first, then zero: the local position counts from the new parent, so this puts the
        // person exactly on the container. Zeroing first would place them by the old parent.
        person->transform()->SetParent(holder);
        person->transform()->SetLocalPosition(engine::Vector3::zero);
    }
    if (holder) {
        // Starts from nothing so that the tween has something to grow. The person is a child of
        // the holder by now and grows with it; OutBack overshoots a little before settling at 1.
        holder->SetLocalScale(engine::Vector3::zero);
        engine::DOScale(*holder, 1.0f, 0.7f).SetEase(engine::Ease::OutBack);
    }
    if (person) {
        person->gameObject()->SetActive(true);
        // Gives the trigger its reach back after a claim shrank it to 0.
        if (engine::SphereCollider* trigger = sphereCollider.Get()) trigger->SetRadius(kTriggerRadius);
        if (engine::Transform* look = lookDirection.Get()) person->transform()->SetRotation(look->rotation());
        if (CafeCustomerManager* cafe = cafeCustomerManager.Get(); cafe && partyController)
            person->InitBirthdayPerson(*cafe, *partyController.Get(), cafe->deskMoveSpeed);
        else
            engine::Log::Error(
                "PartyCustomerController: no café customer manager or party controller; the birthday person is not set "
                "up.");
        person->OnShow();
    } else {
        engine::Log::Error("PartyCustomerController: no birthday person is set.");
    }
    SetText("");
    ToggleContainers(true);
    if (particle) particle->Play();
    _isActivated = true;
}

void PartyCustomerController::OnRewardComplete() {
    RewardItem::OnRewardComplete();
    // From here OnActivated does its full work again, which is how the countdown's end can bring
    // the offer back.
    _isActivated = false;
    if (engine::SphereCollider* trigger = sphereCollider.Get()) trigger->SetRadius(0.0f);
    CafeCustomerManager* cafe = cafeCustomerManager.Get();
    PartyController* party = partyController.Get();
    if (cafe && party) {
        cafe->OnPartyRewardComplete(*party);
        // Read after the call above, so the camera gets the first guest as the manager holds it
        // once this claim has been handled.
        cameraTarget = cafe->firstPartyPerson;
    }
    RoomCustomerBrain* person = roomCustomerBrain.Get();
    engine::Transform* cake = party ? party->cakePosition.Get() : nullptr;
    // A coroutine needs an active object to run on, so an inactive one takes the direct branch.
    // FirstClaim sends the person to the cake itself, after its wait, which is why the two
    // branches exclude each other.
    if (canCameraShow && gameObject()->activeInHierarchy())
        StartCoroutine(FirstClaim());
    else if (person && cake)
        person->OnRewardComplete(*cake);
    if (auto* zone = waitZone.Get()) zone->ResetFill();
    ToggleContainers(false);
    ShowRewardItemForOnce();
    if (particle) particle->Stop();
    if (party) {
        party->SetActiveAll(true);
        party->ResetStorages();
    }
    if (RewardTriggerUI* ui = rewardTriggerUI.Get())
        engine::DOScale(*ui->transform(), 0.0f, 0.5f).SetEase(engine::Ease::InBack);
}

// The first party teaches where pizzas come from: the arrow points above the nearest producer,
// and its storage reports the next take to the tutorial.
engine::Routine PartyCustomerController::FirstClaim() {
    auto* wallet = ZorvStudio::ArcadeIdleSystem::IdleInventory::Existing();
    // Held as a Ref because the routine sleeps below and the producer may be gone when it wakes.
    // The cast gives null for a producer of another type; the arrow and the storage tutorial are
    // then skipped, but the walk to the cake still happens.
    engine::Ref<Producer> producer(wallet ? dynamic_cast<Producer*>(wallet->GetClosestProducerForPlayer()) : nullptr);
    if (Producer* p = producer.Get()) {
        // One target object is made and then reused, moved to the producer found by the current
        // claim. The offset is added to the world position, so a producer at height 1 gets its
        // arrow at 1.5.
        if (!_arrowPoint) {
            _arrowPoint = engine::GameObject::Create("PartyArrowTarget", p->transform());
        }
        _arrowPoint->transform()->SetParent(p->transform());
        _arrowPoint->transform()->SetPosition(p->transform()->position() + engine::Vector3(0.0f, 0.5f, 0.0f));
        if (OnBoarding* onBoarding = OnBoarding::Existing())
            onBoarding->SetArrowsActivity(true, false, _arrowPoint->transform());
    }
    co_await engine::WaitForSeconds(kCakeDelay);
    // Looked up after the wait and not carried across it, since either object may be destroyed in
    // those two seconds.
    PartyController* party = partyController.Get();
    RoomCustomerBrain* person = roomCustomerBrain.Get();
    if (engine::Transform* cake = party ? party->cakePosition.Get() : nullptr; person && cake)
        person->OnRewardComplete(*cake);
    if (Producer* p = producer.Get()) p->StartStorageTutorial(1);
}

void PartyCustomerController::OnReset() {
    SpawnAnimation();
    // The end of this timer reaches OnCountdownFinished, which reopens the offer.
    if (ZorvStudio::TimerElement* element = timerElement.Get()) element->StartTimer(static_cast<float>(showDelay));
    // The claim hid the containers; the first returns now, for the time of the countdown, and the
    // others wait for OnActivated.
    if (!showContainers.empty())
        if (engine::GameObject* go = showContainers[0].Get()) go->SetActive(true);
}

void PartyCustomerController::OnCountdownUpdate() {
    if (ZorvStudio::TimerElement* element = timerElement.Get()) SetText(element->GetCountdown());
}

void PartyCustomerController::OnCountdownFinished() {
    SetText("");
    // Reset before the offer opens, so that a fill left over from earlier does not count towards
    // the next claim.
    if (auto* zone = waitZone.Get()) zone->ResetFill();
    OnActivated();
}

void PartyCustomerController::SetText(const std::string& text) {
    if (engine::TextMeshProUGUI* t = timerText.Get()) t->SetText(text);
}

void PartyCustomerController::SetTutorialShowing(bool state) {
    _isTutorialShowing = state;
    if (!state) {
        DisableArrows();
        return;
    }
    // A repeated call replaces the running timer, so the ten seconds count from the latest call.
    // On an inactive object no timer starts, and the flag stays set until one of the two disable
    // methods runs.
    if (_arrowRoutine.IsRunning()) StopCoroutine(_arrowRoutine);
    if (gameObject()->activeInHierarchy()) _arrowRoutine = StartCoroutine(HideArrowsAfter());
}

engine::Routine PartyCustomerController::HideArrowsAfter() {
    co_await engine::WaitForSeconds(kArrowDuration);
    // The handle is dropped first, so that it no longer names a routine that is about to end.
    _arrowRoutine = {};
    TryDisableArrows();
}

void PartyCustomerController::TryDisableArrows() {
    // Ending the tutorial early does not stop the timer, so it may still arrive here. This check
    // then leaves alone any arrows put up since for something else; DisableArrows has no such
    // check and clears them regardless.
    if (!_isTutorialShowing) return;
    if (OnBoarding* onBoarding = OnBoarding::Existing()) onBoarding->SetArrowsActivity(false, false, nullptr);
    _isTutorialShowing = false;
}

void PartyCustomerController::DisableArrows() {
    if (OnBoarding* onBoarding = OnBoarding::Existing()) onBoarding->SetArrowsActivity(false, false, nullptr);
    _isTutorialShowing = false;
}

}  // namespace Game::Scripts
