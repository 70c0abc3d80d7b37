#pragma once
// Flies an amount of one currency to its HUD counter as up to 20 pieces started one after another
// in real time; the pieces credit it on arrival, together exactly the amount.
#include <memory>

#include "engine/core/Prefab.h"
#include "engine/core/Vector3.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/state/catalogue/Currency.h"

namespace ZorvStudio::ArcadeIdleSystem {

class CurrencyFloater : public engine::MonoBehaviour {
public:
    static constexpr int kMaxPieces = 20;

    engine::Prefab floaterCurrencyTemplate;  // a FloaterCurrency
    float totalDuration = 0.2f;
    std::shared_ptr<Currency> currency;  // credited at once when sending is disabled

    void EarnCurrency(const engine::Vector3& screenPosition, int earnValue, bool useMultiplier, int howMany);
    void EarnCurrencyAtWorldPosition(const engine::Vector3& worldPosition, int earnValue, bool useMultiplier,
                                     int howMany);
    // After `delay` seconds of scaled time, without the multiplier.
    void EarnCurrencyWithDelay(float delay, const engine::Vector3& screenPosition, int earnValue, int howMany);
    static int SetHowMany(int earnValue) { return earnValue < kMaxPieces ? earnValue : kMaxPieces; }
    void SetMoneySending(bool b) { _isMoneySendDisabled = b; }
    bool isMoneySendDisabled() const { return _isMoneySendDisabled; }

private:
    engine::Routine Pieces(engine::Vector3 p, int v, float delay);
    void StartPieces(const engine::Vector3& p, int v, float delay);

    bool _isMoneySendDisabled = false;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
