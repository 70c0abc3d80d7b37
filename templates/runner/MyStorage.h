#pragma once
// A money storage of the runner level: a bank shows 999, another its amount; the label hides at
// 0 or less. Its start event makes it angry once.
#include "engine/animation/ParticleSystem.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace Game::Scripts::Runner {

class MyStorage : public engine::Behaviour {
public:
    static constexpr int kBankAmount = 999;

    bool isBank = true;
    engine::Ref<engine::Transform> spawnPoint;
    float detectTimer = 4.0f;
    int moneyAmount = 0;
    engine::Ref<engine::ParticleSystem> angryParticle;
    engine::Ref<engine::GameObject> moneyCanvas;
    engine::Ref<engine::TextMeshProUGUI> moneyText;
    bool _canProduce = false;
    bool _isStarted = false;
    bool _oneTime = true;
    float _timer = 0.0f;

    void Start() override;
    // Shows the amount, or hides the label for 0 or less.
    void SetMoneyText(int amount);
    void TriggerStartEvent();
};

}  // namespace Game::Scripts::Runner
