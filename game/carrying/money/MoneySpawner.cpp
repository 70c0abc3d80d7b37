/*
 * Runs a pile through a cycle of payment, landing, readiness and collection. SpawnMoney sends
 * notes into the slots and schedules SetReady. Collection needs both _hasItem and _hasPlayer, so
 * whichever comes second, the readiness or the player's entry, sets it off. CollectAll sends the
 * notes to the player, resets the pile for the next payment and schedules the credit. Both waits
 * allow for the object going inactive: the readiness is kept in _readyPending for OnEnable, and
 * the credit is paid at once.
 */
#include "game/carrying/money/MoneySpawner.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/CarryingSeams.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace ZorvStudio::ArcadeIdleSystem {

using engine::Transform;
using engine::Vector3;

namespace {

// A short spread still starts every note with some flight.
float Spread(float step, int i) {
    // With a step of 0.04, indexes 0 and 1 give 0 and 0.04, both under 0.05, and become 0.02;
    // index 2 keeps 0.08.
    const float d = step * static_cast<float>(i);
    return d < 0.05f ? step * 0.5f : d;
}

void ToPool(const engine::Ref<engine::GameObject>& note) {
    engine::GameObject* go = note.Get();
    if (!go) return;
    if (auto* pool = ZObjectPool::Instance()) pool->DestroyObject(go, 0.0f);
}

}  // namespace

void MoneySpawner::Start() {
    ToggleCollider(false);
    _slotAmount = static_cast<int>(slots.size());
    if (IPlayerHub* hub = CarryingSeams::PlayerHub()) _moneyJumpPoint = hub->moneyPoint();
    if (auto* layers = Game::Scripts::Managers::LayerManager::Instance()) _playerLayerIndex = layers->GetPlayerIndex();
}

void MoneySpawner::OnEnable() {
    if (!_readyPending) return;
    _readyPending = false;
    SetReady();
}

void MoneySpawner::OnDisable() {}

void MoneySpawner::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject()->layer() != _playerLayerIndex) return;
    _hasPlayer = true;
    CollectAll();
}

void MoneySpawner::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->layer() == _playerLayerIndex) _hasPlayer = false;
}

void MoneySpawner::ToggleCollider(bool b) {
    if (!useToggleCollider) return;
    if (engine::Collider* c = myCollider.Get()) c->SetEnabled(b);
    // Switching the collider off forgets the player, who has to enter again before the next
    // collection. Without useToggleCollider the flag survives, and a player who stays inside
    // collects the next pile as soon as it is ready.
    if (!b) _hasPlayer = false;
}

void MoneySpawner::IncreaseIndexes() {
    ++_slotIndex;
    // Wraps around, so a payment larger than the slot count puts several notes in one slot.
    if (_slotIndex >= _slotAmount) _slotIndex = 0;
}

void MoneySpawner::SpawnMoney(Transform& myTransform, bool useMultiplier, int myAmount) {
    int n = myAmount;
    if (useMultiplier) {
        IPlayerHub* hub = CarryingSeams::PlayerHub();
        // Fractions are cut off: 5 with a multiplier of 1.5 asks for 7 notes.
        n = static_cast<int>(static_cast<float>(myAmount) * (hub ? hub->MoneyMultiplier() : 1.0f));
    }
    spawnAmount = n;
    auto* pool = ZObjectPool::Instance();
    if (n > 0 && pool && !slots.empty()) {
        const float step = totalDelay / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            engine::GameObject* note = pool->CreateObject(objectTemplate);
            if (!note) break;
            Transform& t = *note->transform();
            t.SetPosition(myTransform.position());
            Transform* slot = slots[static_cast<size_t>(_slotIndex)].Get();
            t.SetParent(slot ? slot : transform());
            const float d = Spread(step, i);
            if (useZeroLocalRotate) engine::DOLocalRotate(t, Vector3::zero, d).SetEase(moveEase);
            engine::Ref<MoneySpawner> self(this);
            engine::Ref<engine::GameObject> ref(note);
            // Killed or completed, the note has landed.
            engine::DOLocalJump(t, Vector3::zero, jumpPower, 1, d).SetEase(moveEase).OnKill([self, ref] {
                if (MoneySpawner* s = self.Get()) s->OnJumpCompleted(ref.Get());
            });
            // Listed before it lands, so a collection during the flight takes it too.
            createdObjectsTransforms.emplace_back(&t);
            IncreaseIndexes();
        }
    }
    if (isActiveAndEnabled())
        StartCoroutine(SetReadyWithDelay());
    else
        _readyPending = true;
}

void MoneySpawner::OnJumpCompleted(engine::GameObject* note) {
    ++_currentCount;
    // Landings past the slot count fall on occupied slots, so the note is hidden: with 12 slots
    // the 13th goes inactive. CollectAll shows it again when its jump to the player starts.
    if (note && _currentCount > _slotAmount) note->SetActive(false);
}

engine::Routine MoneySpawner::SetReadyWithDelay() {
    // Cut short (the pile went inactive), it is ready on the next enable.
    struct Pending {
        engine::Ref<MoneySpawner> spawner;
        bool done = false;
        ~Pending() {
            // done keeps a normal end from marking the pile ready a second time.
            if (MoneySpawner* s = spawner.Get(); s && !done) s->_readyPending = true;
        }
    } pending{this};
    co_await engine::WaitForSeconds(takeAllDelay);
    pending.done = true;
    SetReady();
}

void MoneySpawner::SetReady() {
    _hasItem = true;
    ToggleCollider(true);
    // A player already inside causes no new trigger entry, so the collection starts here.
    if (_hasPlayer) CollectAll();
}

void MoneySpawner::CollectAll() {
    if (!_hasItem || !_hasPlayer) return;
    // Counted before the list is cleared below, as n is also the sum to pay.
    const int n = static_cast<int>(createdObjectsTransforms.size());
    if (n > 0) {
        const float step = takeAllDelay / static_cast<float>(n);
        for (int i = 0; i < n; ++i) {
            // Runs from the newest note to the oldest: of 10 notes, index 9 goes first.
            Transform* t = createdObjectsTransforms[static_cast<size_t>(n - 1 - i)].Get();
            if (!t) continue;
            // Has to come before the new jump, which has the same target and would be killed as
            // well.
            engine::Tweens::KillByTarget(t);
            engine::Ref<engine::GameObject> note(t->gameObject());
            engine::Ref<Transform> point = _moneyJumpPoint;
            engine::Ref<Transform> self(t);
            // The note waits its turn, then shows and jumps to the player; it goes back to the pool
            // however the jump ends.
            engine::DOLocalJump(*t, Vector3::zero, playerJumpPower, 1, collectJumpDuration)
                .SetDelay(Spread(step, i))
                .OnStart([self, point] {
                    if (Transform* tr = self.Get()) {
                        tr->gameObject()->SetActive(true);
                        // Reparented when the jump starts, so a waiting note stays on the pile
                        // instead of moving with the player.
                        if (Transform* p = point.Get()) tr->SetParent(p);
                    }
                })
                .OnKill([note] { ToPool(note); });
        }
    }
    _hasItem = false;
    createdObjectsTransforms.clear();
    _slotIndex = 0;
    _currentCount = 0;
    ToggleCollider(false);
    if (isActiveAndEnabled())
        StartCoroutine(EarnMoneyWithDelay(n));
    else
        IdleInventory::EarnMoney(n);
}

engine::Routine MoneySpawner::EarnMoneyWithDelay(int amount) {
    // However the wait ends (the pile went inactive, its scene unloaded), the pile is paid once;
    // only at quit nothing is credited.
    struct Credit {
        int amount;
        bool paid = false;
        void Pay() {
            // The destructor also runs after a normal end, and this flag makes its call do
            // nothing.
            if (paid) return;
            paid = true;
            IdleInventory::EarnMoney(amount);
        }
        ~Credit() {
            if (!engine::Application::isQuitting()) Pay();
        }
    } credit{amount};
    co_await engine::WaitForSeconds(totalDelay);
    credit.Pay();
}

}  // namespace ZorvStudio::ArcadeIdleSystem
