#pragma once
// One wallet counter: the amount of a currency in compact form. The icon swells when the text
// changes, and the group can be shaken to show that a payment is out of reach.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/state/catalogue/Currency.h"

namespace ZorvStudio::ArcadeIdleSystem {
class IdleInventory;
}

namespace Game::Scripts {

class CurrencyUI : public engine::MonoBehaviour {
public:
    std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Currency> currency;
    engine::Ref<engine::TextMeshProUGUI> text;
    engine::Ref<engine::Transform> icon;  // also where flying currency lands
    engine::Ref<engine::RectTransform> groupRect;

    void Start() override;
    void OnDestroy() override;

    void UpdateCurrencyCount();
    void ShakeMoney();

    bool isSwelling() const { return _moneyScaleLock; }
    bool isShaking() const { return _shakeLock; }

protected:
    virtual void OnCurrencyChanged() {}

private:
    void SwellIcon();

    engine::Ref<ZorvStudio::ArcadeIdleSystem::IdleInventory> _idleInventory;
    bool _moneyScaleLock = false;
    bool _shakeLock = false;
};

}  // namespace Game::Scripts
