#pragma once
// The money pile beside a paying customer: a payment becomes notes worth 1 each that jump from the
// payer into the pile's slots; when the player walks in, every note jumps to the player and the
// wallet is credited once for the whole pile, `totalDelay` later.
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/tween/Ease.h"

namespace ZorvStudio::ArcadeIdleSystem {

class MoneySpawner : public engine::MonoBehaviour {
public:
    int spawnAmount = 10;  // notes of the last payment
    bool useZeroLocalRotate = false;
    bool useToggleCollider = false;  // the trigger is on only while the pile is ready
    bool useFixedMoneyAmount = false;
    engine::Ease moveEase = engine::Ease::OutCubic;
    float totalDelay = 0.4f;    // spread of one payment's landings; delay of the credit after a collection
    float takeAllDelay = 0.5f;  // from a payment until the pile can be collected; spread of the collection
    float jumpPower = 0.6f;
    float playerJumpPower = 0.2f;
    float collectJumpDuration = 0.5f;
    engine::Prefab objectTemplate;  // the note, from ZObjectPool
    engine::Ref<engine::Collider> myCollider;
    std::vector<engine::Ref<engine::Transform>> createdObjectsTransforms;  // notes in the pile, in spawn order
    std::vector<engine::Ref<engine::Transform>> slots;

    bool CanPlayerTake() const { return _hasItem && _hasPlayer; }
    bool hasItem() const { return _hasItem; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // A payment of myAmount from the payer (times the player's money multiplier when asked).
    void SpawnMoney(engine::Transform& myTransform, bool useMultiplier, int myAmount);
    // Only when the pile is ready and the player inside.
    void CollectAll();
    void ToggleCollider(bool b);

private:
    void OnJumpCompleted(engine::GameObject* note);
    void IncreaseIndexes();
    engine::Routine SetReadyWithDelay();
    engine::Routine EarnMoneyWithDelay(int amount);
    void SetReady();

    engine::Ref<engine::Transform> _moneyJumpPoint;
    int _slotIndex = 0;
    int _slotAmount = 0;
    bool _hasItem = false;
    bool _hasPlayer = false;
    int _playerLayerIndex = -1;
    int _currentCount = 0;
    bool _readyPending = false;  // a ready routine was cut short: the pile is ready on the next enable
};

}  // namespace ZorvStudio::ArcadeIdleSystem
