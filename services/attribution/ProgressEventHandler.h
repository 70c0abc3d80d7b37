#pragma once
// Tells attribution of engagement milestones once per install: the n-th paid rewarded
// advertisement and the n-th minute of play. One counter per kind with its milestone blocks;
// counters and remaining blocks are saved under key and file "AdjustEventHandler", with a backup
// copy after each save, at most once every 5 s of real time.
//
// The mediation SDK may report revenue on its own thread: the handler only queues the step to the
// main thread. A counter file that cannot be read falls back to the backup, then to the designer
// data (logged); a kind missing from what was read takes its designer container.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/routines/MonoBehaviour.h"
#include "framework/core/scene/ISaveData.h"
#include "services/attribution/GamePlayCounter.h"
#include "services/attribution/ProgressEventContainer.h"

namespace Game::Scripts {

class ProgressEventHandler : public engine::MonoBehaviour, public ZorvStudio::ISaveData {
public:
    static constexpr const char* kDataKey = "AdjustEventHandler";
    static constexpr const char* kBackupFile = "AdjustEventHandler_backup";
    static constexpr float kSaveDelay = 5.0f;

    std::vector<ProgressEventContainer> adjustBlocks;  // designer data

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void IncreaseProgress(ProgressEventType type);

    std::string DataKey() const override { return kDataKey; }
    void SaveData() override;
    void LoadData() override;

    const std::map<ProgressEventType, ProgressEventContainer>& rewardBlocks() const { return _rewardBlocks; }
    bool hasRequestSent() const { return _hasRequestSent; }
    bool subscribedToRevenue() const { return _revenueHandle.id != 0; }

private:
    struct Link;
    bool ReadFrom(const char* file);
    ProgressEventContainer& ContainerFor(ProgressEventType type);
    void SubscribeRevenue();
    void Detach();
    engine::Routine SaveLater();
    void Write();

    std::map<ProgressEventType, ProgressEventContainer> _rewardBlocks;
    bool _hasRequestSent = false;
    GamePlayCounter _gamePlayCounter;
    std::shared_ptr<Link> _link;
    engine::EventHandle _initHandle{};
    engine::EventHandle _revenueHandle{};
};

}  // namespace Game::Scripts
