/*
 * Lends the player a worker for a limited time, with at most one worker mapped to a game area. A
 * claim and a direct grant both go through StartWork, which marks the area's record, starts the
 * badge's countdown and sets the worker off; the countdown's finish event returns to
 * OnTimerFinished, which undoes the mark. _currentAreaLevel and _currentBrain are shared state and
 * must change together, because the records are keyed by the area while the calls go to the
 * worker. An area change therefore updates both before it asks for timer data.
 */
#include "game/rewards/offers/SuperWorkerItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/routines/Waits.h"
#include "framework/ui/TimerElement.h"
#include "framework/ui/TimerUI.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/state/managers/GameManager.h"
#include "game/state/remote/RemoteConfigData.h"

namespace Game::Scripts {

void SuperWorkerItem::SubscribeEvents() {
    RewardItem::SubscribeEvents();
    ZorvStudio::TimerUI* badge = timerUI.Get();
    if (ZorvStudio::TimerElement* timer = badge ? badge->timerElement.Get() : nullptr) {
        timer->myOnTimerFinished.Attach(this, &SuperWorkerItem::OnTimerFinished);
        // Remembers the timer that was attached to, so UnsubscribeEvents detaches from that same
        // object even if the badge reference has changed by then.
        _timerSource = timer;
    }
}

void SuperWorkerItem::UnsubscribeEvents() {
    RewardItem::UnsubscribeEvents();
    if (ZorvStudio::TimerElement* timer = _timerSource.Get())
        timer->myOnTimerFinished.Detach(this, &SuperWorkerItem::OnTimerFinished);
    _timerSource = nullptr;
}

void SuperWorkerItem::GetRemoteConfigs() {
    RewardItem::GetRemoteConfigs();
    const auto& configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
    TrySetShowDelay(configs.rwSuperWorkerShowDelay);
    // Kept in whole seconds, so the popup text for 120 is "120"; OnRewardComplete converts it to
    // 120.0f for the countdown.
    _duration = configs.rwSuperWorkerDuration;
    fadeDuration = configs.rwSuperWorkerFadeDuration;
    // Walks the configured groups and not the map, so the speed reaches the workers whether or not
    // Init has filled _superWorkerDic.
    for (const SuperWorkerAreaGroup& group : superWorkerAreaGroups)
        if (SuperWorkerBrain* brain = group.brain.Get()) brain->GetRemoteConfig(configs.rwSuperWorkerMoveSpeed);
    SetPopupTimer(std::to_string(_duration));
}

void SuperWorkerItem::Init() {
    RewardItem::Init();
    InitTimerDictionary();
    // Emptied first, so a repeated Init does not report its own earlier entries as second workers.
    _superWorkerDic.clear();
    for (const SuperWorkerAreaGroup& group : superWorkerAreaGroups) {
        // try_emplace leaves an existing entry alone and returns false in second. A group with an
        // empty brain still takes its area, so a later group for that area is rejected too.
        if (!_superWorkerDic.try_emplace(group.gameAreaLevel, group.brain).second)
            engine::Log::Error(engine::StrCat("SuperWorkerItem ", gameObject()->name(), ": the area ",
                                              static_cast<int>(group.gameAreaLevel),
                                              " has a second worker; the first is kept."));
    }
    // Without a game manager the area keeps its earlier value, which is Pizza at first.
    if (Managers::GameManager* game = gameManager()) _currentAreaLevel = game->currentAreaLevel;
    for (const auto& [area, ref] : _superWorkerDic) {
        SuperWorkerBrain* brain = ref.Get();
        if (!brain) continue;
        brain->Init(this);
        // Runs after the worker's Init, so workers of other areas are set up before they are
        // switched off. StartWork and SetActiveStuff switch a worker on again when its area is
        // current.
        if (area != _currentAreaLevel) brain->gameObject()->SetActive(false);
    }
    _currentBrain = BrainOf(_currentAreaLevel);
    if (!_currentBrain)
        engine::Log::Error(engine::StrCat("SuperWorkerItem ", gameObject()->name(),
                                          ": no worker for the current game area; a claim there gives nothing."));
    SetActivity(false, false, false);
}

// Gives null both for an area without an entry and for an entry whose worker reference is empty,
// so callers need a single check.
SuperWorkerBrain* SuperWorkerItem::BrainOf(GameAreaLevel area) const {
    auto it = _superWorkerDic.find(area);
    return it == _superWorkerDic.end() ? nullptr : it->second.Get();
}

// The worker is switched on before it is called, and SnapWorker comes last so that the stand's
// pose is the final one written.
void SuperWorkerItem::SetActiveStuff() {
    RewardItem::SetActiveStuff();
    SuperWorkerBrain* brain = _currentBrain.Get();
    if (!brain) return;
    brain->gameObject()->SetActive(true);
    brain->OnSetActiveStuff();
    SnapWorker();
}

// Makes the worker a child of the snap point and clears its local pose, so it takes that point's
// position, rotation and scale. With no worker or no snap point it stays where it is.
void SuperWorkerItem::SnapWorker() {
    SuperWorkerBrain* brain = _currentBrain.Get();
    engine::Transform* snap = snapPoint.Get();
    if (!brain || !snap) return;
    engine::Transform* t = brain->transform();
    t->SetParent(snap, false);
    t->SetLocalPosition(engine::Vector3::zero);
    t->SetLocalEulerAngles(engine::Vector3::zero);
    t->SetLocalScale(engine::Vector3::one);
}

// The record and the countdown are set before the worker is looked up. In an area without a worker
// the time still runs, and OnTimerFinished clears the record as usual.
void SuperWorkerItem::StartWork(float seconds, RoomType room) {
    hasTimerEffect = true;
    // The index operator creates the record on the first grant in an area; OnAreaLevelChanged
    // later reads it to tell whether that area has time running.
    rewardTimeDatas[_currentAreaLevel].isEnabled = true;
    if (ZorvStudio::TimerUI* badge = timerUI.Get()) badge->StartTimer(seconds, false);
    SuperWorkerBrain* brain = _currentBrain.Get();
    if (!brain) {
        engine::Log::Warning(engine::StrCat("SuperWorkerItem ", gameObject()->name(),
                                            ": no worker in this area works the ", seconds, " s."));
        return;
    }
    // The worker may still be off from Init if its area was not the first one, so it is switched
    // on before it is told of the reward.
    brain->gameObject()->SetActive(true);
    brain->OnRewarded(room);
}

void SuperWorkerItem::OnRewardComplete() {
    RewardItem::OnRewardComplete();
    RewardPoint* point = rewardPoint.Get();
    // The reward point's room wins; the offer's own roomType is used when no point is set.
    StartWork(static_cast<float>(_duration), point ? point->roomType : roomType);
    SetActivity(false, false, false);
    StartCoroutine(TrailsOnAfter(0.6f));
}

engine::Routine SuperWorkerItem::TrailsOnAfter(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    for (const auto& trail : trails)
        if (engine::GameObject* go = trail.Get()) go->SetActive(true);
}

void SuperWorkerItem::OnDeSpawned() {
    for (const auto& trail : trails)
        if (engine::GameObject* go = trail.Get()) go->SetActive(false);
}

// StartWork comes first, then the worker is moved to the player. A missing player leaves it where
// it stands, with its time already running.
void SuperWorkerItem::GetRewardSuperWorker(float seconds, RoomType room) {
    StartWork(seconds, room);
    SuperWorkerBrain* brain = _currentBrain.Get();
    PlayerRefs* refs = playerRefs();
    engine::Transform* player = refs ? refs->playerTransform.Get() : nullptr;
    if (brain && player) {
        brain->transform()->SetPosition(player->position());
        // A navigation agent keeps its own position, so an enabled one is warped as well as the
        // transform being moved; otherwise it could pull the worker back.
        if (auto* agent = brain->agent.Get(); agent && agent->enabled()) agent->Warp(player->position());
    }
    SetActivity(false, false, false);
}

// Clears what StartWork set: a 120 s grant in Pizza marks the Pizza record enabled, and this marks
// it disabled when the countdown ends while Pizza is current.
void SuperWorkerItem::OnTimerFinished() {
    hasTimerEffect = false;
    rewardTimeDatas[_currentAreaLevel].isEnabled = false;
    if (SuperWorkerBrain* brain = _currentBrain.Get()) brain->OnTimerFinished();
}

void SuperWorkerItem::OnAreaLevelChanged() {
    Managers::GameManager* game = gameManager();
    if (!game) return;
    _currentAreaLevel = game->currentAreaLevel;
    auto record = rewardTimeDatas.find(_currentAreaLevel);
    // Uses find, so merely entering an area creates no record. With time marked for Pizza alone,
    // entering another area gives false, and coming back gives true while the mark stands.
    hasTimerEffect = record != rewardTimeDatas.end() && record->second.isEnabled;
    // The new area's worker first, so a restored record shows that worker.
    _currentBrain = BrainOf(_currentAreaLevel);
    FetchTimerData();
    // Each mapped worker is told, the one left behind included, and only after the current worker
    // and the timer data have been dealt with.
    for (const auto& [area, ref] : _superWorkerDic)
        if (SuperWorkerBrain* brain = ref.Get()) brain->OnAreaLevelChanged();
}

void SuperWorkerItem::OnTimerDataFound(const ZorvStudio::TimerData& data) {
    RewardItem::OnTimerDataFound(data);
    // A worker with isMarked set keeps its visual state as it is.
    if (SuperWorkerBrain* brain = _currentBrain.Get(); brain && !brain->isMarked) brain->VisualSetActive(true);
}

// With no time to restore, the current area's worker is looked up again and put back on the snap
// point.
void SuperWorkerItem::OnTimerDataNotFound() {
    RewardItem::OnTimerDataNotFound();
    _currentBrain = BrainOf(_currentAreaLevel);
    SnapWorker();
}

engine::Vector3 SuperWorkerItem::GetRelatedLastPosition() const {
    SuperWorkerBrain* brain = _currentBrain.Get();
    return brain ? brain->transform()->position() : transform()->position();
}

// The countdown and the worker receive the same state, so they pause and resume together. The
// worker is told even when there is no badge.
void SuperWorkerItem::SetTimerActivity(bool state) {
    if (ZorvStudio::TimerUI* badge = timerUI.Get()) SetTimerElementActivity(state, badge->timerElement.Get());
    if (SuperWorkerBrain* brain = _currentBrain.Get()) brain->SetWorkingState(state);
}

}  // namespace Game::Scripts
