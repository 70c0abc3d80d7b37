/*
 * Moves items through a set of slot transforms and tracks how full they are. An add parents the
 * item to the next slot, counts it as in flight and starts a tween; a guard object then passes it
 * to FinishAdd, which lists it, arranges the slots and raises the add event. Takes drop an entry
 * and lower lastSlotIndex. CheckState derives currentState and isFull from listed plus in-flight
 * items, so it has to run after a change to the list, the flight count or the capacity.
 */
#include "game/carrying/storages/Storage.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/core/pools/ZObjectPool.h"
#include "framework/core/pools/ZPooledObject.h"
#include "framework/ui/RangeInputField.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/StackQueries.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/saved/PersistManager.h"

namespace ZorvStudio::ArcadeIdleSystem {

using engine::Transform;
using engine::Vector3;

namespace {

// The % operator keeps the sign of the dividend, so a negative index is lifted back into range: -1
// with 4 slots becomes 3. A count of zero gives 0 instead of a division.
int Mod(int value, int count) {
    if (count <= 0) return 0;
    const int m = value % count;
    return m < 0 ? m + count : m;
}

ICarryingCharacter* CharacterOf(engine::Collider& collider) {
    return collider.gameObject()->GetComponent<ICarryingCharacter>();
}

}  // namespace

// ---- start-up and slots ----

void Storage::Start() {
    InitSlots();
    CheckState();
    if (auto* layers = Game::Scripts::Managers::LayerManager::Instance()) {
        _playerLayerIndex = layers->GetPlayerIndex();
        _workerLayerIndex = layers->GetWorkerIndex();
    }
    if (IPlayerHub* hub = CarryingSeams::PlayerHub())
        _playerCharacter = dynamic_cast<engine::Behaviour*>(hub->character());
    onStart.Raise();
}

void Storage::InitSlots() {
    // Dead links go first, then a default slot at the origin fills an empty list. A single slot
    // stacks its items; several slots have the items spread over them.
    std::erase_if(slots, [](const engine::Ref<Transform>& s) { return !s; });
    if (slots.empty()) {
        engine::GameObject* slot = engine::GameObject::Create("DefaultSlot", transform());
        slot->transform()->SetLocalPosition(Vector3::zero);
        slots.push_back(slot->transform());
    }
    _slotCount = static_cast<int>(slots.size());
    _hasSingleSlot = _slotCount == 1;
    ReserveRoom();
}

// Room for a full storage: the list and every slot (adds in flight may all head for one slot)
// take a full load without growing, so filling the storage allocates nothing.
void Storage::ReserveRoom() {
    if (capacity <= 0) return;
    items.reserve(static_cast<size_t>(capacity));
    const int perSlot = std::min(capacity, kMaxReservedPerSlot) + kSlotExtraChildren;
    for (const engine::Ref<Transform>& slot : slots)
        if (Transform* t = slot.Get()) t->ReserveChildren(std::max(perSlot, t->childCount()));
}

void Storage::InitCustomSlots(std::vector<engine::Ref<Transform>> newSlots) {
    slots = std::move(newSlots);
    InitSlots();
}

// Several slots with a capacity above their count have no place for the extra items: adds and
// arranging wrap at the smaller of the two.
int Storage::WrapCount() const {
    // At least 1 even before InitSlots has run. Four slots wrap at 3 for capacity 3, and at 4 for
    // capacity 10 or 0.
    if (_slotCount <= 0) return 1;
    if (capacity <= 0) return _slotCount;
    return std::min(_slotCount, capacity);
}

// lastSlotIndex moves on landing, not at take-off, so adds started together head for the same
// slot; ReArrangeSlots spreads them once they are listed.
Transform* Storage::NextSlot() const {
    if (slots.empty()) return nullptr;
    return slots[static_cast<size_t>(Mod(lastSlotIndex, _hasSingleSlot ? 1 : WrapCount()))].Get();
}

// The child count includes items still flying in, as an add parents its item at once. With
// disappearLimit 5 and offset 0.1, lastSlotIndex 8 stops at k = 5 (height 0.5), while 3 gives k =
// 2 (height 0.2).
Vector3 Storage::AddTarget(Transform& slot) const {
    if (slot.childCount() == 0) return Vector3::zero;
    int k = slot.childCount();
    if (disappearLimit != 0) k = lastSlotIndex > disappearLimit ? disappearLimit : lastSlotIndex - 1;
    return Vector3(0.0f, offset * static_cast<float>(k), 0.0f);
}

// ---- state ----

void Storage::CheckState() {
    // With nothing listed the state stays Empty whatever is in flight. For capacity 3 and three
    // items flying it is Empty with isFull true; after the first lands, 1 + 2 = 3 makes it Full.
    const int stored = static_cast<int>(items.size());
    if (stored == 0) {
        currentState = State::Empty;
        isFull = _inAirItemCount >= capacity;
        return;
    }
    const int n = stored + _inAirItemCount;
    currentState = n < capacity ? State::Idle : State::Full;
    isFull = n >= capacity;
}

void Storage::SetCapacity(int cap) {
    capacity = cap;
    ReserveRoom();
    CheckState();
}

void Storage::SetFields(std::shared_ptr<Currency> cur, int cap, ProduceMethod proMet) {
    currency = std::move(cur);
    capacity = cap;
    produceMethod = proMet;
    ReserveRoom();
    CheckState();
}

void Storage::SetCollider(bool value) {
    if (engine::Collider* c = trigger.Get()) c->SetEnabled(value);
}

bool Storage::IsGoingAway() const {
    engine::GameObject* go = gameObject();
    return destroyRequested() || !go || go->destroyRequested() || go->isBeingDestroyed();
}

// ---- adding ----

engine::Routine Storage::Refuse(bool* accepted) {
    // As a coroutine of its own, it lets an override that is a plain function return a refusal.
    Tell(accepted, false);
    co_return;
}

engine::Routine Storage::AddItem(ResourceItem* item, float duration, bool* accepted) {
    Transform* slot = NextSlot();
    if (!item || currentState == State::Full || !slot) {
        Tell(accepted, false);
        co_return;
    }
    Tell(accepted, true);
    // The target is worked out before SetParent, because afterwards the item would count as a
    // child of the slot: with two items there, offset 0.1 and no disappearLimit, it would aim at
    // 0.3 instead of 0.2.
    const Vector3 target = AddTarget(*slot);
    Transform* t = item->transform();
    t->SetParent(slot);
    // InPlace grows the item from zero to the scale it has now, so a scale left from elsewhere
    // must be reset first.
    t->SetLocalScale(Vector3::one);
    ++_inAirItemCount;
    // From here the item is counted in flight: however the routine ends, it lands once.
    PendingAdd pending{this, item};
    inAirItemAdded.Raise(item);
    CheckState();
    engine::Tween flight = PlayProduceTween(*item, target, duration);
    co_await flight;
    pending.Land();
    co_await engine::NextFrame{};
}

// done is set before FinishAdd, whose listeners may stop this very routine and so bring the
// destructor here again. A storage destroyed during the flight is skipped.
void Storage::PendingAdd::Land() {
    if (done) return;
    done = true;
    Storage* s = storage.Get();
    if (!s || s->IsGoingAway()) return;
    s->FinishAdd(item.Get());
}

// Destroying the coroutine frame runs this, which is how an add stopped in mid-flight still lands;
// after a normal landing, done makes it do nothing.
Storage::PendingAdd::~PendingAdd() {
    // At quit nothing lands; everything goes with the engine.
    if (!engine::Application::isQuitting()) Land();
}

void Storage::FinishAdd(ResourceItem* item) {
    // The flight count drops before the item is listed, so the item is not counted twice: 2 listed
    // and 1 flying become 3 listed, still 3 in all.
    --_inAirItemCount;
    if (!item) {  // destroyed on the way
        CheckState();
        return;
    }
    items.emplace_back(item);
    ++lastSlotIndex;
    ReArrangeSlots();
    CheckState();
    CheckIsMax();
    // With disappearLimit 5 the sixth listed item, where lastSlotIndex is 6, is the first to be
    // switched; TakeLastItem() switches it back.
    if (disappearLimit != 0 && disappearLimit < lastSlotIndex) item->SetBakedFolder(false);
    onAddItem.Raise(item);
}

// Rotation tweens run alongside for the same duration and are not returned; the caller waits on
// the move, jump or scale tween.
engine::Tween Storage::PlayProduceTween(ResourceItem& item, const Vector3& target, float duration) {
    Transform& t = *item.transform();
    if (!disableKill) engine::Tweens::KillByTarget(&t);
    switch (produceMethod) {
        case ProduceMethod::InPlace:
            t.SetLocalPosition(target);
            t.SetLocalRotation(engine::Quaternion::identity);
            // From() turns the tween round: it starts at zero and ends at the item's present
            // scale.
            return engine::DOScale(t, Vector3::zero, duration).From();
        case ProduceMethod::JumpOut:
            engine::DOLocalRotate(t, Vector3::zero, duration).SetEase(engine::Ease::Linear);
            return engine::DOLocalJump(t, target, jumpPower, 1, duration).SetEase(engine::Ease::Linear);
        case ProduceMethod::LocalMove:
            engine::DOLocalRotate(t, Vector3::zero, duration).SetEase(engine::Ease::Linear);
            return engine::DOLocalMove(t, target, duration).SetEase(engine::Ease::Linear);
        case ProduceMethod::Custom:
            engine::DOLocalRotate(t, Vector3(0.0f, 0.0f, 270.0f), duration, engine::RotateMode::Fast)
                .SetEase(engine::Ease::Linear);
            return engine::DOLocalJump(t, target, 1.0f, 1, duration).SetEase(engine::Ease::Linear);
    }
    return {};
}

// Places items by list order alone. Items in flight are not listed and keep their tweens; a listed
// item's tweens are killed so that its snap into place holds.
void Storage::ReArrangeSlots() {
    const int wrap = WrapCount();
    for (size_t k = 0; k < items.size(); ++k) {
        ResourceItem* item = items[k].Get();
        if (!item) continue;
        Transform* t = item->transform();
        if (!disableKill) engine::Tweens::KillByTarget(t);
        if (_hasSingleSlot) {
            // Height follows the position in the list: at offset 0.1, k = 3 sits at 0.3. With
            // disappearLimit 5, k = 7 is held at 0.5, level with k = 5.
            int h = static_cast<int>(k);
            if (disappearLimit != 0) h = std::min(h, disappearLimit);
            t->SetLocalPosition(Vector3(0.0f, offset * static_cast<float>(h), 0.0f));
        } else if (Transform* slot = slots[static_cast<size_t>(Mod(static_cast<int>(k), wrap))].Get()) {
            t->SetParent(slot);
            t->SetLocalPosition(Vector3::zero);
        }
    }
}

// ---- taking ----

void Storage::RemoveEntry(std::vector<ItemRef>::iterator it) { items.erase(it); }

// An entry whose item was destroyed is still removed, but the caller gets null and no event is
// raised. Otherwise listeners run after list, state and index are updated.
ResourceItem* Storage::TakeLastItem() {
    if (items.empty()) return nullptr;
    ResourceItem* item = items.back().Get();
    if (item && !isMachine) item->transform()->SetParent(nullptr);
    if (isMachineOutput)
        if (auto* m = Game::Scripts::Managers::LinkedAs<IMachine>(machine, "Storage.machine"))
            m->SetSlotIndex(m->slotIndex() - 1);
    items.pop_back();
    CheckState();
    --lastSlotIndex;
    if (!item) return nullptr;
    if (disappearLimit != 0) item->SetBakedFolder(true);
    onTakeItem.Raise(item);
    return item;
}

ResourceItem* Storage::TakeLastItem(const std::shared_ptr<Currency>&) { return TakeLastItem(); }

// Taking from the front shifts every remaining index by one, so the rest must be arranged again.
ResourceItem* Storage::TakeFirstItem() {
    if (items.empty()) return nullptr;
    ResourceItem* item = items.front().Get();
    if (item) item->transform()->SetParent(nullptr);
    items.erase(items.begin());
    CheckState();
    ReArrangeSlots();
    --lastSlotIndex;
    if (item) onTakeItem.Raise(item);
    return item;
}

// Unlike the other takes, this one raises onTakeItem before CheckState, so listeners still see the
// earlier currentState. With a null parent the item is detached without a jump.
ResourceItem* Storage::TakeLastItem(Transform* newParent, float power, float duration) {
    if (items.empty()) return nullptr;
    ResourceItem* item = items.back().Get();
    if (item) {
        Transform* t = item->transform();
        t->SetParent(newParent);
        if (newParent) engine::DOLocalJump(*t, Vector3::zero, power, 1, duration).SetEase(engine::Ease::Linear);
    }
    items.pop_back();
    --lastSlotIndex;
    if (item) onTakeItem.Raise(item);
    CheckState();
    return item;
}

ResourceItem* Storage::PeekLastItem() const {
    if (items.empty()) {
        engine::Log::Error("Storage.PeekLastItem: the storage is empty; check IsEmpty first.");
        return nullptr;
    }
    return items.back().Get();
}

void Storage::TransferItem(Transform& newTransform) {
    ResourceItem* item = items.empty() ? nullptr : items.back().Get();
    if (!item) return;
    Transform* t = item->transform();
    t->SetParent(&newTransform);
    engine::DOLocalJump(*t, Vector3::zero, 1.0f, 1, 0.2f).SetEase(engine::Ease::Linear);
}

// Items in flight are not in the list: they survive this, still count in CheckState and land
// afterwards.
void Storage::RemoveAllItems() {
    for (const ItemRef& ref : items)
        if (ResourceItem* item = ref.Get()) engine::Object::Destroy(item->gameObject());
    items.clear();
    lastSlotIndex = 0;
    CheckState();
    HideMax();
    characters.clear();
    onRemoveAllItems.Raise();
}

void Storage::ClearStorageWithPool() {
    auto* pool = ZObjectPool::Instance();
    for (const ItemRef& ref : items) {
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
    items.clear();
    lastSlotIndex = 0;
    CheckState();
}

// ---- max sign ----

void Storage::CheckIsMax() {
    // Landings and arriving characters both call this, so _isShowing keeps a second sign routine
    // from starting. The empty-list test is needed because ShowMax reads items.back() unchecked.
    if (!useMax || _isShowing || currentState != State::Full) return;
    if (!maxObject || items.empty() || !gameObject()->activeInHierarchy()) return;
    _maxRoutine = StartCoroutine(ShowMax());
}

engine::Routine Storage::ShowMax() {
    _isShowing = true;
    // However the routine ends, the sign goes.
    struct HideOnEnd {
        engine::Ref<Storage> storage;
        ~HideOnEnd() {
            if (Storage* s = storage.Get()) {
                s->_isShowing = false;
                if (engine::GameObject* sign = s->maxObject.Get()) sign->SetActive(false);
            }
        }
    } hide{this};
    engine::GameObject* sign = maxObject.Get();
    const ResourceItem* newest = items.back().Get();
    const Vector3 at = newest ? newest->transform()->position() : transform()->position();
    sign->transform()->SetPosition(at + Vector3(0.0f, maxOffset, 0.0f));
    sign->SetActive(true);
    co_await engine::WaitForSeconds(maxShowDuration);
}

void Storage::HideMax() {
    if (_maxRoutine.IsRunning()) StopCoroutine(_maxRoutine);
    _isShowing = false;
    if (engine::GameObject* sign = maxObject.Get()) sign->SetActive(false);
}

// ---- editor panel ----

void Storage::SetEditorPanelValues(IEditorPanel& panel) {
    if (dataType != DataType::Editor) return;
    if (RangeInputField* field = panel.deskCapacity()) field->SetInitialValue(static_cast<float>(capacity));
}

void Storage::GetEditorPanelValues(IEditorPanel& panel) {
    if (dataType != DataType::Editor) return;
    if (RangeInputField* field = panel.deskCapacity()) capacity = static_cast<int>(field->Value());
}

// ---- tutorial ----

void Storage::StartTutorial(int index) {
    _hasTutorial = true;
    if (index != -1) tutorialIndex = index;
}

void Storage::CheckTutorial() {
    auto* persist = Game::Scripts::Managers::PersistManager::Instance();
    _hasTutorial = persist && !persist->isTutorialDone();
}

void Storage::OnTutorialItemTake() {
    // The short circuit lowers the counter only while the tutorial is armed. A tutorialStackAmount
    // of 3 returns on the first two takes and goes on at the third; disarming first makes the step
    // fire once per arming.
    if (!_hasTutorial || --tutorialStackAmount > 0) return;
    _hasTutorial = false;
    if (tutorialIndex < 0 || tutorialIndex > 2) return;
    IOnboardingSteps* onboarding = CarryingSeams::Onboarding();
    if (!onboarding) return;
    if (tutorialIndex == 0)
        onboarding->OnCafeTutorialPizzaTakeDone();
    else if (tutorialIndex == 1)
        onboarding->OnCafePartyPizzaTakeDone();
    else
        onboarding->StartHrUpgradeTutorial();
}

void Storage::OnTutorialItemAdd() {
    // Takes and adds lower the same counter. Index 1 has no add step, so it only disarms.
    if (!_hasTutorial || --tutorialStackAmount > 0) return;
    _hasTutorial = false;
    if (tutorialIndex != 0 && tutorialIndex != 2) return;
    IOnboardingSteps* onboarding = CarryingSeams::Onboarding();
    if (!onboarding) return;
    if (tutorialIndex == 0)
        onboarding->OnDeskTakeDone();
    else
        onboarding->OnPartyTakeDone();
}

// ---- who stands inside ----

bool Storage::Listed(const std::vector<engine::Ref<engine::Behaviour>>& list, const engine::Behaviour* b) {
    return std::any_of(list.begin(), list.end(), [b](const auto& r) { return r.Get() == b; });
}

// Start may have run before the hub knew the player, so an empty or dead link is looked up again
// here.
ICarryingCharacter* Storage::PlayerCharacter() {
    if (!_playerCharacter)
        if (IPlayerHub* hub = CarryingSeams::PlayerHub())
            _playerCharacter = dynamic_cast<engine::Behaviour*>(hub->character());
    return dynamic_cast<ICarryingCharacter*>(_playerCharacter.Get());
}

void Storage::OnTriggerEnter(engine::Collider& other) {
    const int layer = other.gameObject()->layer();
    // A worker is found through the collider's object, the player through the hub. The Listed test
    // keeps a character that enters again, or with a second collider, from being listed twice.
    if (layer == _workerLayerIndex) {
        auto* character = dynamic_cast<engine::Behaviour*>(CharacterOf(other));
        if (character && !Listed(characters, character)) {
            characters.emplace_back(character);
            CheckIsMax();
        }
    }
    if (layer == _playerLayerIndex) {
        ICarryingCharacter* player = PlayerCharacter();
        auto* behaviour = dynamic_cast<engine::Behaviour*>(player);
        if (behaviour && !Listed(characters, behaviour)) {
            characters.emplace_back(behaviour);
            CheckIsMax();
            if (!StackHasCurrency(player->idleStack(), currency)) onHaveNoCurrency.Raise();
        }
        hasPlayer = true;
    }
}

void Storage::OnTriggerExit(engine::Collider& other) {
    const int layer = other.gameObject()->layer();
    if (layer == _workerLayerIndex) {
        auto* character = dynamic_cast<engine::Behaviour*>(CharacterOf(other));
        std::erase_if(characters, [character](const auto& r) { return !r || r.Get() == character; });
    }
    if (layer == _playerLayerIndex) {
        auto* player = dynamic_cast<engine::Behaviour*>(PlayerCharacter());
        std::erase_if(characters, [player](const auto& r) { return !r || r.Get() == player; });
        hasPlayer = false;
        for (const auto& r : characters)
            if (auto* c = dynamic_cast<ICarryingCharacter*>(r.Get())) c->ClearZoneWaitFired();
        onExit.Raise();
    }
}

}  // namespace ZorvStudio::ArcadeIdleSystem
