#pragma once
// The one-time starting pile: the first time the player walks in, its notes fly to the player, the
// wallet gets a fixed sum, the fact is saved and the onboarding moves on to step 2.
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/carrying/money/MoneyCollectMode.h"

namespace ZorvStudio::ArcadeIdleSystem {

class MoneyLauncher : public engine::MonoBehaviour {
public:
    engine::Prefab moneyTemplate;
    int amount = 20;
    int value = 5;  // per note, in UIFloater mode
    int totalMoneyValue = 150;
    float density = 0.1f;
    std::vector<engine::Ref<engine::Transform>> slots;  // the notes, reversed at start
    engine::Ref<engine::Collider> myCol;
    std::string launcherKey = "isMoneyCollected";

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void ToggleLauncher(bool val, bool canHideObject);
    void CreateItems();
    void ThrowMoney();
    bool isDone() const { return _isDone; }
    float tutorialDelay() const { return _tutorialDelay; }

private:
    engine::Routine GetMoneyWithDelay(float delay, engine::Ref<engine::Transform> money);
    engine::Routine EarnMoneyWithDelay(float delay);
    engine::Routine StartTutorialWithDelay();
    engine::Routine CloseWithDelay();
    void ThrowNote(engine::Transform& note);
    void Credit();

    bool _isDone = false;
    bool _credited = false;
    MoneyCollectMode _mode;
    int _playerLayerIndex = -1;
    float _tutorialDelay = 1.0f;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
