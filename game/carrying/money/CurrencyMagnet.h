#pragma once
// Sits on the player and takes money items out of money producers' output storages while the
// player is near, one per step or the rest after a while; it also swallows loose pickable items.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/carrying/money/MoneyCollectMode.h"
#include "game/state/catalogue/Currency.h"
#include "game/state/catalogue/PlayerItem.h"

namespace ZorvStudio::ArcadeIdleSystem {

class OutputStorage;
class ResourceItem;

class CurrencyMagnet : public engine::MonoBehaviour {
public:
    enum class CollectTypes { OneByOne = 0, TakeAllAfterAWhile = 1 };

    CollectTypes collectType = CollectTypes::OneByOne;
    engine::Ref<engine::SphereCollider> collider;
    float collectRadius = 0.0f;
    std::vector<std::shared_ptr<Currency>> collectibleCurrencies;
    float collectDuration = 0.0f;
    engine::Ref<engine::Transform> moneyParent;
    float takeAllDuration = 3.0f;
    std::shared_ptr<PlayerItem> playerItem2;

    void Awake() override { SetPlayerItemValues(); }
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void SetPlayerItemValues();
    void CreateComponents();
    void ChangeCollectRadius();
    void GetCollectType() { _mode = MoneyCollectMode::Read(); }
    void CollectCurrencies(OutputStorage& storage);
    void TryCollectingMoney(ResourceItem& item);
    // Every item the storage still lists; the storage is left Empty.
    void TakeAll(OutputStorage& storage, int value = 0);
    void CollectSingleResourceItems(ResourceItem& item);
    bool canCollect() const { return _canCollect; }

private:
    bool Collects(const std::shared_ptr<Currency>& currency) const;
    OutputStorage* MoneyStorageOf(engine::Collider& other) const;

    float _collectTimer = 0.0f;
    float _takeAllTimer = 0.0f;
    bool _canCollect = false;
    MoneyCollectMode _mode;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
