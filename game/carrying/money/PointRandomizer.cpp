/*
 * Draws pickups from the pool and throws each in a single jump from a spawn point to a random spot
 * around a centre. The overloads that take a position first move the centre there, then hand over
 * to the one that does the spawning.
 */
#include "game/carrying/money/PointRandomizer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "framework/core/pools/MyPooling.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/state/wallet/IdleInventory.h"

namespace ZorvStudio::ArcadeIdleSystem {

using engine::Vector3;

// The ranges are half extents: with rangeX at 3 the spot lies up to 3 units to either side of the
// centre, at the centre's own height.
Vector3 PointRandomizer::GetRandomPoint() const {
    const Vector3 centre = mainPoint ? mainPoint->position() : transform()->position();
    return centre + Vector3(engine::Random::Range(-rangeX, rangeX), 0.0f, engine::Random::Range(-rangeZ, rangeZ));
}

void PointRandomizer::SpawnCurrency(int val, const std::shared_ptr<Currency>& currency, int amount) {
    auto* pool = MyPooling::Instance();
    if (!pool || !currency) return;
    const Vector3 from = moneySpawnPoint ? moneySpawnPoint->position() : transform()->position();
    for (int i = 0; i < amount; ++i) {
        auto* item = dynamic_cast<SimpleItem*>(pool->GetSimpleItem(currency->id));
        // The loop ends at the first item the pool cannot supply as a SimpleItem, so fewer than
        // amount may appear.
        if (!item) return;
        item->value = val;
        item->SetCollider(false);
        engine::Transform& t = *item->transform();
        t.SetPosition(from + Vector3(engine::Random::Range(-rotateOffset, rotateOffset), offsetY,
                                     engine::Random::Range(-rotateOffset, rotateOffset)));
        engine::Ref<SimpleItem> ref(item);
        // Killed or landed, it can be picked up from where it is.
        engine::DOJump(t, GetRandomPoint(), mJumpPower, 1, mJumpDuration).SetEase(mEase).OnKill([ref] {
            if (SimpleItem* pickup = ref.Get()) pickup->SetCollider(true);
        });
    }
}

void PointRandomizer::SpawnCurrency(const Vector3& v, int val, const std::shared_ptr<Currency>& currency, int amount) {
    // The centre stays at v afterwards, so later calls without a position scatter around it too.
    if (engine::Transform* centre = mainPoint.Get()) centre->SetPosition(v);
    SpawnCurrency(val, currency, amount);
}

void PointRandomizer::SpawnCurrency(const Vector3& v, int val, CurrencyType type, int amount) {
    if (engine::Transform* centre = mainPoint.Get()) centre->SetPosition(v);
    SpawnCurrency(val, IdleInventory::GetCurrencyByType(type), amount);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
