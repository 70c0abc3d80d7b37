#pragma once
// What every brain offers its Character.
#include <memory>

#include "game/state/catalogue/CharacterItem.h"
#include "game/state/saved/CharacterPersistData.h"

namespace Game::Scripts {

class CharacterAnimator;

class ICharacter {
public:
    virtual ~ICharacter() = default;
    virtual const std::shared_ptr<ZorvStudio::ArcadeIdleSystem::CharacterItem>& CharacterItem() const = 0;
    virtual void SetCharacterItem(std::shared_ptr<ZorvStudio::ArcadeIdleSystem::CharacterItem> item) = 0;
    // Null for a call's duration when the brain found none.
    virtual CharacterAnimator* Animator() const = 0;
    virtual void SetAnimator(CharacterAnimator* animator) = 0;
    virtual const std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Data::CharacterPersistData>& PersistData() const = 0;
    virtual void SetPersistData(std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Data::CharacterPersistData> data) = 0;
    // The brain's per-frame step; Character calls it.
    virtual void Logic() = 0;
};

}  // namespace Game::Scripts
