#pragma once
// The HUD's shop button: it pulses when diamonds arrive (and after the mini game's claim) while the
// player can afford the money pack. Pulses asked while one runs are queued, up to upperLimit.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/shell/shop/IAPOffer.h"

namespace Game::Scripts {

class ShopOpener : public engine::MonoBehaviour {
public:
    static constexpr float kMiniGameClaimDelay = 0.3f;
    static constexpr int kMiniGameClaimPulses = 3;

    engine::Ref<engine::Transform> scaleTransform;
    engine::Ref<IAPOffer> moneyOffer;  // its price decides whether a pulse starts
    int upperLimit = 2;
    float scaleDuration = 0.16f;  // half a pulse
    float scaleValue = 1.17f;
    engine::Ref<engine::Behaviour> motorMiniGameManager;  // IMotorMiniGame

    void OnEnable() override;
    void OnDisable() override;

    // Raises the queue (capped) and starts no pulse.
    void IncreaseReadyCount(int n);
    // Pulses when pulses are owed.
    void OnComplete();

    int readyCount() const { return _readyCount; }
    bool isAnimating() const { return _animLocked; }

private:
    void OnDiamondEarned() { Ask(1); }
    void OnMiniGameClaimHidden();
    engine::Routine AskAfterClaim();
    void Ask(int n);
    void Pulse();
    void OnPulseDone();

    bool _animLocked = false;
    int _readyCount = 0;
    bool _listening = false;
    engine::Ref<engine::Behaviour> _listenedMiniGame;
};

}  // namespace Game::Scripts
