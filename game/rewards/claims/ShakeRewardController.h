#pragma once
// The shake screen. A HUD countdown ends in "GET!"; the opened screen waits for a shake of the
// phone, deals face-down cards from a group of the room's remote table, and sells the picked
// card for a rewarded advertisement, granted through the claim panel.
//
// A room's first openings walk its groups in remote order (a stored counter per room); later
// ones draw a group by ratio. A drawn group stays the room's until a claim is made there.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "framework/ui/TimerElement.h"
#include "game/rewards/claims/RewardController.h"
#include "game/rewards/claims/ShakePanelController.h"
#include "game/rewards/claims/ShakeReward.h"
#include "game/rewards/claims/ShakeRewardButton.h"
#include "game/state/analytics/EventOutcome.h"
#include "game/state/catalogue/RoomType.h"
#include "game/state/remote/ShakeRewardGroup.h"

namespace Game::Scripts {

class ShakeRewardController : public RewardController {
public:
    using RoomType = Managers::RoomType;
    using ShakeRewardGroup = ZorvStudio::RemoteConfigs::ShakeRewardGroup;
    using ShakeRewardObject = ZorvStudio::RemoteConfigs::ShakeRewardObject;

    static constexpr std::string_view ShakeKey = "_shake_reward";
    static constexpr float kShakeAgainDelay = 0.15f;

    // A room's drawn group, kept until a claim in that room.
    struct CreatedGroup {
        RoomType roomType = RoomType::Factory;
        ShakeRewardGroup group;
    };

    // ---- scene fields
    engine::Ref<ShakeRewardButton> shakeRewardButton;
    engine::Ref<ZorvStudio::TimerElement> timerElement;
    std::string itemId = "shake";  // empty: no events
    engine::Ref<ShakePanelController> shakePanelController;
    float shakeThreshold = 5.0f;  // squared acceleration, in units of gravity
    engine::Ref<engine::GameObject> clockObject;
    std::vector<engine::Ref<ShakeReward>> shakeRewards;
    int showDelay = 3;  // replaced by the remote delay at start

    // Raised every frame; the shake listener hangs on it while the screen waits for a shake.
    engine::Event<> onShakeUpdate;

    // ---- bound in the scene
    void OpenShakePanel();
    void OnExitButtonTapped();
    void OnShakeAgainTapped();
    void SendSkipEvent() { SendEvent(Managers::EventOutcome::Skip); }
    void OnShakeAnimationFinished();

    // A card's tap: the rewarded advertisement, then the claim panel.
    void OnClaimClicked(const ShakeRewardObject& sro, const engine::Vector3& pos, ShakeReward* card);
    void OnClaimPanelButtonClicked(const engine::Vector3& tweenPosition) override;

    // The group to show in a room: the next unseen one in remote order, else one drawn by ratio;
    // none when the room has no groups or their ratios add up to 0.
    std::optional<ShakeRewardGroup> GetRandomGroup(RoomType rt);
    static std::string CounterKey(RoomType rt);

    RoomType currentRoomType() const { return _currentRoomType; }
    const std::vector<CreatedGroup>& createdGroups() const { return _createdGroups; }
    const ShakeRewardObject& shakeRewardObject() const { return _shakeRewardObject; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override { onShakeUpdate.Raise(); }

private:
    void ReplaceVehicleKinds();
    void StartCountdown();
    void OnTimerUpdate();
    void OnTimerFinished();
    void FillCards();
    void ListenForShake(bool state);
    void OnShake();
    void OnAdAnswer(bool earned, ShakeRewardObject sro);
    void SetClaimPanelValues(const ShakeRewardObject& sro);
    void ClosePanel();
    void SendEvent(std::optional<Managers::EventOutcome> outcome);
    engine::Routine ShakeAgain();
    static void Success();

    std::vector<CreatedGroup> _createdGroups;
    ZorvStudio::RemoteConfigs::ShakeRewardDictionary _remoteDictionary;
    RoomType _currentRoomType = RoomType::Factory;
    ShakeRewardObject _shakeRewardObject;
    bool _isReplaced = false;
    bool _listening = false;
    int _adRequest = 0;  // the advertisement whose answer counts
    std::vector<RoomType> _roomsToldEmpty;
};

}  // namespace Game::Scripts
