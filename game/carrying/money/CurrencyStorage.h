#pragma once
// A pile of designer-placed notes thrown to the player when a scene event asks for it.
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/carrying/money/MoneyCollectMode.h"

namespace ZorvStudio::ArcadeIdleSystem {

class CurrencyStorage : public engine::MonoBehaviour {
public:
    engine::Prefab moneyTemplate;
    std::vector<engine::Ref<engine::Transform>> slots;  // the notes
    int value = 5;
    float density = 0.1f;

    void Start() override { _mode = MoneyCollectMode::Read(); }
    // Throws the first slot's note (only it), then a Success haptic.
    void ThrowAllMoney();

private:
    engine::Routine GetMoneyWithDelay(float delay, engine::Ref<engine::Transform> money);
    void Throw(engine::Transform& note);

    MoneyCollectMode _mode;
    std::vector<engine::Ref<engine::Transform>> _thrown;  // a note is thrown once
};

}  // namespace ZorvStudio::ArcadeIdleSystem
