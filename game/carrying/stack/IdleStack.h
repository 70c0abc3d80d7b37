#pragma once
// A character's carried stack: one last-in-first-out pile per carried kind plus every carried item
// in carry order, on a tower of slot points. At a storage, after the character's zone wait, it
// collects from outputs and drops into inputs one item per step. Money notes of its economy kind
// credit the wallet when stacked and debit it when dropped.
//
// Sections: creation and properties; the listener and its routines; adding; emptying; states,
// feedback and tutorial; areas and editor panel; the tower (IdleStackTower.cpp).
#include <memory>
#include <vector>

#include "engine/animation/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/carrying/IAreaLevelGetter.h"
#include "game/carrying/ICarryingCharacter.h"
#include "game/carrying/IEditorPanel.h"
#include "game/carrying/IEditorPanelGetter.h"
#include "game/carrying/IEditorPanelSetter.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/state/catalogue/CharacterItem.h"
#include "game/state/catalogue/Currency.h"
#include "game/state/catalogue/GameAreaLevel.h"

namespace ZorvStudio::ArcadeIdleSystem {

class Storage;
class TrashStorage;
class LerpNodeController;

enum class StackStates { Idle = 0, Full = 1, Empty = 2 };

class IdleStack : public engine::MonoBehaviour,
                  public IAreaLevelGetter,
                  public IEditorPanelSetter,
                  public IEditorPanelGetter {
public:
    enum class StackTypes { SingleTower = 0, MultipleTower = 1 };
    enum class TowerMovements { Solid = 0, Hinged = 1, Fixed = 2, Lerp = 3 };
    enum class StackPlaces { Back = 0, Hand = 1 };
    using ItemRef = engine::Ref<ResourceItem>;

    // One pile per carried kind, newest on top.
    struct KindStack {
        std::shared_ptr<Currency> currency;
        std::vector<ItemRef> items;
    };

    bool canJoinZone = true;  // written by the café queue zone; not read here
    GameAreaLevel gameAreaLevel = GameAreaLevel::Pizza;
    StackPlaces stackPlace = StackPlaces::Back;
    engine::Ref<engine::Transform> firstStackTransform;  // the stack point: every slot's parent
    engine::Ref<engine::GameObject> groupObject;
    StackTypes stackType = StackTypes::SingleTower;
    float eraseDuration = 0.1f;
    int startingItemCount = 0;
    engine::Prefab startResourceItem;
    std::shared_ptr<CharacterItem> characterItem;
    std::shared_ptr<Currency> economyCurrency;  // the money kind
    std::shared_ptr<Currency> protectedCurrency;
    std::vector<std::shared_ptr<Currency>> collectibleCurrencies;  // entry 1 is what the tutorial's last step waits for
    int maxHeightItemAmount = 0;                                   // rows
    int maxWidthItemAmount = 5;                                    // columns
    TowerMovements towerMovement = TowerMovements::Solid;
    float minAngle = 0.0f;
    float massScale = 0.7f;
    float connectedMassScale = 0.5f;
    float slotDrag = 0.0f;
    float maxPitch = 3.0f;
    float minPitch = 0.5f;
    int collectCapacity = 10;  // the capacity in force
    float jumpPower = 2.0f;
    float jumpDuration = 0.5f;
    int capacity = 0;
    bool isPlayer = false;
    bool isCarrying = false;
    engine::Ref<engine::GameObject> capacityObject;  // the full marker, with a canvas
    float maxOffset = 0.5f;
    int currentCapacity = 0;  // the count
    float collectDuration = 0.3f;
    float dropDuration = 0.1f;
    engine::Ref<LerpNodeController> lerpNodeController;
    std::vector<KindStack> resourceItems;
    std::vector<ItemRef> allResItems;  // carry order, bottom first: item k sits in slot k
    std::vector<engine::Ref<engine::Transform>> slots;
    int throwerResourceCount = 0;              // special items still counted; collecting waits while above 0
    engine::Ref<engine::Behaviour> character;  // ICarryingCharacter
    StackStates currentStackState = StackStates::Empty;
    std::vector<engine::Coroutine> collectRoutines;
    std::vector<engine::Coroutine> dropRoutines;
    static constexpr size_t kZonesAtOnce = 4;
    bool isReady = true;

    StackStates CurrentStackState() const { return currentStackState; }
    void SetCurrentStackState(StackStates state) { currentStackState = state; }

    // ---- creation and properties ----
    void Awake() override { Init(); }
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    virtual void Init();
    void InitStackProperties(bool useCharacterItemValues);
    virtual void SetCharacterItemProperties();
    void ChangeStack();
    void ChangeStackDuration(float stackDuration);
    void ChangeCapacity(int c);
    void OnCharacterLevelUpgrade(const std::shared_ptr<CharacterItem>& item);
    void GetIsTutorialDone();
    bool isInitialized() const { return _isInitialized; }
    float collectWait() const { return _waitForCollect.seconds; }
    float dropWait() const { return _waitForDrop.seconds; }

    // ---- the listener ----
    void AddListener();
    void RemoveListener();
    void CollectOrDropResources(engine::Collider& collider);
    void StopRoutines();

    // ---- adding ----
    virtual void AddOneItem(ResourceItem* item);
    // A reward item on top, past the capacity; collecting waits until as many items were dropped.
    void AddSpecialItem(ResourceItem* item, float duration, bool useStartTech);
    void ReArrangeSlots();

    // ---- emptying ----
    std::vector<ResourceItem*> TakeAllItems();
    // Throws everything away, top first, shrinking one item after another.
    void EraseAllItems();
    // Every item back to the pool (copies not from the pool are destroyed).
    void ClearStack();
    void DropItems(engine::Transform& target, const std::shared_ptr<Currency>& currency, int amount);

    // ---- queries ----
    bool IsFull() const { return currentStackState == StackStates::Full; }
    // Some carried item is of that kind.
    bool HasCurrency(const std::shared_ptr<Currency>& currency) const;
    // The top of the carry order; null (logged) when empty.
    ResourceItem* PeekLastItem() const;
    bool CanPlayFeedback() const;
    bool CanUseTutorial(int tutorialIndex) const;
    KindStack* FindKind(const std::shared_ptr<Currency>& currency);
    bool CheckCurrency(const std::vector<std::shared_ptr<Currency>>& list) const;
    // The kind of the topmost carried item whose kind is listed; null when none.
    std::shared_ptr<Currency> FindLastContainedCurrency(const std::vector<std::shared_ptr<Currency>>& list) const;

    // ---- states and feedback ----
    virtual void SetStackStates();
    void SetCapacityObject(bool state);
    void SetMaxObject(bool state);
    void PlayFeedbacks();

    // ---- areas, vehicles, editor ----
    void OnAreaLevelChanged() override;
    void SetStackerPositions(engine::Transform& stackPoint, engine::Transform& stackerParent);
    void UpdateResourceItemScales();
    void AdjustStackerPoints(engine::Transform& basePoint);
    void SetEditorPanelValues(IEditorPanel& panel) override;
    void GetEditorPanelValues(IEditorPanel& panel) override;

    // ---- the tower ----
    void CreateComponents();
    void SelectStackType();
    // Builds every missing cell of the grid; cells are listed in `slots` column by column.
    void CreateTower(int x, int y);
    void CreateHinges(int x, int y);
    void CreateFixedJoint(int x, int y);
    static int FindBiggestSquareOfNumber(int number);
    const std::vector<std::vector<engine::Ref<engine::Transform>>>& grid() const { return _collectStorageList; }
    bool lerpNodeEnabled() const { return _lerpNodeEnabled; }

protected:
    ICarryingCharacter* Character() const;
    engine::Transform* StackPoint() const;
    // Grows the tower, as an upgrade would, until the slot exists.
    engine::Transform* SlotAt(int index);
    KindStack& KindOrNew(const std::shared_ptr<Currency>& currency);
    // Takes the item off its pile and the carry order.
    void Forget(ResourceItem* item);
    void BuildJoints(int x, int y);
    void ChangeCollectSpeed(float duration);
    void OnStacked(ResourceItem& item);
    void JumpOn(ResourceItem& item, float rotateDuration, float duration, bool placeAtStart,
                const engine::Vector3& start, bool releaseOnRotate);

    engine::Ref<engine::AudioSource> _audioSource;
    engine::Vector3 _firstStackPosition;
    std::vector<std::vector<engine::Ref<engine::Transform>>> _collectStorageList;  // [column][row]
    engine::Vector3 _sampleColVecs{1.0f, 0.3f, 1.0f};
    bool _isTutorialDone = false;
    bool _isInitialized = false;
    bool _lerpNodeEnabled = false;
    engine::WaitForSeconds _waitForDrop{0.1f};
    engine::WaitForSeconds _waitForCollect{0.3f};
    engine::WaitForEndOfFrame _waitTillNextFrame;

private:
    engine::Routine CollectRoutine(engine::Ref<Storage> storage);
    engine::Routine DropRoutine(engine::Ref<Storage> storage);
    engine::Routine TrashRoutine(engine::Ref<TrashStorage> trash);
    engine::Routine EraseRoutine(std::vector<ItemRef> items);
    engine::Routine InitLerpNode();
    void CollectInStart();
    void Build();
    void MakeDoughFollower();
    bool WillCarry(const ResourceItem& item) const;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
