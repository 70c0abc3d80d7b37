/*
 * Turns an amount into a timed run of flying pieces. The public calls settle the amount and the
 * screen point, then StartPieces either credits it at once or starts the Pieces routine. That
 * routine splits the amount, spawns the pieces one by one and keeps count of what is still
 * unspawned, so an interruption does not lose the remainder.
 */
#include "game/carrying/money/CurrencyFloater.h"

#include "engine/camera/Camera.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/ui/RectTransform.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/money/FloaterCurrency.h"
#include "game/state/wallet/IdleInventory.h"

namespace ZorvStudio::ArcadeIdleSystem {

void CurrencyFloater::EarnCurrency(const engine::Vector3& screenPosition, int earnValue, bool useMultiplier, int) {
    int v = earnValue;
    if (useMultiplier) {
        IPlayerHub* hub = CarryingSeams::PlayerHub();
        // The cast truncates: 7 at a multiplier of 1.5 gives 10.5, so 10 is flown.
        v = static_cast<int>(static_cast<float>(earnValue) * (hub ? hub->MoneyMultiplier() : 1.0f));
    }
    StartPieces(screenPosition, v, 0.0f);
}

void CurrencyFloater::EarnCurrencyAtWorldPosition(const engine::Vector3& worldPosition, int earnValue,
                                                  bool useMultiplier, int howMany) {
    IPlayerHub* hub = CarryingSeams::PlayerHub();
    engine::Camera* camera = hub ? hub->mainCam() : nullptr;
    if (!camera) camera = engine::Camera::main();
    // With neither a hub camera nor a main camera, the world position is passed on unconverted.
    EarnCurrency(camera ? camera->WorldToScreenPoint(worldPosition) : worldPosition, earnValue, useMultiplier, howMany);
}

void CurrencyFloater::EarnCurrencyWithDelay(float delay, const engine::Vector3& screenPosition, int earnValue, int) {
    StartPieces(screenPosition, earnValue, delay);
}

void CurrencyFloater::StartPieces(const engine::Vector3& p, int v, float delay) {
    if (v == 0) return;
    // An inactive floater cannot fly pieces: the amount is credited at once.
    if (_isMoneySendDisabled || !isActiveAndEnabled()) {
        IdleInventory::EarnMoney(v, currency);
        return;
    }
    StartCoroutine(Pieces(p, v, delay));
}

// The position is taken by value because the routine outlives the call that started it, and a
// reference could dangle after the first wait.
engine::Routine CurrencyFloater::Pieces(engine::Vector3 p, int v, float delay) {
    const int k = SetHowMany(v);
    // Shares not yet spawned when the routine is cut short are credited at once.
    struct Unspawned {
        std::shared_ptr<Currency> currency;
        int left;
        ~Unspawned() {
            if (left > 0 && !engine::Application::isQuitting()) IdleInventory::EarnMoney(left, currency);
        }
    } unspawned{currency, v};
    // The guard above is already in place here, so a cut during this delay credits the whole
    // amount.
    if (delay > 0.0f) co_await engine::WaitForSeconds(delay);
    if (k <= 0) {
        unspawned.left = 0;
        co_return;
    }
    // For 47, k is 20, share 2 and rest 7: nineteen pieces carry 2 and the last carries 9. Below
    // 20, each piece carries 1.
    const int share = v / k;
    const int rest = v % k;
    const float interval = totalDuration / static_cast<float>(k);
    ICurrencyMenu* menu = CarryingSeams::CurrencyMenu();
    engine::Transform* canvas = menu ? menu->moneyCanvas() : nullptr;
    for (int i = 0; i < k; ++i) {
        const int value = share + (i == k - 1 ? rest : 0);
        engine::GameObject* copy = engine::Instantiate(floaterCurrencyTemplate, canvas);
        auto* piece = copy ? copy->GetComponent<FloaterCurrency>() : nullptr;
        // Deducted before the piece takes its share, so the guard cannot credit that share a
        // second time.
        unspawned.left -= value;
        if (piece)
            piece->Init(p, value);
        else
            IdleInventory::EarnMoney(value, currency);
        co_await engine::WaitForSecondsRealtime(interval);
    }
}

}  // namespace ZorvStudio::ArcadeIdleSystem
