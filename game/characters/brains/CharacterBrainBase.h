#pragma once
// The shared part of every brain: its catalogue record, saved stats, animator and agent.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/routines/MonoBehaviour.h"
#include "game/carrying/stack/IdleStack.h"
#include "game/characters/AIState.h"
#include "game/characters/ICharacter.h"

namespace Game::Scripts {

class Character;

class CharacterBrainBase : public engine::MonoBehaviour, public ICharacter {
public:
    using CharacterItemPtr = std::shared_ptr<ZorvStudio::ArcadeIdleSystem::CharacterItem>;
    using PersistDataPtr = std::shared_ptr<ZorvStudio::ArcadeIdleSystem::Data::CharacterPersistData>;

    AIState aiState = AIState::Idle;
    CharacterItemPtr characterItem;
    engine::Ref<Character> _character;
    int playerLayerIndex = 0;
    engine::Ref<ZorvStudio::ArcadeIdleSystem::IdleStack> stacker;  // the brain's carried stack
    engine::Ref<engine::NavMeshAgent> navMeshAgent;                // none for the player

    const CharacterItemPtr& CharacterItem() const override { return characterItem; }
    void SetCharacterItem(CharacterItemPtr item) override { characterItem = std::move(item); }
    CharacterAnimator* Animator() const override;
    void SetAnimator(CharacterAnimator* animator) override;
    const PersistDataPtr& PersistData() const override { return _persistData; }
    void SetPersistData(PersistDataPtr data) override { _persistData = std::move(data); }

    void Start() override { InitProperties(); }
    virtual void Movement() = 0;
    // Subclasses call the base first.
    virtual void InitProperties();
    void Logic() override = 0;
    // Bound to the character-upgrade event asset.
    virtual void OnCharacterLevelUpgrade(const CharacterItemPtr& item) = 0;

protected:
    // The agent's speed from the saved record, and its stopping distance, acceleration and turning
    // from the worker item.
    void ApplyAgentSettings();
    // The navigation brains' destination test: writes "Velocity" (the agent's speed plus the extra),
    // then true while still outside the stopping distance, false once inside.
    bool IsDestinationReachWith(float velocityExtra);
    // Navigation destination = the point's position; nothing without an agent or a point.
    void WalkTo(engine::Transform* point);

private:
    engine::Ref<CharacterAnimator> _animator;
    PersistDataPtr _persistData;
};

}  // namespace Game::Scripts
