/*
 * Throws a placed note and credits its value by way of a short routine. ThrowAllMoney records the
 * note and starts the wait, and Throw then follows the collect mode read in Start: an icon sent to
 * the counter, or a jump of the note itself. Until the throw begins, a guard object in the routine
 * answers for the note's value.
 */
#include "game/carrying/money/CurrencyStorage.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "game/carrying/money/CurrencySender.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace ZorvStudio::ArcadeIdleSystem {

void CurrencyStorage::ThrowAllMoney() {
    const bool fresh =
        !slots.empty() && slots[0] && std::find(_thrown.begin(), _thrown.end(), slots[0]) == _thrown.end();
    if (fresh && isActiveAndEnabled()) {
        // Recorded before the routine starts, so a second call during the wait cannot throw the
        // same note again. The haptic below still plays on such a call.
        _thrown.push_back(slots[0]);
        StartCoroutine(GetMoneyWithDelay(density * 0.0f, slots[0]));
    }
    if (auto* feedback = Game::Scripts::Managers::FeedbackManager::Instance())
        feedback->GenerateHaptic(Game::Scripts::Managers::HapticType::Success);
}

engine::Routine CurrencyStorage::GetMoneyWithDelay(float delay, engine::Ref<engine::Transform> money) {
    // Cut short before its turn, the note is thrown at once, so its value still arrives.
    struct Pending {
        CurrencyStorage* storage;
        engine::Ref<CurrencyStorage> alive;
        engine::Ref<engine::Transform> note;
        bool done = false;
        ~Pending() {
            // The alive reference is checked before the raw storage pointer is used, since the
            // component may already be destroyed.
            if (done || engine::Application::isQuitting() || !alive) return;
            engine::Transform* t = note.Get();
            // A note that is gone or inactive is not credited here.
            if (!t || !t->gameObject()->activeInHierarchy()) return;
            IdleInventory::EarnMoney(storage->value);
            engine::Object::Destroy(t->gameObject());
        }
    } pending{this, this, money};
    co_await engine::WaitForSeconds(delay);
    // Set before the throw, which takes over the crediting; otherwise the guard could pay for the
    // same note again.
    pending.done = true;
    if (engine::Transform* t = money.Get()) Throw(*t);
}

void CurrencyStorage::Throw(engine::Transform& note) {
    if (_mode.typeIndex == 1) {
        note.gameObject()->SetActive(false);
        // The raw value goes out because the sender applies the multiplier; the jump below credits
        // the plain value.
        if (auto* sender = CurrencySender::Instance()) sender->SendMoneyToUI(note, 1, value);
        return;
    }
    if (_mode.typeIndex != 0) throw std::out_of_range("typeIndex");
    note.SetParent(_mode.moneyJumpPoint.Get());
    engine::Ref<engine::GameObject> obj(note.gameObject());
    // Copied so the callbacks do not need this storage to outlive the jump.
    const int worth = value;
    // A jump cut short credits as its landing would; the note goes either way.
    auto land = [obj, worth] {
        IdleInventory::EarnMoney(worth);
        if (engine::GameObject* go = obj.Get()) {
            go->SetActive(false);
            engine::Object::Destroy(go, 0.1f);
        }
    };
    engine::DOLocalJump(note, engine::Vector3::zero, _mode.jumpPower, 1, _mode.jumpDuration)
        .SetEase(_mode.jumpEase)
        .OnKill(land)
        .OnTargetLost([worth] { IdleInventory::EarnMoney(worth); });
}

}  // namespace ZorvStudio::ArcadeIdleSystem
