/*
 * Links one party building to its party: its purchase and each arriving pizza are passed up to
 * PartyController, while the other methods switch objects, storages, materials and animations for
 * the phases of a party. SetActiveItems is the common switch. Turning it off also stops the
 * animators, but turning it on does not start them; that takes a separate SetAnimators(true).
 */
#include "game/rewards/offers/PartyItem.h"

#include "game/characters/player/Character.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/rewards/offers/PartyController.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"

namespace Game::Scripts {

void PartyItem::Awake() {
    onUnlocked.Attach(this, &PartyItem::CheckRelatedBuildings);
    for (const auto& ref : inputStorages)
        if (auto* storage = ref.Get()) {
            storage->onAddItem.Attach(this, &PartyItem::OnStorageItemAdded);
            // Keeps what was really attached to, so that OnDestroy detaches from these storages
            // even if inputStorages has changed meanwhile.
            _listened.push_back(ref);
        }
}

void PartyItem::OnDestroy() {
    for (const auto& ref : _listened)
        if (auto* storage = ref.Get()) storage->onAddItem.Detach(this, &PartyItem::OnStorageItemAdded);
    _listened.clear();
}

void PartyItem::CheckRelatedBuildings() {
    if (PartyController* controller = partyController.Get()) controller->CheckBuildings();
}

void PartyItem::OnItemAdd() {
    if (PartyController* controller = partyController.Get()) controller->OnItemAdd();
}

void PartyItem::SetActiveItems(bool state) {
    ToggleItems(state);
    SetStorages(state);
    // Bought (or no record yet): the party look; shown but still for sale: see-through.
    const bool locked = persistData && persistData->available && !persistData->unlocked;
    // An item that is available but not unlocked turns Transparent for either state, so it stays
    // see-through when switched off. Without a record the state alone decides: Active for true,
    // Passive for false.
    if (locked)
        ChangeMaterials(MaterialType::Transparent);
    else
        ChangeMaterials(state ? MaterialType::Active : MaterialType::Passive);
}

void PartyItem::ToggleItems(bool state) {
    for (const auto& ref : items)
        if (engine::GameObject* go = ref.Get()) go->SetActive(state);
    if (!state) SetAnimators(false);
}

void PartyItem::SetStorages(bool state) {
    for (const auto& ref : inputStorages)
        if (auto* storage = ref.Get()) {
            // The collider and the flag must change together; isDisabled is the inverse of the
            // state.
            storage->SetCollider(state);
            storage->isDisabled = !state;
        }
}

void PartyItem::SetAnimators(bool state) {
    for (const auto& ref : animators) {
        _isStarted = state;
        ToggleParticles(state);
        if (engine::Animator* animator = ref.Get()) animator->SetBool(kIsStarted, state);
    }
}

void PartyItem::ToggleParticles(bool state) {
    for (const auto& ref : particleSystems)
        if (engine::ParticleSystem* particle = ref.Get()) {
            if (state)
                particle->Play();
            else
                particle->Stop();
        }
}

void PartyItem::RemoveAllItems() {
    for (const auto& ref : inputStorages)
        if (auto* storage = ref.Get()) storage->RemoveAllItems();
}

void PartyItem::OnReset() {
    SetActiveItems(false);
    SetAnimators(false);
    RemoveAllItems();
}

void PartyItem::OnPreReset() {
    // Only the storages close at this stage; the items and their look stay until OnReset.
    SetStorages(false);
    Managers::LevelManager* levels = Managers::LevelManager::Existing();
    Managers::Level* level = levels ? levels->CurrentLevel() : nullptr;
    // The level may be absent or hold another kind of references; the player step is then skipped
    // and the storages are still closed.
    auto* refs = level ? dynamic_cast<PlayerRefs*>(level->playerRefs.Get()) : nullptr;
    if (Character* player = refs ? refs->playerCharacter.Get() : nullptr) player->ResetZoneWait();
}

void PartyItem::ChangeMaterialActive() { ChangeMaterials(MaterialType::Active); }

void PartyItem::OnPartyAvailable(bool /*isReached*/) {
    ChangeMaterials(MaterialType::Active);
    if (engine::GameObject* go = availableItem.Get()) go->SetActive(true);
    // Chooses the material again, so an item still for sale ends Transparent despite the Active
    // look set above.
    SetActiveItems(true);
}

}  // namespace Game::Scripts
