/*
 * Queues and plays the shop button's pulses. Diamond and mini game events reach Ask, which raises
 * the capped _readyCount and starts a pulse if none is running and the offer is affordable. Each
 * finished pulse takes one off the count and starts the next while any remain, without checking
 * the price again.
 */
#include "game/shell/shop/ShopOpener.h"

#include <algorithm>

#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/carrying/IMotorMiniGame.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using ZorvStudio::ArcadeIdleSystem::IdleInventory;
using ZorvStudio::ArcadeIdleSystem::IMotorMiniGame;

namespace {
// Returns null for an unset manager or one that is not a mini game, so callers can skip the
// subscription.
engine::Event<>* ClaimHiddenEvent(engine::Behaviour* manager) {
    auto* game = dynamic_cast<IMotorMiniGame*>(manager);
    return game ? game->onClaimHidedWithDelay() : nullptr;
}
}  // namespace

void ShopOpener::OnEnable() {
    if (IdleInventory* wallet = IdleInventory::Instance()) {
        wallet->onDiamondEarned.Attach(this, &ShopOpener::OnDiamondEarned);
        _listening = true;
    }
    if (engine::Event<>* hidden = ClaimHiddenEvent(motorMiniGameManager.Get())) {
        hidden->Attach(this, &ShopOpener::OnMiniGameClaimHidden);
        _listenedMiniGame = motorMiniGameManager;
    }
}

void ShopOpener::OnDisable() {
    if (_listening)
        if (IdleInventory* wallet = IdleInventory::Instance())
            wallet->onDiamondEarned.Detach(this, &ShopOpener::OnDiamondEarned);
    _listening = false;
    // Uses the manager remembered in OnEnable, as the public field may have changed since.
    if (engine::Event<>* hidden = ClaimHiddenEvent(_listenedMiniGame.Get()))
        hidden->Detach(this, &ShopOpener::OnMiniGameClaimHidden);
    _listenedMiniGame = nullptr;
}

void ShopOpener::OnMiniGameClaimHidden() { StartCoroutine(AskAfterClaim()); }

engine::Routine ShopOpener::AskAfterClaim() {
    co_await engine::WaitForSeconds(kMiniGameClaimDelay);
    Ask(kMiniGameClaimPulses);
}

// With the limit at 2, the mini game's request for 3 on an empty queue leaves 2.
void ShopOpener::IncreaseReadyCount(int n) { _readyCount = std::min(upperLimit, _readyCount + n); }

void ShopOpener::Ask(int n) {
    IncreaseReadyCount(n);
    // The request stays counted even when no pulse starts here; OnPulseDone picks it up if one is
    // running.
    if (_animLocked) return;
    IAPOffer* offer = moneyOffer.Get();
    if (offer && IdleInventory::TotalDiamond() >= offer->GetCost()) Pulse();
}

void ShopOpener::OnComplete() {
    if (_readyCount > 0) Pulse();
}

void ShopOpener::Pulse() {
    engine::Transform* target = scaleTransform.Get();
    // Leaving before the lock is set matters: with no tween there would be no completion to
    // release it.
    if (!target) return;
    _animLocked = true;
    engine::DOScale(*target, scaleValue, scaleDuration)
        .SetEase(engine::Ease::Linear)
        .SetLoops(2, engine::LoopType::Yoyo)
        .OnComplete([self = engine::Ref<ShopOpener>(this)] {
            if (ShopOpener* opener = self.Get()) opener->OnPulseDone();
        });
}

void ShopOpener::OnPulseDone() {
    _animLocked = false;
    --_readyCount;
    if (_readyCount > 0) Pulse();
}

}  // namespace Game::Scripts
