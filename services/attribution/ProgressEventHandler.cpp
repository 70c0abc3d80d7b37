/*
 * Keeps one progress counter per kind and carries the counters over from run to run. Awake loads
 * them before Start connects the play counter and the ad service's events. A paid rewarded ad is
 * queued to the main thread, where it advances its container and asks for a save; requests made
 * during a pending save share its write. Loading tries the main file, then the backup, then the
 * designer data.
 */
#include "services/attribution/ProgressEventHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/platform/MainThreadDispatcher.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/RewardedAdService.h"
#include "engine/routines/Waits.h"
#include "engine/storage/SaveSystem.h"
#include "game/state/ads/AdsManager.h"

namespace Game::Scripts {

using Blocks = std::map<ProgressEventType, ProgressEventContainer>;

// What the SDK's threads may hold: the handler by weak handle and the main thread's queue.
struct ProgressEventHandler::Link {
    engine::Ref<ProgressEventHandler> self;
    std::shared_ptr<engine::DispatchQueue> queue;
};

namespace {
engine::RewardedAdService& Ads() { return engine::PlatformSystem::Current().rewardedAds(); }

// The map as an object keyed by the kind's name.
engine::Json Stored(const Blocks& blocks) {
    engine::Json json = engine::Json::object();
    for (const auto& [type, container] : blocks)
        json[std::string(ZsEnumNames(type).Name(type).value_or("Rewarded"))] = container;
    return json;
}
}  // namespace

void ProgressEventHandler::Awake() { LoadData(); }

void ProgressEventHandler::Start() {
    _gamePlayCounter.Initialize(*this);
    // Must exist before either subscription: the callbacks copy it, and SubscribeRevenue returns
    // without it.
    _link = std::make_shared<Link>(Link{this, engine::MainThreadDispatcher::Current().queue()});
    auto* ads = Managers::AdsManager::Instance();
    if (ads && ads->IsInitialized()) {
        SubscribeRevenue();
        return;
    }
    auto link = _link;
    _initHandle = Ads().onSdkInitialized.Attach([link](const engine::AdSdkConfiguration&) {
        link->queue->Enqueue([link] {
            if (ProgressEventHandler* self = link->self.Get()) self->SubscribeRevenue();
        });
    });
}

void ProgressEventHandler::OnDestroy() { Detach(); }

void ProgressEventHandler::SubscribeRevenue() {
    // Keeps a repeated initialisation signal from attaching a second listener, which would count
    // each paid ad twice.
    if (subscribedToRevenue() || !_link) return;
    auto link = _link;
    _revenueHandle = Ads().onRewardedAdRevenuePaid.Attach([link](const std::string&, const engine::AdInfo&) {
        link->queue->Enqueue([link] {
            // The weak handle is resolved only here, on the main thread, so a step queued before
            // the handler's destruction does nothing afterwards.
            if (ProgressEventHandler* self = link->self.Get()) self->IncreaseProgress(ProgressEventType::Rewarded);
        });
    });
}

void ProgressEventHandler::Detach() {
    if (engine::Engine::Current() == nullptr) return;
    auto& ads = Ads();
    if (_initHandle.id) ads.onSdkInitialized.Detach(_initHandle);
    if (_revenueHandle.id) ads.onRewardedAdRevenuePaid.Detach(_revenueHandle);
    _initHandle = {};
    _revenueHandle = {};
}

void ProgressEventHandler::IncreaseProgress(ProgressEventType type) {
    ContainerFor(type).IncreaseValue();
    SaveData();
}

// Creates a missing container from the designer data, the last match winning, or else with
// progress 0 and no blocks. The reference stays valid when other kinds are added, since map nodes
// do not move.
ProgressEventContainer& ProgressEventHandler::ContainerFor(ProgressEventType type) {
    auto it = _rewardBlocks.find(type);
    if (it != _rewardBlocks.end()) return it->second;
    ProgressEventContainer container;
    container.progressEventType = type;
    for (const auto& designed : adjustBlocks)
        if (designed.progressEventType == type) container = designed;
    return _rewardBlocks.emplace(type, container).first->second;
}

void ProgressEventHandler::SaveData() {
    if (_hasRequestSent) return;
    // Increases at 0 s, 2 s and 4 s lead to one write at about 5 s that holds all three, because
    // Write reads the counters only then.
    _hasRequestSent = true;
    StartCoroutine(SaveLater());
}

engine::Routine ProgressEventHandler::SaveLater() {
    co_await engine::WaitForSecondsRealtime(kSaveDelay);
    // Cleared before the write, so that the next request can start a new delay even if this write
    // fails.
    _hasRequestSent = false;
    Write();
}

void ProgressEventHandler::Write() {
    engine::SaveStore& store = engine::SaveSystem::Store();
    if (!store.Save(kDataKey, Stored(_rewardBlocks), kDataKey)) {
        store.DeleteFile(kDataKey);
        // After a second failure the copy below is skipped, so the backup keeps its earlier
        // content.
        if (!store.Save(kDataKey, Stored(_rewardBlocks), kDataKey)) return;
    }
    store.CopyFile(kDataKey, kBackupFile);
}

bool ProgressEventHandler::ReadFrom(const char* file) {
    engine::SaveStore& store = engine::SaveSystem::Store();
    // The backup is a copy of the whole file, so its data sits under the same key as in the main
    // file.
    if (!store.KeyExists(kDataKey, file)) return false;
    try {
        engine::Json stored = store.Load<engine::Json>(kDataKey, file, engine::Json());
        if (!stored.is_object()) return false;
        // Filled aside and moved in only when every container has been read; an exception halfway
        // leaves _rewardBlocks untouched.
        Blocks blocks;
        for (const auto& [name, container] : stored.items()) {
            ProgressEventContainer read = container.get<ProgressEventContainer>();
            // The type inside the container picks the slot, not the name it was stored under; of
            // two entries with the same type, the later one wins.
            blocks[read.progressEventType] = std::move(read);
        }
        _rewardBlocks = std::move(blocks);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void ProgressEventHandler::LoadData() {
    engine::SaveStore& store = engine::SaveSystem::Store();
    // Tells a first run, where neither file exists and the designer data is taken without a log
    // line, from a failed read.
    const bool stored = store.FileExists(kDataKey);
    if (ReadFrom(kDataKey)) return;
    _rewardBlocks.clear();
    if (stored || store.FileExists(kBackupFile)) {
        if (ReadFrom(kBackupFile)) {
            engine::Log::Warning("AdjustEventHandler: the counter file could not be read; the backup copy is used.");
            return;
        }
        engine::Log::Error(
            "AdjustEventHandler: neither the counter file nor its backup could be read; the "
            "counters start again from the designer data.");
    }
    for (const auto& container : adjustBlocks) _rewardBlocks[container.progressEventType] = container;
}

}  // namespace Game::Scripts
