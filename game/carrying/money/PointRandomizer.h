#pragma once
// Scatters pooled pickups around a point: each jumps from the spawn point to a random spot within
// the ranges and can be picked up once it lands.
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/tween/Ease.h"
#include "game/state/catalogue/Currency.h"
#include "game/state/catalogue/CurrencyType.h"

namespace ZorvStudio::ArcadeIdleSystem {

class PointRandomizer : public engine::MonoBehaviour {
public:
    engine::Ref<engine::Transform> mainPoint;
    engine::Ref<engine::Transform> moneySpawnPoint;
    float rangeX = 3.0f;
    float rangeZ = 3.0f;
    float rangeY = 0.1f;  // drawn in the editor only
    float offsetY = 0.1f;
    float mJumpDuration = 0.3f;
    float mJumpPower = 1.7f;
    float rotateOffset = 0.2f;
    engine::Ease mEase = engine::Ease::Linear;
    engine::Color gizmosColor = engine::Color::white;

    void SpawnCurrency(int val, const std::shared_ptr<Currency>& currency, int amount);
    void SpawnCurrency(const engine::Vector3& v, int val, const std::shared_ptr<Currency>& currency, int amount);
    void SpawnCurrency(const engine::Vector3& v, int val, CurrencyType type, int amount);
    engine::Vector3 GetRandomPoint() const;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
