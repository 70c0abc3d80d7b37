/*
 * Runs the pizza line and sells its worker buildings. While the input storage holds dough, Update
 * hands a piece to the next MachineSlot each time pizzaTime has passed, and itemCount, raised
 * there and lowered by OnPizzaDelivered, keeps belt and oven going. GetCurrentBuilding finds the
 * first locked worker building and caches it with its index; the sale texts, payments, events and
 * particles read that cache, so the order of calls around it matters. ZoneRoutine chooses between
 * zone and popup selling once, shortly after the start. A popup purchase runs from OnBuyClicked
 * through the payment and OnUnlock to UnlockRoutine, with OnAdAnswer in between for an
 * advertisement.
 */
#include "game/buildings/machine/Machine.h"

#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "engine/routines/Waits.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/RangeInputField.h"
#include "game/buildings/Building.h"
#include "game/buildings/BuildingSeams.h"
#include "game/buildings/machine/MachineSlot.h"
#include "game/buildings/machine/PlayerTranslate.h"
#include "game/buildings/machine/SauceParticle.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/IEditorPanel.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/catalogue/FloatToInt.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/remote/RemoteConfigData.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

using engine::Vector2;
using engine::Vector3;
using ZorvStudio::ArcadeIdleSystem::CarryingSeams;
using ZorvStudio::ArcadeIdleSystem::CostType;
using ZorvStudio::ArcadeIdleSystem::IEditorPanel;
using ZorvStudio::ArcadeIdleSystem::Storage;

namespace {

IOnboardingGuide* OnBoarding() { return BuildingSeams::Guide(/*quiet=*/true); }

// Without a PersistManager the tutorial counts as done, so the first machine then keeps its normal
// speed.
bool IsTutorialDone() {
    auto* persist = Managers::PersistManager::Instance();
    return !persist || persist->isTutorialDone();
}

// Gives null for an index outside the list, which lets callers pass -1 or a table that is too
// short. The pointer refers into the list and is good until the list changes.
template <typename T>
const T* EntryAt(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

void SetAllActive(const std::vector<engine::Ref<engine::GameObject>>& objects, bool state) {
    for (const auto& ref : objects)
        if (engine::GameObject* go = ref.Get()) go->SetActive(state);
}

}  // namespace

// ---- start and frame

void Machine::Start() { Init(); }

// The order matters. GetCurrentIndex initialises the worker buildings and sets the length index,
// and _lineX is read from the scene, both before LoadRoadSize uses them. TutorialSpeed comes after
// LoadSpeed so that it overrides the normal speed.
void Machine::Init() {
    if (_isInitialized) return;
    _isInitialized = true;
    _slotCount = static_cast<int>(machineSlots.size());
    _currentTileSizeIndex = GetCurrentIndex();
    if (engine::MeshRenderer* belt = tileRenderer.Get()) _lineX = belt->transform()->localScale().x;
    LoadRoadSize(isFirstMachine, false);
    LoadSpeed();
    InitCurrencyDictionary();
    InitBuildings();
    CheckWorkerMax();
    if (isFirstMachine && !IsTutorialDone()) TutorialSpeed();
    StartCoroutine(ZoneRoutine());
}

void Machine::Update() {
    MachineWorking();
    Storage* input = inputStorage.Get();
    if (!input || input->currentState == Storage::State::Empty) {
        // An empty input restarts the wait, so the first dough after a gap lies for a full
        // pizzaTime before a carrier takes it.
        _tempPizzaTime = 0.0f;
        return;
    }
    PizzaTiming();
}

void Machine::LateUpdate() {
    // The flag stays false in the popup way, so the zone text and fill are refreshed in the zone
    // way alone.
    if (_zonesReady) CheckBuildingZones();
}

void Machine::MachineWorking() {
    engine::ParticleSystem* oven = furnaceParticleSystem.Get();
    if (itemCount > 0) {
        if (oven && !oven->isPlaying()) oven->Play();
        // Wrapped into [0, 1) whatever the step, so a long frame never leaves it negative.
        _scaleY -= engine::Time::deltaTime() * _tileSpeed;
        // Subtracting the floor brings a negative value back into range: 0.10 - 0.35 = -0.25 has
        // floor -1 and becomes 0.75.
        _scaleY -= std::floor(_scaleY);
        // A tiny negative value plus 1 can round to exactly 1.0f, which lies outside the range.
        if (_scaleY >= 1.0f) _scaleY = 0.0f;
        SetBeltOffset();
    } else if (oven && oven->isPlaying()) {
        oven->Stop();
    }
}

// Hands over at most one piece per call. The timer is reset only when a piece really goes, so time
// spent waiting for a busy carrier still counts and the hand-over follows as soon as that carrier
// is free.
void Machine::PizzaTiming() {
    _tempPizzaTime += engine::Time::deltaTime();
    if (!(_tempPizzaTime > pizzaTime)) return;
    if (_slotCount <= 0) return;
    if (_currentIndex >= _slotCount) _currentIndex = 0;
    MachineSlot* slot = machineSlots[static_cast<size_t>(_currentIndex)].Get();
    // The carrier in turn still carries a pizza: the hand-over waits for it.
    if (!slot || slot->IsBusy()) return;
    Storage* input = inputStorage.Get();
    // Peeking leaves the dough in the storage; it is removed by TakeLastItem below, once the slot
    // has it and the transfer has been started.
    ZorvStudio::ArcadeIdleSystem::ResourceItem* dough = input->PeekLastItem();
    if (!dough) return;
    _tempPizzaTime = 0.0f;
    ++itemCount;
    slot->AddResourceItem(dough);
    input->TransferItem(*slot->transform());
    input->TakeLastItem();
    slot->EnableSlot(currentSpeed);
    // Carriers take turns in list order: with three slots the index goes 0, 1, 2, 0. A busy or
    // missing slot is not skipped, it holds the line.
    _currentIndex = (_currentIndex + 1) % _slotCount;
    CheckRide();
}

// Changes the counts and nothing else. The oven stops in the next MachineWorking once itemCount is
// 0, and the ride is told separately through CheckRide.
void Machine::OnPizzaDelivered() {
    ++slotIndexValue;
    --itemCount;
}

void Machine::CheckRide() {
    if (PlayerTranslate* ride = playerTranslate.Get()) ride->CheckMovement();
}

void Machine::ItemDropped() { CheckRide(); }

// ---- belt

engine::Material* Machine::BeltMaterial() const {
    engine::MeshRenderer* belt = tileRenderer.Get();
    return belt ? belt->materialAt(1) : nullptr;
}

void Machine::SetBeltOffset() {
    if (engine::Material* m = BeltMaterial()) m->SetMainTextureOffset(Vector2(0.0f, _scaleY));
}

// ---- stations

void Machine::SetSauce(int index, bool value) {
    if (index < 0) return;
    // The list grows on demand and the gap is filled with false: setting index 3 in a list of one
    // entry makes four, with 1 and 2 off. IsSauceOn reads indices beyond the end as off.
    if (index >= static_cast<int>(sauces.size())) sauces.resize(static_cast<size_t>(index) + 1, false);
    sauces[static_cast<size_t>(index)] = value;
}

bool Machine::IsSauceOn(int sauceIndex) const {
    return sauceIndex >= 0 && sauceIndex < static_cast<int>(sauces.size()) && sauces[static_cast<size_t>(sauceIndex)];
}

void Machine::PressAnimation() {
    if (engine::Animator* a = pressAnimator.Get()) a->SetTrigger(kPressing);
}

void Machine::SauceAnimation() {
    if (engine::Animator* a = sauceAnimator.Get()) a->SetTrigger(kDomato);
}

void Machine::FurnaceAnimation() {
    if (engine::Animator* a = furnaceAnimator.Get()) a->SetTrigger(kPressing);
}

void Machine::SauceParticle() {
    // The class name must be qualified, because inside Machine the plain name SauceParticle means
    // this method.
    if (Game::Scripts::SauceParticle* spray = sauceParticle.Get()) spray->isWorking = true;
}

void Machine::ChefSauceAnimation(int index) {
    if (!IsSauceOn(index + 1)) return;
    if (const auto* chef = EntryAt(chefAnimator, index))
        if (engine::Animator* a = chef->Get()) a->SetTrigger(kSauce);
}

// ---- speed

void Machine::ApplySpeed(float speed) {
    currentSpeed = speed;
    // Belt and ride follow the carrier speed from here, so a speed change should go through this
    // method rather than write currentSpeed. At the default multiplier of 0.56, a speed of 2
    // scrolls the texture by 1.12 per second.
    _tileSpeed = speed * tileSpeedMultiplier;
    if (PlayerTranslate* ride = playerTranslate.Get()) ride->SetSpeed(speed);
}

// Also ends the tutorial speed: OnTutorialFinished calls it, and it turns the spray's tutorial
// mode off again.
void Machine::LoadSpeed() {
    ApplySpeed(speedMultiplier);
    if (Game::Scripts::SauceParticle* spray = sauceParticle.Get()) spray->SetTutorial(false);
}

void Machine::TutorialSpeed() {
    ApplySpeed(tutorialSpeed);
    if (Game::Scripts::SauceParticle* spray = sauceParticle.Get()) spray->SetTutorial(true);
}

// Overrides cadence and speed together; a later LoadSpeed or TutorialSpeed replaces the speed but
// leaves pizzaTime as set here.
void Machine::HackIt(float mSpeed, float mTakeDuration) {
    pizzaTime = mTakeDuration;
    ApplySpeed(mSpeed);
}

void Machine::SetCustomUpgradeData(const CustomProducerUpgradeData& data, int c) {
    // Passing the current speed back in changes the cadence alone.
    HackIt(currentSpeed, data.machineTakeDuration);
    if (Storage* input = inputStorage.Get()) input->SetCapacity(c);
}

void Machine::SetCustomItemValue(bool dataCustomItemValue, int dataItemValue) {
    useCustomItemValue = dataCustomItemValue;
    customItemValue = dataItemValue;
}

void Machine::SetEditorPanelValues(IEditorPanel& panel) {
    if (auto* field = panel.machineInputCapacity())
        if (Storage* input = inputStorage.Get()) field->SetInitialValue(static_cast<float>(input->capacity));
    if (auto* field = panel.machineLineSpeed()) field->SetInitialValue(currentSpeed);
    if (auto* field = panel.machineTakeDuration()) field->SetInitialValue(pizzaTime);
}

void Machine::GetEditorPanelValues(IEditorPanel& panel) {
    if (auto* field = panel.machineInputCapacity())
        if (Storage* input = inputStorage.Get()) {
            // A typed value may be out of int's range; the storage re-checks whether it is full.
            int capacity = input->capacity;
            if (ZorvStudio::ArcadeIdleSystem::TryTruncateToInt(field->Value(), capacity, "machineInputCapacity"))
                input->SetCapacity(capacity);
        }
    auto* speed = panel.machineLineSpeed();
    auto* take = panel.machineTakeDuration();
    // HackIt needs both values, so a panel that lacks either field changes neither.
    if (speed && take) HackIt(speed->Value(), take->Value());
}

// ---- length

void Machine::IncreaseRoadSize() {
    // May step past the last size; LoadRoadSize clamps the index and stores it back.
    ++_currentTileSizeIndex;
    LoadRoadSize(true, true);
}

float Machine::GetSplinePosition() const {
    const auto* entry = EntryAt(endSizes, _currentTileSizeIndex);
    return entry ? *entry : 0.0f;
}

// Sets belt scale, texture tiling and path end for the current length index, at once or tweened.
// With no tileSizes it does nothing. An index outside the list is clamped for good: with four
// sizes, 4 becomes 3. LengthRoutine follows in both ways, because the carriers' event distance
// depends on the new path length.
void Machine::LoadRoadSize(bool updateShifting, bool useTween) {
    if (tileSizes.empty()) return;
    const int last = static_cast<int>(tileSizes.size()) - 1;
    if (_currentTileSizeIndex > last) _currentTileSizeIndex = last;
    if (_currentTileSizeIndex < 0) _currentTileSizeIndex = 0;
    _tileSize = tileSizes[static_cast<size_t>(_currentTileSizeIndex)];
    const Vector3 beltScale(_lineX, 1.0f, _tileSize);
    // Tiling grows with the belt, so the pattern keeps its density: at a ratio of 2.25 a size of
    // 4.5 gives 2 repeats and a size of 9 gives 4.
    const float textureY = _tileSize / materialRatio;
    const float endX = GetSplinePosition();
    engine::Transform* belt = tileRenderer ? tileRenderer.Get()->transform() : nullptr;
    engine::Transform* end = splineEndPoint.Get();
    if (!useTween) {
        if (belt) belt->SetLocalScale(beltScale);
        if (engine::Material* m = BeltMaterial())
            m->SetTextureScale(engine::Material::kMainTex, Vector2(1.0f, textureY));
        if (end) end->SetLocalPosition(Vector3(endX, 0.0f, 0.0f));
        UpdateZonePositions();
        StartLengthRoutine(updateShifting);
        return;
    }
    const float d = machineAnimationDuration;
    if (belt) engine::DOScale(*belt, beltScale, d).SetEase(machineAnimationEase);
    // The tween callbacks hold this reference instead of a bare this, since the machine may be
    // destroyed while they still run.
    engine::Ref<Machine> self(this);
    if (BeltMaterial()) {
        // The material is looked up at each step: the belt may be gone before the tween ends.
        auto get = [self] {
            engine::Material* m = self ? self.Get()->BeltMaterial() : nullptr;
            return m ? m->GetTextureScale(engine::Material::kMainTex).y : 0.0f;
        };
        auto set = [self](float v) {
            if (engine::Material* m = self ? self.Get()->BeltMaterial() : nullptr)
                m->SetTextureScale(engine::Material::kMainTex, Vector2(1.0f, v));
        };
        engine::Tweens::To(get, set, textureY, d).SetEase(machineAnimationEase).SetTarget(tileRenderer.Get());
    }
    // Waits for the end point to arrive, because the path length and the zone positions are taken
    // from the finished layout. Without an end point there is no move to wait for, so it is called
    // directly.
    auto grown = [self, updateShifting] {
        if (Machine* m = self.Get()) {
            m->StartLengthRoutine(updateShifting);
            m->UpdateZonePositions();
        }
    };
    if (end)
        engine::DOLocalMove(*end, Vector3(endX, 0.0f, 0.0f), d).SetEase(machineAnimationEase).OnComplete(grown);
    else
        grown();
}

void Machine::StartLengthRoutine(bool updateShifting) { StartCoroutine(LengthRoutine(updateShifting)); }

// Measures the path 0.1 s after it was asked for and moves each carrier's first trigger to a fixed
// distance before the end: a length of 20 puts it at 17.5. Followers without triggers are left
// alone.
engine::Routine Machine::LengthRoutine(bool updateShifting) {
    co_await engine::WaitForSeconds(0.1f);
    const float length = lineSpline ? lineSpline.Get()->length() : 0.0f;
    for (const auto& ref : machineSlots) {
        MachineSlot* slot = ref.Get();
        engine::SplineFollower* follower = slot ? slot->splineController.Get() : nullptr;
        if (follower && follower->triggerCount() > 0) follower->SetTriggerDistance(0, length - kFirstEventFromEnd);
    }
    if (updateShifting)
        if (IOnboardingGuide* onBoarding = OnBoarding()) onBoarding->UpdateShiftingItems();
}

// The shifting items follow the given end point, while the other items and reward points take
// their x from tables. Those use the guide's highest index, or the line's own index when there is
// no guide; a table without that entry leaves its items where they are.
void Machine::ShiftItemsTo(float endPoint) {
    for (const auto& ref : shiftingItems)
        if (engine::Transform* t = ref.Get()) t->SetLocalPosition(Vector3(endPoint - shiftDistance, 0.0f, 0.0f));
    IOnboardingGuide* onBoarding = OnBoarding();
    const int h = onBoarding ? onBoarding->GetHighestIndex() : _currentTileSizeIndex;
    auto place = [h](const std::vector<engine::Ref<engine::Transform>>& items, const std::vector<float>& sizes) {
        const float* x = EntryAt(sizes, h);
        if (!x) return;
        for (const auto& ref : items)
            if (engine::Transform* t = ref.Get()) t->SetLocalPosition(Vector3(*x, 0.0f, 0.0f));
    };
    place(otherItems, otherSizes);
    place(rewardPoints, rewardPointSizes);
}

// ---- worker buildings

int Machine::GetCurrentIndex() {
    // Each building's own record (loaded once by Init); reloading from disk would drop unsaved
    // payments and undo a delayed unlock.
    int count = 0;
    for (const auto& ref : workerBuildings) {
        Building* b = ref.Get();
        if (!b) continue;
        // Init must come before IsUnlocked, since it loads the record that the answer rests on.
        b->Init();
        if (b->IsUnlocked()) ++count;
    }
    // This is a count, not a position: with the first and third buildings unlocked it is 2. It is
    // not clamped to tileSizes until LoadRoadSize runs.
    _currentTileSizeIndex = count;
    return count;
}

// More than a getter: each call moves the cached building and index on to the first one that is
// still locked. When none is left, the index is the list size and the cache is null. Code that
// needs the building just sold must use the cache before calling this again.
Building* Machine::GetCurrentBuilding() {
    for (size_t i = 0; i < workerBuildings.size(); ++i) {
        Building* b = workerBuildings[i].Get();
        if (!b || b->isUnlocked || b->IsUnlocked()) continue;
        _currentWorkerIndex = static_cast<int>(i);
        _isCurrentBuildingAvailable = true;
        _currenBuilding = b;
        return b;
    }
    _currentWorkerIndex = static_cast<int>(workerBuildings.size());
    _isCurrentBuildingAvailable = false;
    _currenBuilding = nullptr;
    return nullptr;
}

void Machine::InitBuildings() {
    // GetCurrentIndex has already initialised these buildings during start, so Building::Init has
    // to accept repeated calls.
    for (const auto& ref : workerBuildings)
        if (Building* b = ref.Get()) b->Init();
    SetAllActive(hideObjects, false);
}

// Can hide the max objects but does not show them again. It also refreshes the cached building,
// which its callers rely on.
void Machine::CheckWorkerMax() {
    if (!GetCurrentBuilding()) SetAllActive(maxObjects, false);
}

engine::Routine Machine::ZoneRoutine() {
    co_await engine::WaitForSeconds(0.2f);
    // Read once for the life of the machine, as Init runs this routine a single time; a later
    // change of the setting does not switch the way of selling.
    const bool popupWay = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().useMachinePopupSystem;
    if (popupWay)
        SetPopupValues();
    else
        UpdateZonePositions();
    SetAllActive(machinePopupObjects, popupWay);
    SetAllActive(machineNewObjects, !popupWay);
    _zonesReady = !popupWay;
}

// First parks every drop zone 10 units below the zone point, then moves the point to the current
// building's snap point and lifts that one zone back to it. With nothing left to sell, all zones
// stay parked. The parking must come first, or it would push the current zone down as well.
void Machine::UpdateZonePositions() {
    engine::Transform* point = zonePoint.Get();
    if (!point) return;
    for (const auto& ref : workerBuildings) {
        Building* b = ref.Get();
        if (b && b->dropZone)
            b->dropZone.Get()->transform()->SetPosition(point->position() - Vector3(0.0f, 10.0f, 0.0f));
    }
    Building* current = GetCurrentBuilding();
    if (!current) return;
    if (engine::Transform* snap = current->snapPoint.Get()) point->SetPosition(snap->position());
    if (current->dropZone) current->dropZone.Get()->transform()->SetPosition(point->position());
    // Brings the point back from the zero scale that OnNewUnlock gives it.
    engine::DOScale(*point, Vector3(0.7f, 0.7f, 0.7f), zoneAnimation);
}

void Machine::CheckBuildingZones() {
    if (Building* current = GetCurrentBuilding()) {
        if (engine::TextMeshProUGUI* text = zoneText.Get())
            text->SetText(std::to_string(current->GetRemainingAmount()));
        if (engine::Image* fill = zoneFillImage.Get()) fill->SetFillAmount(current->GetRemainingRatio());
        return;
    }
    // With everything sold the closing display is set up once; without the flag LateUpdate would
    // start a new tween each frame.
    if (_isZoneChecked) return;
    _isZoneChecked = true;
    if (engine::TextMeshProUGUI* text = zoneText.Get()) text->SetText("0");
    if (engine::Image* fill = zoneFillImage.Get()) fill->SetFillAmount(1.0f);
    // The callback works on its own copy of the list, so it does not depend on the machine still
    // existing. The first object is the one that shrinks, and then the whole list is switched off.
    std::vector<engine::Ref<engine::GameObject>> objects = machineNewObjects;
    auto hideAll = [objects] { SetAllActive(objects, false); };
    engine::GameObject* first = objects.empty() ? nullptr : objects.front().Get();
    if (first)
        engine::DOScale(*first->transform(), 0.0f, 0.5f).OnComplete(hideAll);
    else
        hideAll();
}

void Machine::OnNewUnlock(Building* b) {
    if (!b) return;
    b->UnlockWithDelay(1.25f, false, 0.1f);
    // SendEvent reads the cached building, not b, so it has to run before CheckWorkerMax refreshes
    // the cache.
    SendEvent(CostType::Currency);
    // As a popup purchase does: after the last worker building the max objects go.
    CheckWorkerMax();
    if (engine::Transform* point = zonePoint.Get()) engine::DOScale(*point, 0.0f, zoneAnimation);
}

void Machine::SendEvent(CostType ct) {
    if (Building* b = _currenBuilding.Get()) b->SendUnlockEvent(ct);
}

void Machine::PlayWorkerParticle() {
    // The cached index points at the next building for sale, so the one before it is the latest
    // worker: index 2 marks model 1.
    const auto* model = EntryAt(workerModels, _currentWorkerIndex - 1);
    engine::ParticleSystem* particle = workerParticle.Get();
    // With the first worker building still locked there is no worker to mark.
    if (!model || !model->Get() || !particle) return;
    particle->transform()->SetPosition(model->Get()->position() + particleOffset);
    particle->Play();
}

void Machine::OnBalloonAnimationStarted() { PlayWorkerParticle(); }

// ---- the popup way

using Managers::CurrencyGroup;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {
// Lets OnCompleteTexts find and stop an icon pulse that is still running.
constexpr int kIconPulseId = 554;
constexpr float kPopupHideWait = 0.6f;
constexpr float kUnlockAfterHide = 1.6f;
// Kept 0.1 s above kUnlockAfterHide, so the particles come just after the building's unlock delay.
constexpr float kParticleAfterHide = 1.7f;

void Haptic(Managers::HapticType type) {
    if (auto* feedback = Managers::FeedbackManager::Instance()) feedback->GenerateHaptic(type);
}
}  // namespace

// Static, so the advertisement callback can still end the pause after its machine is gone.
void Machine::ResumeGame() {
    if (auto* game = Managers::GameManager::Instance()) game->OnAdEnded();
}

void Machine::InitCurrencyDictionary() {
    engine::Ref<Machine> self(this);
    for (const auto& ref : currencyGroups) {
        CurrencyGroup* group = ref.Get();
        if (!group) continue;
        const CostType kind = group->costType;
        // If two groups share a cost type, the map keeps the later one, while the buttons of both
        // stay attached.
        currencyDic[kind] = group;
        auto buy = [self, kind] {
            if (Machine* m = self.Get()) m->OnBuyClicked(kind);
        };
        if (engine::Button* button = group->button.Get()) button->onClick.Attach(buy);
        // Holding the button repeats the purchase for money alone, the one kind paid in
        // instalments.
        if (kind == CostType::Currency)
            if (ZorvStudio::LongClickButton* hold = group->longClickButton.Get()) hold->onTick.Attach(buy);
    }
}

CurrencyGroup* Machine::Group(CostType ct) const {
    auto it = currencyDic.find(ct);
    return it == currencyDic.end() ? nullptr : it->second.Get();
}

void Machine::OpenPopup() {
    // Filled before it is shown, so the popup does not open with the previous building's values.
    SetPopupValues();
    if (ZorvStudio::Popup* p = popup.Get()) p->Show();
}

void Machine::HidePopup() {
    if (ZorvStudio::Popup* p = popup.Get()) p->Hide();
}

// The result is 1 for an offer with a positive amount, so that SetPopupValues can add up how many
// buttons are on offer.
int Machine::SetButtonValue(CurrencyGroup& cg, int i) {
    cg.SetValues(i);
    return i > 0 ? 1 : 0;
}

void Machine::ShowSprites(int index) {
    // With no worker bought yet there is no picture of one: the icon and marker stay as they are.
    if (const auto* sprite = EntryAt(iconSprites, index))
        if (engine::Image* image = icon.Get()) image->SetSprite(*sprite);
    if (const auto* sprite = EntryAt(markerSprites, index))
        if (engine::Image* image = markerImage.Get()) image->SetSprite(*sprite);
}

void Machine::SetPopupValues() {
    if (Building* current = GetCurrentBuilding()) {
        const int remaining = current->GetRemainingAmount();
        const auto& table = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().workerBuildingData;
        const std::string id = current->buildingItem ? current->buildingItem->id : std::string();
        // Looks for the building's own entry, then for the shared "default" one, and otherwise
        // resets _data so that no amounts remain from the building shown before.
        if (const auto* found = table.Find(id))
            _data = *found;
        else if (const auto* fallback = table.Find("default"))
            _data = *fallback;
        else
            _data = {};
        int shown = 0;
        for (auto& [kind, ref] : currencyDic) {
            CurrencyGroup* group = ref.Get();
            if (!group) continue;
            switch (kind) {
                case CostType::Currency:
                    shown += SetButtonValue(*group, _data.spendAmount);
                    break;
                case CostType::Rewarded:
                    shown += SetButtonValue(*group, _data.rewardedAmount);
                    break;
                case CostType::Diamond:
                    shown += SetButtonValue(*group, _data.diamondAmount);
                    break;
                case CostType::Ticket:
                    shown += SetButtonValue(*group, _data.ticketAmount);
                    break;
                default:
                    break;
            }
        }
        // Needs a second pass, because the number of offers is known only after all groups are
        // set. A single offer gets full scale and a spacing of -40; otherwise the buttons shrink
        // to 0.85 with -120.
        for (auto& [kind, ref] : currencyDic)
            if (CurrencyGroup* group = ref.Get()) group->SetScale(shown == 1 ? 1.0f : 0.85f);
        if (engine::HorizontalLayoutGroup* row = buttonLayout.Get()) row->SetSpacing(shown == 1 ? -40.0f : -120.0f);
        if (auto* t = topText2.Get()) t->SetText(_data.topText2);
        if (auto* t = botText.Get()) t->SetText(_data.bottomText);
        if (auto* t = botText2.Get()) t->SetText(_data.bottomText2);
        ShowSprites(_currentWorkerIndex - 1);
        for (const auto& ref : remainingAmountText)
            if (auto* t = ref.Get()) t->SetText(std::to_string(remaining));
        // Must follow the loop over the groups: it replaces the plain spendAmount on the money
        // button with the amount still due.
        CheckCurrencyRemaining(_data.spendAmount, remaining);
        // Rewrites the first two remaining texts set just above, giving the first its "$" form.
        UpdateRemainingText();
    }
    SetDefaults(true);
}

// Caps an instalment at what is still owed: a cost of 100 with 30 remaining gives 30. The money
// button shows that amount and is enabled if the wallet covers it.
int Machine::CheckCurrencyRemaining(int cost, int remainingAmount) {
    const int amount = std::min(remainingAmount, cost);
    if (CurrencyGroup* money = Group(CostType::Currency)) {
        money->SetText(std::to_string(amount));
        money->SetInteractable(IdleInventory::CanBuy(amount, CostType::Currency));
    }
    return amount;
}

void Machine::SpendMoneyToBuilding(int amount) {
    Building* current = _currenBuilding.Get();
    if (!current) return;
    // The building takes the money from the wallet itself.
    if (current->SpendMoney(amount)) OnUnlock(CostType::Currency);
}

void Machine::OnBuyClicked(CostType ct) {
    Building* current = GetCurrentBuilding();
    if (!current) {
        ResumeGame();
        return;
    }
    const int remaining = current->GetRemainingAmount();
    int cost = 1;
    switch (ct) {
        case CostType::Currency:
            cost = _data.spendAmount;
            break;
        case CostType::Diamond:
            cost = _data.diamondAmount;
            break;
        case CostType::Ticket:
            cost = _data.ticketAmount;
            break;
        case CostType::Rewarded: {
            // The pause begun here has to end on each way out: ResumeGame when there is no
            // AdsManager or the machine has gone, OnAdAnswer otherwise.
            if (auto* game = Managers::GameManager::Instance()) game->OnAdStarted();
            engine::Ref<Machine> self(this);
            auto* ads = Managers::AdsManager::Instance();
            if (!ads) {
                ResumeGame();
                return;
            }
            ads->DisplayRewardedAd([self](bool earned) {
                if (Machine* m = self.Get())
                    m->OnAdAnswer(earned);
                else
                    ResumeGame();
            });
            // Leaves before the payment code, since the reward arrives later and OnAdAnswer
            // finishes the purchase.
            return;
        }
        default:
            break;
    }
    if (!IdleInventory::CanBuy(cost, ct)) return;
    // Diamonds and tickets buy the building with one payment, while money goes through
    // SpendMoneyToBuilding and may need several.
    if (ct != CostType::Currency) {
        IdleInventory::SpendCurrencyByCostType(cost, ct);
        OnUnlock(ct);
    } else {
        SpendMoneyToBuilding(CheckCurrencyRemaining(cost, remaining));
    }
    UnlockRoutine(cost);
}

void Machine::OnAdAnswer(bool earned) {
    auto* game = Managers::GameManager::Instance();
    // Comes before the check of earned, so a dismissed advertisement ends the pause too.
    if (game) game->OnAdEnded();
    if (!earned) return;
    // Looked up again because the last building may have been bought while the advertisement ran.
    if (!GetCurrentBuilding()) return;
    if (game) game->OnAdWatched();
    Haptic(Managers::HapticType::Success);
    OnUnlock(CostType::Rewarded);
    UnlockRoutine(1);
}

void Machine::OnUnlock(CostType ct) {
    Building* current = GetCurrentBuilding();
    if (!current) {
        ResumeGame();
        return;
    }
    // Tells the UnlockRoutine call that follows in the same purchase to show the completed state;
    // that call clears it.
    _unlockLock = true;
    if (CurrencyGroup* money = Group(CostType::Currency))
        if (ZorvStudio::LongClickButton* hold = money->longClickButton.Get()) hold->ResetLongClick();
    const float h = popup ? popup.Get()->hideDuration : 0.0f;
    StartCoroutine(HidePopupAfter(kPopupHideWait));
    // All times count from now. With a hideDuration of 0.4, the popup starts to hide at 0.6 s, the
    // unlock gets a delay of 2.0 s and the particles start at 2.1 s.
    current->UnlockWithDelay(h + kUnlockAfterHide, false, h);
    StartCoroutine(ParticleAfter(h + kParticleAfterHide));
    SendEvent(ct);  // names the building just bought
    CheckWorkerMax();
}

engine::Routine Machine::HidePopupAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    HidePopup();
}

engine::Routine Machine::ParticleAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    PlayWorkerParticle();
}

// Runs at once, despite its name, and ends a purchase of each kind. After an instalment it
// refreshes the amounts and keeps the default objects; after an unlock it shows the lock objects
// and the completed texts. OnCompleteTexts comes last because it overwrites what the refresh has
// just written.
void Machine::UnlockRoutine(int cost) {
    UpdateRemainingText();
    if (Building* current = _currenBuilding.Get()) CheckCurrencyRemaining(cost, current->GetRemainingAmount());
    SetDefaults(!_unlockLock);
    if (_unlockLock) {
        OnCompleteTexts(Group(CostType::Currency));
        _unlockLock = false;
    }
    Haptic(Managers::HapticType::LightImpact);
}

void Machine::UpdateRemainingText() {
    Building* current = _currenBuilding.Get();
    if (!current) return;
    const int remaining = current->GetRemainingAmount();
    // The first text goes blank at zero, while the second still shows the number: 30 left reads
    // "$30" and "30", nothing left reads "" and "0".
    if (auto* t = EntryAt(remainingAmountText, 0); t && t->Get())
        t->Get()->SetText(remaining > 0 ? engine::StrCat("$", remaining) : std::string());
    if (auto* t = EntryAt(remainingAmountText, 1); t && t->Get()) t->Get()->SetText(std::to_string(remaining));
    if (engine::Image* fill = remainingFillImage.Get()) fill->SetFillAmount(current->GetRemainingRatio());
}

// The two sets are opposites, so one of them is switched on and the other off.
void Machine::SetDefaults(bool state) {
    SetAllActive(defaultObjects, state);
    SetAllActive(lockObjects, !state);
}

void Machine::OnCompleteTexts(CurrencyGroup* c) {
    if (engine::Image* fill = remainingFillImage.Get()) fill->SetFillAmount(1.0f);
    if (c) c->SetText("OK");
    // Blanks all the texts first; the second is filled again at the end, so these steps cannot be
    // swapped.
    for (const auto& ref : remainingAmountText)
        if (auto* t = ref.Get()) t->SetText(std::string());
    for (auto& [kind, ref] : currencyDic)
        if (CurrencyGroup* group = ref.Get()) group->SetInteractable(false);
    ShowSprites(_currentWorkerIndex - 1);
    if (engine::Image* image = icon.Get()) {
        // An older pulse is stopped before the scale is reset, as it would otherwise go on writing
        // to it. The two yoyo loops grow the icon to 1.07 and bring it back to 1 in 0.26 s.
        engine::Tweens::KillById(kIconPulseId);
        engine::Transform& t = *image->transform();
        t.SetLocalScale(Vector3::one);
        engine::DOScale(t, Vector3(1.07f, 1.07f, 1.07f), 0.13f)
            .SetLoops(2, engine::LoopType::Yoyo)
            .SetEase(engine::Ease::Linear)
            .SetId(kIconPulseId);
    }
    if (auto* t = EntryAt(remainingAmountText, 1); t && t->Get()) {
        // The cache was refreshed by OnUnlock, so this reads whichever building is now for sale,
        // or "0" when none is left.
        Building* next = _currenBuilding.Get();
        t->Get()->SetText(next ? std::to_string(next->GetRemainingAmount()) : std::string("0"));
    }
}

}  // namespace Game::Scripts
