#pragma once
// The slot container every item passes through: a producer's output, a machine's input and
// output, a counter, a table, a customer's request. Adding is a routine that counts the item as in
// flight while its tween runs and lists it when it lands; characters collect and drop through their
// carried stacks. The kinds (InputStorage, OutputStorage, ...) override adding, taking and clearing.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/tween/Tween.h"
#include "game/carrying/DataType.h"
#include "game/carrying/ICarryingCharacter.h"
#include "game/carrying/IEditorPanel.h"
#include "game/carrying/IEditorPanelGetter.h"
#include "game/carrying/IEditorPanelSetter.h"
#include "game/carrying/IMachine.h"
#include "game/carrying/IProducer.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/state/catalogue/BuildingType.h"
#include "game/state/catalogue/Currency.h"

namespace ZorvStudio::ArcadeIdleSystem {

class Storage : public engine::MonoBehaviour, public IEditorPanelSetter, public IEditorPanelGetter {
public:
    enum class State { Idle = 0, Empty = 1, Full = 2 };
    enum class CurrencyType { Pizza = 0, Drink = 1 };
    using ItemRef = engine::Ref<ResourceItem>;

    State currentState = State::Empty;
    DataType dataType = DataType::Default;
    int capacity = 0;
    std::shared_ptr<Currency> currency;
    engine::Ref<engine::Collider> trigger;
    std::vector<engine::Ref<engine::Transform>> slots;
    std::vector<ItemRef> items;                   // landed items, oldest first
    engine::Event<ResourceItem*> onAddItem;       // landed and listed
    engine::Event<ResourceItem*> inAirItemAdded;  // started flying in
    engine::Event<ResourceItem*> onTakeItem;
    engine::Event<> onStart;
    engine::Event<> onRemoveAllItems;
    engine::Event<> onHaveNoCurrency;  // the player entered carrying nothing of this kind
    engine::Event<> onExit;            // the player left
    int lastSlotIndex = 0;
    ProduceMethod produceMethod = ProduceMethod::InPlace;
    bool isDisabled = false;
    bool isDisabled2 = false;
    bool isDisabled3 = false;
    bool isMachine = false;        // a taken item keeps its parent
    bool isMachineOutput = false;  // a take lowers the machine's slot index
    bool hasPlayer = false;
    bool useMax = false;
    bool disableKill = false;  // arranging leaves an item's tweens running
    bool isFull = false;       // stored plus in flight reached capacity, also with nothing stored
    engine::Ref<engine::GameObject> maxObject;
    engine::Ref<engine::Behaviour> producer;  // IProducer
    engine::Ref<engine::Behaviour> machine;   // IMachine
    int disappearLimit = 0;
    int tutorialStackAmount = 0;
    int tutorialIndex = 0;
    float offset = 0.1f;
    float jumpPower = 2.0f;
    float maxOffset = 1.0f;
    float maxShowDuration = 0.6f;
    CurrencyType currencyType = CurrencyType::Pizza;
    std::vector<engine::Ref<engine::Behaviour>> characters;  // ICarryingCharacter, inside the trigger
    engine::Ref<engine::Transform> workerPoint;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Start it as a routine; its first step runs inside the call and writes `accepted` (when given):
    // false leaves the item untouched with the caller. A stopped add lands the item at once.
    virtual engine::Routine AddItem(ResourceItem* item, float duration, bool* accepted = nullptr);
    virtual void RemoveAllItems();
    virtual void ReArrangeSlots();
    virtual ResourceItem* TakeFirstItem();
    // The newest item, or null; the currency is not looked at here.
    virtual ResourceItem* TakeLastItem(const std::shared_ptr<Currency>& wanted);
    virtual ResourceItem* TakeLastItem(engine::Transform* newParent, float jumpPower, float duration);
    ResourceItem* TakeLastItem();
    // The newest item left in place; null (logged) when empty.
    ResourceItem* PeekLastItem() const;
    // The newest item jumps onto `newTransform` and stays listed.
    void TransferItem(engine::Transform& newTransform);
    // Items back to the pool (copies not from the pool are destroyed); no event.
    void ClearStorageWithPool();

    void InitSlots();
    void InitCustomSlots(std::vector<engine::Ref<engine::Transform>> newSlots);
    void CheckState();
    bool IsFull() const { return currentState == State::Full; }
    bool IsEmpty() const { return currentState == State::Empty; }
    bool CanAddItem() const { return currentState != State::Full && !isDisabled && !isDisabled2 && !isDisabled3; }
    void SetCapacity(int cap);
    void SetFields(std::shared_ptr<Currency> cur, int cap, ProduceMethod proMet);
    void SetCollider(bool value);
    int inAirItemCount() const { return _inAirItemCount; }
    bool isMaxShowing() const { return _isShowing; }

    void SetEditorPanelValues(IEditorPanel& panel) override;
    void GetEditorPanelValues(IEditorPanel& panel) override;

    void StartTutorial(int index);
    // Arms the counter exactly when the saved tutorial is not done.
    void CheckTutorial();
    bool hasTutorial() const { return _hasTutorial; }
    // Bound in the scene to the take and add events.
    void OnTutorialItemTake();
    void OnTutorialItemAdd();

    // The add routine's landing: the routine calls it when the tween ends, or at once when stopped.
    struct PendingAdd {
        engine::Ref<Storage> storage;
        ItemRef item;
        bool done = false;
        void Land();
        ~PendingAdd();
    };

protected:
    // An add routine that takes nothing.
    static engine::Routine Refuse(bool* accepted);
    static void Tell(bool* accepted, bool value) {
        if (accepted) *accepted = value;
    }
    // The slot the next add goes to, and the local point it flies to there.
    engine::Transform* NextSlot() const;
    engine::Vector3 AddTarget(engine::Transform& slot) const;
    // Stops the item's tweens (unless disableKill) and starts the produce-method tween towards
    // `target`; returns the one to wait for.
    engine::Tween PlayProduceTween(ResourceItem& item, const engine::Vector3& target, float duration);
    // Step 5 of an add: listed, counted, arranged, events.
    virtual void FinishAdd(ResourceItem* item);
    // The storage's object is on its way out: nothing lands any more.
    bool IsGoingAway() const;
    void CheckIsMax();
    void HideMax();
    ICarryingCharacter* PlayerCharacter();
    int WrapCount() const;
    void ReserveRoom();
    void RemoveEntry(std::vector<ItemRef>::iterator it);

    int _playerLayerIndex = -1;
    int _workerLayerIndex = -1;
    int _slotCount = 0;
    int _inAirItemCount = 0;
    bool _hasSingleSlot = false;
    bool _hasTutorial = false;
    bool _isShowing = false;
    engine::Ref<engine::Behaviour> _playerCharacter;
    engine::Coroutine _maxRoutine;

private:
    // A huge capacity reserves no more than this per slot; a slot's own children besides the items.
    static constexpr int kMaxReservedPerSlot = 256;
    static constexpr int kSlotExtraChildren = 4;
    engine::Routine ShowMax();
    static bool Listed(const std::vector<engine::Ref<engine::Behaviour>>& list, const engine::Behaviour* b);
};

}  // namespace ZorvStudio::ArcadeIdleSystem
