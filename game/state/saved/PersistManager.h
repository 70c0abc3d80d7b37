/*
 * Gives the rest of the game typed access to one PersistData record held by a singleton. Most
 * accessors are generated by a macro: getters read the copy in memory, and setters change it and
 * then call SaveData. Music, the environment type and the per-channel notification indexes have
 * handwritten setters because they do more than copy a value into a field. Loading happens in
 * RegisterInstance, so values read earlier are only the defaults.
 */
#pragma once
// The saved preferences. Every setter stores its field and saves the whole record at once.
// The first scene's builder sets the splash link before the object goes active: creation then
// loads the record and reports once to the splash.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Clock.h"
#include "engine/core/Ref.h"
#include "engine/core/WeakInterface.h"
#include "framework/core/events/Singleton.h"
#include "framework/core/scene/ISaveData.h"
#include "game/state/IReadinessCounter.h"
#include "game/state/catalogue/EnvironmentType.h"
#include "game/state/saved/Managers/PersistData.h"

namespace Game::Scripts::Managers {

// Generates a getter and a setter for one field of data. The setter does not compare with the old
// value, so setting the same value again still writes the record; avoid calling it every frame.
// Type may differ from the field's own type when the two convert: the reward dates are exposed as
// SystemTime but stored as LocalDateTime. The macro is undefined after the class, so it does not
// leak into including files.
#define ZS_PERSIST_PROPERTY(Type, Getter, Setter, field) \
    Type Getter() const { return data.field; }           \
    void Setter(Type value) {                            \
        data.field = value;                              \
        SaveData();                                      \
    }

class PersistManager : public ZorvStudio::Singleton<PersistManager>, public ZorvStudio::ISaveData {
public:
    static constexpr std::string_view kObjectName = "PersistManager";
    // The storage key of the record. Saving, the existence check and loading share it, so changing
    // it makes existing saves go unfound and the player starts from the defaults.
    static constexpr std::string_view kDataKey = "PersistData";

    // Must be linked before RegisterInstance runs, since the readiness report is made there and is
    // not repeated.
    engine::WeakInterface<ZorvStudio::ArcadeIdleSystem::IReadinessCounter> splash;
    // Writing to this directly skips the save; the change reaches storage with the next setter or
    // SaveData call.
    PersistData data;

    // Loads on the first call only; later calls stop at the _loaded flag.
    void RegisterInstance() override;

    // The accessor names may differ from the saved field: this pair works on isSoundEnabled, and
    // watchedRewarded below works on watchedRewardCount.
    ZS_PERSIST_PROPERTY(bool, soundsEnabled, SetSoundsEnabled, isSoundEnabled)
    bool musicEnabled() const { return data.isMusicEnabled; }
    // Switches the background music before the save.
    void SetMusicEnabled(bool value);
    ZS_PERSIST_PROPERTY(bool, hapticsEnabled, SetHapticsEnabled, isHapticsEnabled)
    ZS_PERSIST_PROPERTY(bool, isTutorialDone, SetIsTutorialDone, isTutorialDone)
    ZS_PERSIST_PROPERTY(bool, isCafeUnlocked, SetIsCafeUnlocked, isCafeUnlocked)
    ZS_PERSIST_PROPERTY(bool, isShopMoneyTutorialShowed, SetIsShopMoneyTutorialShowed, isShopMoneyTutorialShowed)
    ZS_PERSIST_PROPERTY(int, money, SetMoney, money)
    ZS_PERSIST_PROPERTY(int, claimedRewardCount, SetClaimedRewardCount, claimedRewardCount)
    ZS_PERSIST_PROPERTY(std::string, lastNotificationChannel, SetLastNotificationChannel, lastNotificationChannel)
    ZS_PERSIST_PROPERTY(std::string, lastNotificationId, SetLastNotificationId, lastNotificationId)
    ZS_PERSIST_PROPERTY(engine::SystemTime, nextDailyRewardDate, SetNextDailyRewardDate, nextDailyRewardDate)
    ZS_PERSIST_PROPERTY(engine::SystemTime, nextFreeDiamondDate, SetNextFreeDiamondDate, nextFreeDiamondDate)
    ZS_PERSIST_PROPERTY(engine::SystemTime, nextFreeTicketDate, SetNextFreeTicketDate, nextFreeTicketDate)
    ZS_PERSIST_PROPERTY(engine::SystemTime, nextElitePackRewardDate, SetNextElitePackRewardDate,
                        nextElitePackRewardDate)
    ZS_PERSIST_PROPERTY(int, lastRandomNotificationMessageId, SetLastRandomNotificationMessageId,
                        lastRandomNotificationMessageId)
    ZS_PERSIST_PROPERTY(int, motorMiniGamePlayedCount, SetMotorMiniGamePlayedCount, motorMiniGamePlayedCount)
    ZS_PERSIST_PROPERTY(bool, isClickEventSent, SetIsClickEventSent, isClickEventSent)
    ZS_PERSIST_PROPERTY(bool, isCharacterPopupClickEventSent, SetIsCharacterPopupClickEventSent,
                        isCharacterPopupClickEventSent)
    ZS_PERSIST_PROPERTY(bool, didSendNotification, SetDidSendNotification, didSendNotification)
    ZS_PERSIST_PROPERTY(bool, isGameOpenedOnce, SetIsGameOpenedOnce, isGameOpenedOnce)
    ZS_PERSIST_PROPERTY(bool, isCharacterMarkShowed, SetIsCharacterMarkShowed, isCharacterMarkShowed)
    ZS_PERSIST_PROPERTY(int, claimedFreeDiamondCount, SetClaimedFreeDiamondCount, claimedFreeDiamondCount)
    ZS_PERSIST_PROPERTY(int, claimedFreeTicketCount, SetClaimedFreeTicketCount, claimedFreeTicketCount)
    ZS_PERSIST_PROPERTY(int, claimedElitePackReward, SetClaimedElitePackReward, claimedElitePackReward)
    ZS_PERSIST_PROPERTY(int, shopClosedWithoutPurchasingCount, SetShopClosedWithoutPurchasingCount,
                        shopClosedWithoutPurchasingCount)
    // The stored theme is saved but every read gives Default.
    Game::Scripts::EnvironmentType environmentType() const { return Game::Scripts::EnvironmentType::Default; }
    // Stores the enum as its integer value, so renumbering EnvironmentType would change the
    // meaning of saved records.
    void SetEnvironmentType(Game::Scripts::EnvironmentType value);
    ZS_PERSIST_PROPERTY(int, watchedRewarded, SetWatchedRewarded, watchedRewardCount)
    ZS_PERSIST_PROPERTY(int, playtimeSecond, SetPlaytimeSecond, playtimeSecond)

    // -1 when the channel has none.
    int GetLastNotificationIndexBy(const std::string& channelId) const;
    // Adds the channel or overwrites its index, then saves.
    void SetLastNotificationIndexBy(const std::string& channelId, int index);

    std::string DataKey() const override { return std::string(kDataKey); }
    // Writes every field, not just the one that changed.
    void SaveData() override;
    // Replaces the whole of data when a record exists, discarding changes that were not saved.
    void LoadData() override;

private:
    // Set before loading starts and not reset here, so the record is loaded and reported once per
    // object.
    bool _loaded = false;
};

#undef ZS_PERSIST_PROPERTY

}  // namespace Game::Scripts::Managers
