/*
 * Runs a pile that is collected once and remembers that in the save store. Start either switches
 * off a pile already collected or prepares the mode, the player's layer and the timing. The
 * player's entry leads to ThrowMoney, which starts parallel coroutines for the notes, the sum, the
 * onboarding and the closing. Their delays derive from density and amount, so the notes go first,
 * the sum is credited next and the object goes inactive last.
 */
#include "game/carrying/money/MoneyLauncher.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/storage/SaveSystem.h"
#include "engine/tween/TransformTweens.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/money/CurrencySender.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/wallet/IdleInventory.h"

namespace ZorvStudio::ArcadeIdleSystem {

void MoneyLauncher::Start() {
    engine::SaveStore& store = engine::SaveSystem::Store();
    if (store.KeyExists(launcherKey) && store.Load(launcherKey, false)) {
        ToggleLauncher(false, true);
        return;
    }
    // With the defaults, 0.1 * 20 + 0.1 gives 2.1 seconds, just after the sum is credited at 2.0;
    // closing earlier would cut that wait short.
    _tutorialDelay = density * static_cast<float>(amount) + 0.1f;
    _mode = MoneyCollectMode::Read();
    if (auto* layers = Game::Scripts::Managers::LayerManager::Instance()) _playerLayerIndex = layers->GetPlayerIndex();
    std::reverse(slots.begin(), slots.end());
}

void MoneyLauncher::ToggleLauncher(bool val, bool canHideObject) {
    if (engine::Collider* c = myCol.Get()) c->SetEnabled(val);
    if (canHideObject) gameObject()->SetActive(val);
    _isDone = val;
}

// Stops at the smaller of amount and the number of slots. The note becomes a child of its slot,
// and since ThrowMoney later moves the slot's own transform, the note travels with it.
void MoneyLauncher::CreateItems() {
    for (int i = 0; i < amount && static_cast<size_t>(i) < slots.size(); ++i) {
        engine::Transform* slot = slots[static_cast<size_t>(i)].Get();
        if (!slot) continue;
        if (engine::GameObject* note = engine::Instantiate(moneyTemplate, slot))
            note->transform()->SetLocalPosition(engine::Vector3::zero);
    }
}

void MoneyLauncher::OnTriggerEnter(engine::Collider& other) {
    if (!_isDone && other.gameObject()->layer() == _playerLayerIndex) ThrowMoney();
}

void MoneyLauncher::ThrowMoney() {
    for (int i = 0; i < amount; ++i) {
        // An index past the slots gets an empty reference: its coroutine waits and then does
        // nothing, so amount may exceed the slot count.
        engine::Ref<engine::Transform> note =
            static_cast<size_t>(i) < slots.size() ? slots[static_cast<size_t>(i)] : engine::Ref<engine::Transform>();
        StartCoroutine(GetMoneyWithDelay(density * static_cast<float>(i), note));
    }
    StartCoroutine(EarnMoneyWithDelay(density * static_cast<float>(amount)));
    if (auto* feedback = Game::Scripts::Managers::FeedbackManager::Instance())
        feedback->GenerateHaptic(Game::Scripts::Managers::HapticType::Success);
    if (!RemoteConfigs::RemoteConfigData::Configs().isTutorialDisabled) StartCoroutine(StartTutorialWithDelay());
    StartCoroutine(CloseWithDelay());
    // Has to follow the start of CloseWithDelay, which clears the flag before its wait; set
    // earlier, it would end up false while the pile is being collected.
    _isDone = true;
}

void MoneyLauncher::ThrowNote(engine::Transform& note) {
    if (_mode.typeIndex == 1) {
        note.gameObject()->SetActive(false);
        if (auto* sender = CurrencySender::Instance()) sender->SendMoneyToUI(note, 1, value);
        return;
    }
    if (_mode.typeIndex != 0) throw std::out_of_range("typeIndex");
    // The jump ends at local zero, so the new parent decides where the note lands.
    note.SetParent(_mode.moneyJumpPoint.Get());
    engine::Ref<engine::GameObject> obj(note.gameObject());
    // However the jump ends, the note goes.
    engine::DOLocalJump(note, engine::Vector3::zero, _mode.jumpPower, 1, _mode.jumpDuration)
        .SetEase(_mode.jumpEase)
        .OnKill([obj] {
            if (engine::GameObject* go = obj.Get()) {
                go->SetActive(false);
                engine::Object::Destroy(go, 0.1f);
            }
        });
}

engine::Routine MoneyLauncher::GetMoneyWithDelay(float delay, engine::Ref<engine::Transform> money) {
    // Cut short before its turn, the note is thrown at once, so what it carries is not lost.
    struct Pending {
        MoneyLauncher* launcher;
        engine::Ref<MoneyLauncher> alive;
        engine::Ref<engine::Transform> note;
        bool done = false;
        void Throw() {
            if (done) return;
            done = true;
            engine::Transform* t = note.Get();
            // launcher is a raw pointer, so alive is tested before it is used.
            if (!t || !alive) return;
            if (launcher->_mode.typeIndex == 1) {
                // The launcher is going inactive: no icon can fly from it, the value is credited.
                t->gameObject()->SetActive(false);
                IPlayerHub* hub = CarryingSeams::PlayerHub();
                // The product is cut to a whole number: a value of 5 with a multiplier of 1.5 pays
                // 7.
                IdleInventory::EarnMoney(
                    static_cast<int>(static_cast<float>(launcher->value) * (hub ? hub->MoneyMultiplier() : 1.0f)));
            } else {
                // A jumping note carries no money, as the sum is paid by EarnMoneyWithDelay, so it
                // can simply go.
                engine::Object::Destroy(t->gameObject());
            }
        }
        ~Pending() {
            if (!engine::Application::isQuitting()) Throw();
        }
    } pending{this, this, money};
    co_await engine::WaitForSeconds(delay);
    // Set before ThrowNote, so the destructor at the end of the coroutine does not handle the note
    // a second time.
    pending.done = true;
    if (engine::Transform* t = money.Get()) ThrowNote(*t);
}

void MoneyLauncher::Credit() {
    // EarnMoneyWithDelay gets here twice on a normal run, by its own call and by Pending's
    // destructor; the second one stops here.
    if (_credited) return;
    _credited = true;
    IdleInventory::EarnMoney(totalMoneyValue);
    engine::SaveSystem::Store().Save(launcherKey, true);
}

engine::Routine MoneyLauncher::EarnMoneyWithDelay(float delay) {
    // Stopped before its time (the launcher went inactive), the pile is credited and saved at once;
    // only at quit nothing is credited, and the pile is there again on the next run.
    struct Pending {
        engine::Ref<MoneyLauncher> launcher;
        ~Pending() {
            if (engine::Application::isQuitting()) return;
            if (MoneyLauncher* l = launcher.Get()) l->Credit();
        }
    } pending{this};
    co_await engine::WaitForSeconds(delay);
    Credit();
}

engine::Routine MoneyLauncher::StartTutorialWithDelay() {
    co_await engine::WaitForSeconds(_tutorialDelay);
    if (IOnboardingSteps* onboarding = CarryingSeams::Onboarding()) onboarding->StartRelatedTutorial(2, true, true);
}

engine::Routine MoneyLauncher::CloseWithDelay() {
    // Off before the wait, so the player cannot trigger the pile again while it is being
    // collected.
    if (engine::Collider* c = myCol.Get()) c->SetEnabled(false);
    _isDone = false;  // ThrowMoney sets it again right after
    co_await engine::WaitForSeconds(_tutorialDelay);
    engine::DOScale(*transform(), 0.0f, 0.5f);
    gameObject()->SetActive(false);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
