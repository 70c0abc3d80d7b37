/*
 * Settles the spawn point and amount at start, shows the amount and plays the angry effect once.
 */
#include "templates/runner/MyStorage.h"

#include <string>

namespace Game::Scripts::Runner {

void MyStorage::Start() {
    if (!spawnPoint) spawnPoint = transform();
    // A bank overwrites whatever amount was set; only a non-bank keeps its own.
    if (isBank) moneyAmount = kBankAmount;
    SetMoneyText(moneyAmount);
}

void MyStorage::SetMoneyText(int amount) {
    if (engine::GameObject* canvas = moneyCanvas.Get()) canvas->SetActive(amount > 0);
    if (amount <= 0) return;
    if (engine::TextMeshProUGUI* text = moneyText.Get()) text->SetText(std::to_string(amount));
}

void MyStorage::TriggerStartEvent() {
    if (!_oneTime) return;
    _oneTime = false;
    if (engine::ParticleSystem* particle = angryParticle.Get()) particle->Play();
}

}  // namespace Game::Scripts::Runner
