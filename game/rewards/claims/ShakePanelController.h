#pragma once
// The shake screen's animation side: the "IsShaking" animator and the groups hidden when the
// player shakes again.
#include <string_view>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game::Scripts {

class ShakeRewardController;

class ShakePanelController : public engine::Behaviour {
public:
    static constexpr std::string_view kIsShaking = "IsShaking";

    std::vector<engine::Ref<engine::GameObject>> closeGroups;
    engine::Ref<engine::Animator> animator;
    engine::Ref<ShakeRewardController> controller;

    void SetShaking(bool state) {
        if (animator) animator->SetBool(IsShakingHash(), state);
    }
    void SetAnimatorActive(bool state) {
        if (animator) animator->SetEnabled(state);
    }
    void CloseGroups() {
        for (auto& group : closeGroups)
            if (group) group->SetActive(false);
    }
    // The event at the end of the shake animation.
    void OnShakeAnimationFinished();

private:
    static int IsShakingHash() {
        static const int hash = engine::Animator::StringToHash(kIsShaking);
        return hash;
    }
};

}  // namespace Game::Scripts
