#pragma once
// The player's pick-up trigger for loose pickups (layer 18): each flies to the magnet by its
// currency's tween and is credited at once, or through a floating piece when it is on screen.
#include <memory>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/tween/Ease.h"
#include "game/state/catalogue/Currency.h"

namespace ZorvStudio::ArcadeIdleSystem {

class SimpleItem;

class MoneyMagnet : public engine::MonoBehaviour {
public:
    static constexpr int kPickupLayer = 18;
    enum class MyTweenType { Jump = 0, Move = 1, Custom1 = 2 };

    struct CurrencyTweenGroup {
        std::shared_ptr<Currency> currency;
        bool canCollect = false;
        float power = 1.0f;
        float duration = 0.3f;
        float delay = 0.0f;
        bool useScale = false;
        float scaleValue = 1.0f;
        float scaleDuration = 0.2f;
        engine::Ease ease = engine::Ease::Linear;
        bool useCurrencySender = false;
        bool useHaptic = false;
        MyTweenType myTweenType = MyTweenType::Jump;
        engine::Ref<engine::Transform> customPoint;
    };

    engine::Ref<engine::Transform> moneyPoint;
    std::vector<CurrencyTweenGroup> currencyTweenGroup;

    void Start() override { _camera = engine::Camera::main(); }
    void OnTriggerEnter(engine::Collider& other) override;
    // The first entry for the currency, or one that collects nothing.
    CurrencyTweenGroup GetGroup(const std::shared_ptr<Currency>& currency) const;
    // Strictly inside the screen.
    bool IsPositionInScreen(const engine::Vector3& position) const;

private:
    void ApplyOnCollect(SimpleItem& item, const CurrencyTweenGroup& group);
    void ApplyOnTweenComplete(SimpleItem* item, const CurrencyTweenGroup& group, int value,
                              const engine::Vector3& lastPosition);

    engine::Ref<engine::Camera> _camera;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
