/*
 * Holds the set-up that the brains share: the player layer, the animator found among the children,
 * and the saved stats. The stats are looked up by characterItem, so that must be assigned before
 * InitProperties; derived brains call it first.
 */
#include "game/characters/CharacterBrainBase.h"

#include "engine/core/GameObject.h"
#include "game/characters/CharacterAnimator.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace Game::Scripts {

CharacterAnimator* CharacterBrainBase::Animator() const { return _animator.Get(); }

void CharacterBrainBase::SetAnimator(CharacterAnimator* animator) { _animator = animator; }

void CharacterBrainBase::InitProperties() {
    if (auto* layers = Managers::LayerManager::Instance()) playerLayerIndex = layers->GetPlayerIndex();
    _animator = gameObject()->GetComponentInChildren<CharacterAnimator>();
    _persistData = ZorvStudio::ArcadeIdleSystem::IdleInventory::GetCharacterData(characterItem);
}

}  // namespace Game::Scripts
