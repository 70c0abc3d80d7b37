/*
 * Keeps what a character carries in two views, a pile per kind and one carry order in which item k
 * sits in slot k. When the character's zone wait completes, CollectOrDropResources starts a
 * routine for the storage it finds, which moves one item per pass while the wait flag holds.
 * currentCapacity is counted by hand beside the two lists, so adding or removing has to change all
 * three and then call SetStackStates, which derives Full, Idle or Empty from the count.
 * ReArrangeSlots closes gaps and sets the slot heights.
 */
#include "game/carrying/stack/IdleStack.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "framework/core/extensions/NumberExtensions.h"
#include "framework/core/pools/ZObjectPool.h"
#include "framework/core/pools/ZPooledObject.h"
#include "framework/ui/RangeInputField.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/StackQueries.h"
#include "game/carrying/items/PlayerFollower.h"
#include "game/carrying/stack/LerpNodeController.h"
#include "game/carrying/storages/CheckoutInputStorage.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/carrying/storages/TrashStorage.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/saved/CharacterPersistData.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace ZorvStudio::ArcadeIdleSystem {

using engine::Transform;
using engine::Vector3;

// ---- creation and properties ----

void IdleStack::Init() {
    isReady = true;
    if (engine::GameObject* marker = capacityObject.Get()) marker->SetActive(false);
    CreateComponents();
    InitStackProperties(true);
    resourceItems.clear();
    SelectStackType();
    CreateTower(0, 0);
    BuildJoints(0, 0);
    // Has to come before the starting items: it gives each listed kind its pile, so that KindOrNew
    // finds one instead of logging a warning and making it.
    Build();
    _audioSource = GetComponentInChildren<engine::AudioSource>(true);
    if (startingItemCount > 0) CollectInStart();
    if (isPlayer) GetIsTutorialDone();
}

void IdleStack::Build() {
    // Null entries are skipped, and a kind listed twice still gets a single pile, because FindKind
    // already finds the first one.
    for (const auto& currency : collectibleCurrencies)
        if (currency && !FindKind(currency)) resourceItems.push_back({currency, {}});
}

// Starting items are put straight into their slots without AddOneItem, so there is no jump and no
// wallet credit. With startingItemCount at 3 on an empty stack they fill slots 0, 1 and 2 and the
// count ends at 3.
void IdleStack::CollectInStart() {
    currentStackState = StackStates::Idle;
    for (int i = 0; i < startingItemCount; ++i) {
        Transform* slot = SlotAt(currentCapacity);
        engine::GameObject* copy = engine::Instantiate(startResourceItem, slot);
        auto* item = copy ? copy->GetComponent<ResourceItem>() : nullptr;
        if (!item) {
            engine::Log::Error("IdleStack: the starting item template has no ResourceItem; no starting items.");
            // Every copy comes from the same template, so the next one would lack the component as
            // well; the loop gives up after removing this copy.
            if (copy) engine::Object::Destroy(copy);
            return;
        }
        KindOrNew(item->currency).items.emplace_back(item);
        allResItems.emplace_back(item);
        item->transform()->SetLocalPosition(Vector3::zero);
        item->transform()->SetLocalRotation(engine::Quaternion::identity);
        ++currentCapacity;
    }
}

void IdleStack::Start() {
    // The zones a character stands in at once: their routines are listed without growing.
    collectRoutines.reserve(kZonesAtOnce);
    dropRoutines.reserve(kZonesAtOnce);
    if (towerMovement == TowerMovements::Lerp && lerpNodeController) StartCoroutine(InitLerpNode());
}

// Update leaves the controller alone until the flag is set, 0.2 seconds after the controller was
// given its starting position.
engine::Routine IdleStack::InitLerpNode() {
    lerpNodeController->Init(StackPoint()->position());
    co_await engine::WaitForSeconds(0.2f);
    _lerpNodeEnabled = true;
}

void IdleStack::Update() {
    if (!_lerpNodeEnabled) return;
    if (LerpNodeController* controller = lerpNodeController.Get()) controller->SetY(StackPoint()->position().y);
}

// Attaching here and detaching in OnDisable keeps the two calls paired for characters that are not
// the player. A player's stack is not attached here and needs its own call to AddListener.
void IdleStack::OnEnable() {
    StopAllCoroutines();
    if (!isPlayer) AddListener();
}

void IdleStack::OnDisable() {
    StopAllCoroutines();
    if (!isPlayer) RemoveListener();
}

// The wait objects hold a copy of the seconds, so a changed duration takes effect only once they
// are rebuilt. With false the character's values are not read, which is how ChangeCapacity keeps
// the number it was given from being overwritten.
void IdleStack::InitStackProperties(bool useCharacterItemValues) {
    if (useCharacterItemValues) SetCharacterItemProperties();
    _waitForCollect = engine::WaitForSeconds(collectDuration);
    _waitForDrop = engine::WaitForSeconds(dropDuration);
    collectCapacity = capacity;
    _isInitialized = true;
}

// The saved record wins over the catalogue item, but only when the character's own item is the one
// set on this stack. InitCharacterPersistData is called before the record is read. With neither
// source the current field values stay. The collect duration serves for dropping as well.
void IdleStack::SetCharacterItemProperties() {
    ICarryingCharacter* ch = Character();
    if (ch && characterItem && ch->brainCharacterItem() == characterItem) {
        ch->InitCharacterPersistData();
        if (auto record = ch->persistData()) {
            capacity = collectCapacity = record->collectCapacity;
            collectDuration = dropDuration = record->collectDuration;
            return;
        }
    }
    if (!characterItem) return;
    capacity = collectCapacity = characterItem->collectCapacity;
    collectDuration = dropDuration = characterItem->collectDuration;
}

void IdleStack::ChangeCollectSpeed(float duration) {
    collectDuration = dropDuration = duration;
    _waitForCollect = engine::WaitForSeconds(collectDuration);
    _waitForDrop = engine::WaitForSeconds(dropDuration);
}

void IdleStack::ChangeStack() {
    ICarryingCharacter* ch = Character();
    auto record = ch ? ch->persistData() : nullptr;
    if (!record) return;
    // Read before SelectStackType runs, because CreateTower and BuildJoints are given the size
    // from before the upgrade. From 5 columns and 2 rows they receive 4 and 2.
    const int oldColumns = maxWidthItemAmount;
    const int oldRows = maxHeightItemAmount;
    collectCapacity = record->collectCapacity;
    SetStackStates();
    SelectStackType();
    ChangeCollectSpeed(record->collectDuration);
    CreateTower(oldColumns - 1, oldRows);
    BuildJoints(oldColumns - 1, oldRows);
}

void IdleStack::ChangeStackDuration(float stackDuration) { ChangeCollectSpeed(stackDuration); }

void IdleStack::ChangeCapacity(int c) {
    capacity = collectCapacity = c;
    InitStackProperties(false);
}

void IdleStack::OnCharacterLevelUpgrade(const std::shared_ptr<CharacterItem>& item) {
    ICarryingCharacter* ch = Character();
    auto record = ch ? ch->persistData() : nullptr;
    if (item && record && item->id == record->id) ChangeStack();
}

void IdleStack::GetIsTutorialDone() {
    auto* persist = Game::Scripts::Managers::PersistManager::Instance();
    _isTutorialDone = persist && persist->isTutorialDone();
}

// Null when no character is set or when the behaviour does not implement the interface, so the
// result has to be tested before use.
ICarryingCharacter* IdleStack::Character() const { return dynamic_cast<ICarryingCharacter*>(character.Get()); }

Transform* IdleStack::StackPoint() const {
    Transform* point = firstStackTransform.Get();
    return point ? point : transform();
}

// ---- the listener and its routines ----

void IdleStack::AddListener() {
    ICarryingCharacter* ch = Character();
    if (auto* event = ch ? ch->zoneWaitCompleted() : nullptr) event->Attach(this, &IdleStack::CollectOrDropResources);
}

void IdleStack::RemoveListener() {
    ICarryingCharacter* ch = Character();
    if (auto* event = ch ? ch->zoneWaitCompleted() : nullptr) event->Detach(this, &IdleStack::CollectOrDropResources);
}

// The storage is looked up from the collider towards its parents, outputs first, then inputs, then
// trash. An input storage is normally dropped into, but its collider tagged OutZone makes the
// stack collect from it instead. The trash routine is not listed, so StopRoutines does not reach
// it; it ends by its own tests or with StopAllCoroutines.
void IdleStack::CollectOrDropResources(engine::Collider& collider) {
    ICarryingCharacter* ch = Character();
    if (!ch || !ch->IsZoneWaitCompleted() || !isActiveAndEnabled()) return;
    if (auto* output = collider.GetComponentInParent<OutputStorage>()) {
        collectRoutines.push_back(StartCoroutine(CollectRoutine(engine::Ref<Storage>(output))));
    } else if (auto* input = collider.GetComponentInParent<InputStorage>()) {
        if (collider.CompareTag("OutZone"))
            collectRoutines.push_back(StartCoroutine(CollectRoutine(engine::Ref<Storage>(input))));
        else
            dropRoutines.push_back(StartCoroutine(DropRoutine(engine::Ref<Storage>(input))));
    } else if (auto* trash = collider.GetComponentInParent<TrashStorage>()) {
        StartCoroutine(TrashRoutine(trash));
    }
}

void IdleStack::StopRoutines() {
    for (engine::Coroutine routine : collectRoutines)
        if (routine) StopCoroutine(routine);
    collectRoutines.clear();
    for (engine::Coroutine routine : dropRoutines)
        if (routine) StopCoroutine(routine);
    dropRoutines.clear();
}

// Stricter than AddOneItem, which makes a missing pile for a character that is not the player;
// here the kind must already have one.
bool IdleStack::WillCarry(const ResourceItem& item) const {
    return currentStackState != StackStates::Full &&
           std::any_of(resourceItems.begin(), resourceItems.end(),
                       [&](const KindStack& k) { return k.currency == item.currency; });
}

engine::Routine IdleStack::CollectRoutine(engine::Ref<Storage> target) {
    while (true) {
        // Resolved anew on each pass, since the storage may be destroyed during a wait.
        Storage* storage = target.Get();
        // A full stack or outstanding special items end the routine, while an empty storage only
        // makes it wait a frame. A character standing in the zone therefore collects as soon as
        // something appears.
        if (!storage || !FindKind(storage->currency) || currentStackState == StackStates::Full ||
            throwerResourceCount != 0)
            co_return;
        // Other characters give way while a player is at the storage.
        if (storage->hasPlayer && !isPlayer) co_return;
        if (storage->currentState != Storage::State::Empty && isReady) {
            // The newest item leaves only for a stack that will carry it.
            ResourceItem* newest = storage->items.empty() ? nullptr : storage->items.back().Get();
            // AddOneItem simply returns for an item it refuses, so one already taken off the
            // storage would then be on neither side. That is why this test precedes TakeLastItem.
            if (newest && !WillCarry(*newest)) co_return;
            ResourceItem* item = storage->TakeLastItem();
            if (item) {
                PlayFeedbacks();
                AddOneItem(item);
                co_await _waitForCollect;
            }
            co_await _waitTillNextFrame;
        } else {
            co_await _waitTillNextFrame;
        }
        SetStackStates();
        ICarryingCharacter* ch = Character();
        if (!ch || !ch->IsZoneWaitCompleted()) co_return;
    }
}

engine::Routine IdleStack::DropRoutine(engine::Ref<Storage> target) {
    while (true) {
        SetStackStates();
        Storage* storage = target.Get();
        if (!storage) co_return;
        std::shared_ptr<Currency> kindCurrency = storage->currency;
        // A checkout accepts several kinds, so the pile is chosen on each pass from the topmost
        // carried item it accepts. Successive passes may thus drop different kinds.
        if (auto* checkout = dynamic_cast<CheckoutInputStorage*>(storage)) {
            if (!CheckCurrency(checkout->checkoutCurrencies)) co_return;
            kindCurrency = FindLastContainedCurrency(checkout->checkoutCurrencies);
            if (!kindCurrency) co_return;
        }
        KindStack* kind = FindKind(kindCurrency);
        if (!kind || currentStackState == StackStates::Empty) co_return;
        ResourceItem* item = kind->items.empty() ? nullptr : kind->items.back().Get();
        // Read straight after StartCoroutine, so AddItem has to set it before its first wait. It
        // is also a local of this pass, so the pointer must not be written to later.
        bool took = false;
        if (item && storage->CanAddItem() && isReady) {
            PlayFeedbacks();
            StartCoroutine(storage->AddItem(item, dropDuration, &took));
        }
        if (!took) {
            co_await _waitTillNextFrame;
        } else {
            // Counted out, off the carry order and debited only now that the storage has it.
            kind->items.pop_back();
            // Any item dropped by the player counts here, not just special ones. With capacity 10,
            // 10 items and 2 special ones on top, two drops bring this to 0, but the count is then
            // 10 and still Full; collecting needs a third drop.
            if (isPlayer && throwerResourceCount > 0) --throwerResourceCount;
            if (CanUseTutorial(4)) MakeDoughFollower();
            --currentCapacity;
            std::erase_if(allResItems, [item](const ItemRef& r) { return r.Get() == item; });
            // Debits the value that AddOneItem credited. TrashRoutine, DropItems, TakeAllItems and
            // ClearStack make no such call, so a note leaving through them is not debited by this
            // class.
            if (economyCurrency && item->currency == economyCurrency) IdleInventory::SpendMoney(item->value);
            SetStackStates();
            // The item may have come from the middle of the carry order, in which case those above
            // it each move down one slot.
            ReArrangeSlots();
            co_await _waitForDrop;
            co_await _waitTillNextFrame;
        }
        SetStackStates();
        ICarryingCharacter* ch = Character();
        if (!ch || !ch->IsZoneWaitCompleted()) co_return;
    }
}

engine::Routine IdleStack::TrashRoutine(engine::Ref<TrashStorage> target) {
    while (true) {
        TrashStorage* trash = target.Get();
        if (!trash) co_return;
        // Nothing to throw away or a full bin does not end this routine; it idles frame by frame
        // until that changes or the character's wait flag drops.
        if (allResItems.empty() || currentStackState == StackStates::Empty || trash->IsFull()) {
            co_await _waitTillNextFrame;
        } else {
            // The kind comes from the top of the carry order and the item from the top of that
            // kind's pile. Both lists are appended to together, so the two are normally the same
            // item.
            ResourceItem* top = allResItems.back().Get();
            KindStack* kind = top ? FindKind(top->currency) : nullptr;
            ResourceItem* item = kind && !kind->items.empty() ? kind->items.back().Get() : nullptr;
            if (!item) co_return;
            bool took = false;
            StartCoroutine(trash->AddItem(item, dropDuration, &took));
            if (took) {
                Forget(item);
                --currentCapacity;
                ReArrangeSlots();
                co_await _waitForDrop;
            }
            co_await _waitTillNextFrame;
        }
        SetStackStates();
        ICarryingCharacter* ch = Character();
        if (!ch || !ch->IsZoneWaitCompleted()) {
            co_await engine::NextFrame{};
            co_return;
        }
    }
}

// Makes an object that follows the first stacked item and registers it as the first dough.
// AddOneItem checks for that registration before it starts step 5.
void IdleStack::MakeDoughFollower() {
    IOnboardingSteps* onboarding = CarryingSeams::Onboarding();
    if (!onboarding) return;
    engine::GameObject* go = engine::GameObject::Create("DoughFollower");
    go->AddComponent<PlayerFollower>()->player = onboarding->firstPizza();
    onboarding->SetFirstDough(go->transform());
    onboarding->StartRelatedTutorial(4, true, true);
}

// ---- adding ----

IdleStack::KindStack* IdleStack::FindKind(const std::shared_ptr<Currency>& currency) {
    for (KindStack& k : resourceItems)
        if (k.currency == currency) return &k;
    return nullptr;
}

// The reference points into resourceItems, and adding another kind may move the elements. Use it
// at once and do not keep it across a further call.
IdleStack::KindStack& IdleStack::KindOrNew(const std::shared_ptr<Currency>& currency) {
    if (KindStack* found = FindKind(currency)) return *found;
    engine::Log::Warning(engine::StrCat("IdleStack on '", gameObject()->name(), "': no pile for '",
                                        currency ? currency->id : std::string("none"),
                                        "'; one is made. List the kind in collectibleCurrencies."));
    resourceItems.push_back({currency, {}});
    return resourceItems.back();
}

// Also sweeps out entries whose item no longer exists. The count is left alone, so the caller has
// to lower currentCapacity itself.
void IdleStack::Forget(ResourceItem* item) {
    for (KindStack& k : resourceItems)
        std::erase_if(k.items, [item](const ItemRef& r) { return !r || r.Get() == item; });
    std::erase_if(allResItems, [item](const ItemRef& r) { return !r || r.Get() == item; });
}

// Rotates the item back and jumps it onto its slot; however the flight ends, it ends as if done.
void IdleStack::JumpOn(ResourceItem& item, float rotateDuration, float duration, bool placeAtStart,
                       const Vector3& start, bool releaseOnRotate) {
    Transform& t = *item.transform();
    // The tween callbacks may run after the stack or the item is gone, so they hold refs and test
    // them instead of keeping pointers.
    engine::Ref<IdleStack> self(this);
    engine::Ref<ResourceItem> ref(&item);
    // ReArrangeSlots does not move items in the air, so the flag is cleared first and the call
    // then settles this one in its slot.
    auto land = [self, ref] {
        if (ResourceItem* i = ref.Get()) i->isInAir = false;
        if (IdleStack* s = self.Get()) s->ReArrangeSlots();
    };
    auto rotated = engine::DOLocalRotate(t, Vector3::zero, rotateDuration).SetEase(engine::Ease::Linear);
    // Decides which of the two tweens lands the item. A special item lands when the rotation ends,
    // after 0.25 seconds, whatever the length of its jump; an ordinary one lands when the jump
    // ends.
    if (releaseOnRotate) {
        rotated.OnKill([ref, land] {
            if (ResourceItem* i = ref.Get()) i->transform()->SetLocalRotation(engine::Quaternion::identity);
            land();
        });
    } else {
        rotated.OnKill([ref] {
            if (ResourceItem* i = ref.Get()) i->transform()->SetLocalRotation(engine::Quaternion::identity);
        });
    }
    item.isInAir = true;
    // The target is the local origin, so the item must already be a child of its slot when this is
    // called.
    auto jump = engine::DOLocalJump(t, Vector3::zero, jumpPower, 1, duration).SetEase(engine::Ease::Linear);
    if (placeAtStart)
        jump.OnStart([ref, start] {
            if (ResourceItem* i = ref.Get()) i->transform()->SetPosition(start);
        });
    if (!releaseOnRotate) jump.OnKill(land);
}

void IdleStack::AddOneItem(ResourceItem* item) {
    if (!item) return;
    // A player's stack refuses kinds without a pile, while for other characters KindOrNew makes
    // one below. A refused item is left untouched.
    if ((isPlayer && !FindKind(item->currency)) || currentStackState == StackStates::Full) return;
    Transform& t = *item->transform();
    // A flight from elsewhere may still be running on this transform. It is ended first, so that
    // it neither competes with the new jump nor runs its end callback after the item is stacked.
    engine::Tweens::KillByTarget(&t);
    t.SetLocalScale(Vector3::one);
    // Taken before the parent changes; the jump puts the item back at this world position when it
    // starts.
    const Vector3 start = t.position();
    // The count before the increment is the index of the next free slot: with 3 items carried,
    // slots 0 to 2 are in use and this one goes to slot 3.
    t.SetParent(SlotAt(currentCapacity));
    KindOrNew(item->currency).items.emplace_back(item);
    JumpOn(*item, 0.25f, jumpDuration, true, start, false);
    if (CanUseTutorial(5) && collectibleCurrencies.size() > 1 && item->currency == collectibleCurrencies[1]) {
        IOnboardingSteps* onboarding = CarryingSeams::Onboarding();
        if (onboarding && onboarding->firstDough()) onboarding->StartRelatedTutorial(5, true, true);
    }
    // Raised before OnStacked, which recognises the first item on an empty stack by a count of
    // exactly 1.
    ++currentCapacity;
    allResItems.emplace_back(item);
    OnStacked(*item);
    if (economyCurrency && item->currency == economyCurrency) IdleInventory::EarnMoney(item->value);
    SetStackStates();
}

void IdleStack::OnStacked(ResourceItem& item) {
    if (currentCapacity != 1) return;
    if (IOnboardingSteps* onboarding = CarryingSeams::Onboarding()) onboarding->SetFirstPizza(item.transform());
}

// There is no test for Full, so a stack of 10 out of 10 goes to 11. The wallet is not credited
// here either.
void IdleStack::AddSpecialItem(ResourceItem* item, float duration, bool useStartTech) {
    if (!item) return;
    Transform& t = *item->transform();
    const Vector3 start = useStartTech ? t.position() : Vector3::zero;
    t.SetParent(SlotAt(currentCapacity));
    KindOrNew(item->currency).items.emplace_back(item);
    // With useStartTech the jump begins where the item was before it got its new parent, otherwise
    // at the bottom slot.
    const Vector3 from = useStartTech ? start : (slots.empty() ? t.position() : slots[0]->position());
    JumpOn(*item, 0.25f, duration, true, from, true);
    ++currentCapacity;
    // Raised before SetStackStates, because SetCapacityObject does nothing while this is above 0
    // and so leaves the marker as it was.
    ++throwerResourceCount;
    allResItems.emplace_back(item);
    SetStackStates();
}

void IdleStack::ReArrangeSlots() {
    // Removing dead entries first is what lets the loop below use each item without a null test.
    std::erase_if(allResItems, [](const ItemRef& r) { return !r; });
    if (allResItems.empty()) return;
    const float base = 0.5f * allResItems.front()->defaultY;
    float sum = 0.0f;
    for (size_t k = 0; k < allResItems.size(); ++k) {
        ResourceItem* item = allResItems[k].Get();
        Transform* slot = SlotAt(static_cast<int>(k));
        if (!slot) continue;
        Transform* t = item->transform();
        if (t->parent() != slot) t->SetParent(slot);
        // Each slot rises by half its item's currentY, less half the first item's defaultY. With
        // both at 0.4 throughout, base is 0.2 and the running sums 0.2, 0.4 and 0.6 put the slots
        // at 0, 0.2 and 0.4.
        sum += 0.5f * item->currentY;
        Vector3 at = slot->localPosition();
        at.y = sum - base;
        slot->SetLocalPosition(at);
        // An item still in the air is left to its jump; landing calls this method again.
        if (!item->isInAir) engine::DOLocalMove(*t, Vector3::zero, 0.1f).SetEase(engine::Ease::Linear);
    }
}

// ---- emptying ----

std::vector<ResourceItem*> IdleStack::TakeAllItems() {
    // Hands the items over, bottom first. They are neither destroyed nor moved and still hang from
    // their slots, so the caller decides what becomes of them.
    std::vector<ResourceItem*> taken;
    for (const ItemRef& ref : allResItems)
        if (ResourceItem* item = ref.Get()) taken.push_back(item);
    for (KindStack& k : resourceItems) k.items.clear();
    allResItems.clear();
    currentCapacity = 0;
    SetStackStates();
    return taken;
}

void IdleStack::EraseAllItems() {
    std::vector<ItemRef> items;
    // The stack counts as empty from here on, before the first item has shrunk, so new items can
    // be added while the old ones disappear.
    for (ResourceItem* item : TakeAllItems()) items.emplace_back(item);
    std::reverse(items.begin(), items.end());
    // An inactive stack cannot run the routine, so its items are destroyed at once.
    if (isActiveAndEnabled()) {
        StartCoroutine(EraseRoutine(std::move(items)));
        return;
    }
    for (const ItemRef& ref : items)
        if (ResourceItem* item = ref.Get()) engine::Object::Destroy(item->gameObject());
}

engine::Routine IdleStack::EraseRoutine(std::vector<ItemRef> items) {
    // Cut short (the stack went inactive), the rest is destroyed at once.
    struct DestroyRest {
        // Points at the routine's own parameter, which lives in the coroutine frame and outlasts
        // this local, so the destructor can still read it when the routine is stopped.
        std::vector<ItemRef>* items;
        size_t next = 0;
        ~DestroyRest() {
            if (engine::Application::isQuitting()) return;
            for (size_t i = next; i < items->size(); ++i)
                if (ResourceItem* item = (*items)[i].Get()) engine::Object::Destroy(item->gameObject());
        }
    } rest{&items};
    const float step = eraseDuration;
    // next moves on only after the wait, so a routine cut short during it also destroys the item
    // that was still shrinking. With step at 0.1 a new item starts every 0.05 seconds, and
    // neighbours overlap.
    for (; rest.next < items.size(); ++rest.next) {
        if (ResourceItem* item = items[rest.next].Get()) item->Destroy(step);
        co_await engine::WaitForSeconds(step / 2.0f);
    }
}

void IdleStack::ClearStack() {
    auto* pool = ZObjectPool::Instance();
    for (const ItemRef& ref : allResItems) {
        ResourceItem* item = ref.Get();
        if (!item) continue;
        item->SetDefaultSettings();
        engine::GameObject* go = item->gameObject();
        // The pool refuses copies it did not make; those would be left behind.
        if (pool && go->GetComponent<ZPooledObject>())
            pool->DestroyObject(go, 0.0f);
        else
            engine::Object::Destroy(go);
    }
    allResItems.clear();
    for (KindStack& k : resourceItems) k.items.clear();
    currentCapacity = 0;
    SetStackStates();
}

// Takes up to amount items off one pile within a single call, so they fly together, and stops
// early when the pile runs out. The target position is read at launch and not followed afterwards.
void IdleStack::DropItems(Transform& target, const std::shared_ptr<Currency>& currency, int amount) {
    KindStack* kind = FindKind(currency);
    if (!kind || currentCapacity == 0) return;
    for (int n = 0; n < amount && !kind->items.empty(); ++n) {
        ResourceItem* item = kind->items.back().Get();
        kind->items.pop_back();
        if (!item) continue;
        Transform& t = *item->transform();
        // Off its slot, the item no longer moves with the character during the flight.
        t.SetParent(nullptr);
        engine::Ref<engine::GameObject> obj(item->gameObject());
        // However the flight ends, the item goes.
        engine::DOJump(t, target.position(), 1.0f, 1, dropDuration).SetEase(engine::Ease::Linear).OnKill([obj] {
            if (engine::GameObject* go = obj.Get()) engine::Object::Destroy(go);
        });
        --currentCapacity;
        std::erase_if(allResItems, [item](const ItemRef& r) { return r.Get() == item; });
        ReArrangeSlots();
        PlayFeedbacks();
        SetStackStates();
    }
}

// ---- queries ----

bool StackHasCurrency(const IdleStack* stack, const std::shared_ptr<Currency>& currency) {
    return stack && stack->HasCurrency(currency);
}

bool IdleStack::HasCurrency(const std::shared_ptr<Currency>& currency) const {
    return currency && std::any_of(allResItems.begin(), allResItems.end(),
                                   [&](const ItemRef& r) { return r && r->currency == currency; });
}

ResourceItem* IdleStack::PeekLastItem() const {
    if (allResItems.empty()) {
        engine::Log::Error("IdleStack.PeekLastItem: the stack is empty; check its state first.");
        return nullptr;
    }
    return allResItems.back().Get();
}

// Asks which kinds this stack may collect, not what it carries now; FindLastContainedCurrency
// answers the latter.
bool IdleStack::CheckCurrency(const std::vector<std::shared_ptr<Currency>>& list) const {
    return std::any_of(list.begin(), list.end(), [this](const auto& c) {
        return std::find(collectibleCurrencies.begin(), collectibleCurrencies.end(), c) != collectibleCurrencies.end();
    });
}

std::shared_ptr<Currency> IdleStack::FindLastContainedCurrency(
    const std::vector<std::shared_ptr<Currency>>& list) const {
    // Walks from the top down. With bread, coffee, bread carried and only coffee listed, the
    // answer is coffee although bread lies on top.
    for (auto it = allResItems.rbegin(); it != allResItems.rend(); ++it) {
        const ResourceItem* item = it->Get();
        if (item && std::find(list.begin(), list.end(), item->currency) != list.end()) return item->currency;
    }
    return nullptr;
}

bool IdleStack::CanPlayFeedback() const {
    ICarryingCharacter* ch = Character();
    if (!ch || !_audioSource || ch->characterType() != CharacterType::Player) return false;
    auto* persist = Game::Scripts::Managers::PersistManager::Instance();
    return persist && persist->soundsEnabled();
}

bool IdleStack::CanUseTutorial(int tutorialIndex) const {
    // _isTutorialDone is a copy taken by GetIsTutorialDone, so progress saved later is not noticed
    // until that runs again.
    if (!isPlayer || _isTutorialDone || gameAreaLevel != GameAreaLevel::Pizza) return false;
    IOnboardingSteps* onboarding = CarryingSeams::Onboarding();
    return onboarding && onboarding->tutorialCount() == tutorialIndex;
}

// ---- states and feedback ----

void IdleStack::SetStackStates() {
    ICarryingCharacter* ch = Character();
    auto carry = [&](bool state) {
        if (ch) ch->SetCarrying(state);
        isCarrying = state;
    };
    // With a capacity of 10, a count of 0 is Empty, 1 to 9 Idle, and 10 or more Full. Full is
    // tested first, so a capacity of 0 gives Full even with nothing carried. For a stack on the
    // back only this branch touches the carrying flag.
    if (currentCapacity >= collectCapacity) {
        currentStackState = StackStates::Full;
        carry(true);
        SetCapacityObject(true);
    } else if (currentCapacity <= 0) {
        currentStackState = StackStates::Empty;
        if (stackPlace == StackPlaces::Hand) carry(false);
        SetCapacityObject(false);
    } else {
        currentStackState = StackStates::Idle;
        if (stackPlace == StackPlaces::Hand) carry(true);
        SetCapacityObject(false);
        if (CanUseTutorial(3))
            if (IOnboardingSteps* onboarding = CarryingSeams::Onboarding())
                onboarding->StartRelatedTutorial(3, true, true);
    }
}

void IdleStack::SetCapacityObject(bool state) {
    engine::GameObject* marker = capacityObject.Get();
    if (!isPlayer || throwerResourceCount != 0 || !marker) return;
    if (!state) {
        marker->SetActive(false);
        return;
    }
    marker->SetActive(true);
    // The marker hangs from the top occupied slot, so 10 items put it on slot 9, raised by
    // maxOffset.
    if (currentCapacity > 0)
        if (Transform* top = SlotAt(currentCapacity - 1)) {
            marker->transform()->SetParent(top);
            marker->transform()->SetLocalPosition(Vector3(0.0f, maxOffset, 0.0f));
        }
}

void IdleStack::SetMaxObject(bool state) {
    engine::GameObject* marker = capacityObject.Get();
    if (auto* canvas = marker ? marker->GetComponent<engine::Canvas>() : nullptr) canvas->SetEnabled(state);
}

void IdleStack::PlayFeedbacks() {
    if (!CanPlayFeedback()) return;
    // The pitch follows the number of items at the time of the call. CollectRoutine calls this
    // before adding and DropRoutine before removing, but DropItems after its item is gone.
    const float pitch = NumberExtensions::Remap(static_cast<float>(allResItems.size()), 0.0f,
                                                static_cast<float>(collectCapacity), minPitch, maxPitch, false);
    _audioSource->SetPitch(pitch);
    _audioSource->Play();
    if (auto* feedback = Game::Scripts::Managers::FeedbackManager::Instance())
        feedback->GenerateHapticPatternsHaptics();
}

// ---- areas, vehicles, editor ----

void IdleStack::OnAreaLevelChanged() {
    if (!isPlayer) return;
    auto* manager = Game::Scripts::Managers::GameManager::Instance();
    // Without a manager the stack counts as not shown. When it is shown, the character's values
    // are read again before the state is derived from them.
    const bool shown = manager && manager->currentAreaLevel == gameAreaLevel;
    if (engine::GameObject* group = groupObject.Get()) group->SetActive(shown);
    if (Transform* point = firstStackTransform.Get()) point->gameObject()->SetActive(shown);
    if (!shown) return;
    InitStackProperties(true);
    SetStackStates();
}

void IdleStack::SetStackerPositions(Transform& stackPoint, Transform& stackerParent) {
    transform()->SetPosition(stackerParent.position());
    if (Transform* point = firstStackTransform.Get()) {
        // The slots are children of this point, so moving it carries the whole tower along. The
        // item scales are redone at the end, since the new parent may have a scale of its own.
        point->SetParent(&stackPoint);
        point->SetLocalPosition(Vector3::zero);
        point->SetLocalRotation(engine::Quaternion::identity);
        point->SetLocalScale(Vector3::one);
    }
    auto* manager = Game::Scripts::Managers::GameManager::Instance();
    if (engine::GameObject* group = groupObject.Get())
        group->SetActive(manager && manager->currentAreaLevel == gameAreaLevel);
    UpdateResourceItemScales();
}

void IdleStack::UpdateResourceItemScales() {
    for (size_t k = 0; k < allResItems.size(); ++k) {
        ResourceItem* item = allResItems[k].Get();
        if (!item) continue;
        Transform* t = item->transform();
        Transform* slot = t->parent();
        // Scale one is set while the item has no parent, which makes it the size in the world;
        // under the slot it would be multiplied by the slot's scale. The item then returns to the
        // same slot.
        t->SetParent(nullptr);
        t->SetLocalScale(Vector3::one);
        t->SetParent(slot, true);
        t->SetLocalPosition(Vector3::zero);
    }
}

void IdleStack::AdjustStackerPoints(Transform& basePoint) {
    if (LerpNodeController* controller = lerpNodeController.Get()) controller->AdjustY(basePoint);
}

void IdleStack::SetEditorPanelValues(IEditorPanel& panel) {
    if (!isPlayer) return;
    if (RangeInputField* field = panel.playerStackCapacity()) field->SetInitialValue(static_cast<float>(capacity));
}

void IdleStack::GetEditorPanelValues(IEditorPanel& panel) {
    if (!isPlayer) return;
    // The fraction is cut off, so 7.9 becomes 7. The state follows at the next SetStackStates.
    if (RangeInputField* field = panel.playerStackCapacity()) collectCapacity = static_cast<int>(field->Value());
}

}  // namespace ZorvStudio::ArcadeIdleSystem
