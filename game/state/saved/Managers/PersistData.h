/*
 * Holds the plain data that PersistManager loads, changes and saves as one JSON object. The member
 * initializers double as the state of a new player, and the record macro at the end lists the
 * fields that go to and from JSON. The dates convert through LocalDateTime's text form, and the
 * nested AdjustEvents brings its own conversion functions.
 */
#pragma once
// The saved preferences record: settings, one-time flags, claim counters, the dates of the next
// timed rewards and reminder bookkeeping. A fresh record makes every timed reward open now.
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "engine/storage/JsonRecord.h"
#include "game/state/saved/LocalDateTime.h"

namespace Game::Scripts::Managers {

// Attribution bookkeeping; no fields yet, saved as an empty object.
struct AdjustEvents {
    // PersistData's defaulted comparison needs this one, since it compares member by member.
    bool operator==(const AdjustEvents&) const = default;
};

// Written as {} explicitly, because a default Json value would be null, which from_json refuses.
inline void to_json(engine::Json& json, const AdjustEvents&) { json = engine::Json::object(); }
inline void from_json(const engine::Json& json, AdjustEvents&) {
    if (!json.is_object()) throw std::invalid_argument("AdjustEvents is read from an object");
}

// A new saved setting needs both a member with a sensible starting value and an entry in the
// ZS_JSON_RECORD list; a member left out of the list is not saved.
class PersistData {
public:
    bool isSoundEnabled = true;
    bool isMusicEnabled = true;
    bool isHapticsEnabled = true;
    bool isTutorialDone = false;
    bool isCafeUnlocked = false;
    bool isClickEventSent = false;
    bool isCharacterPopupClickEventSent = false;
    bool didSendNotification = false;
    bool isGameOpenedOnce = false;
    bool isCharacterMarkShowed = false;
    bool isShopMoneyTutorialShowed = false;
    int claimedFreeDiamondCount = 0;
    int claimedFreeTicketCount = 0;
    int claimedElitePackReward = 0;
    int shopClosedWithoutPurchasingCount = 0;
    // Starts at -1 because 0 is already a possible index.
    int lastRandomNotificationMessageId = -1;
    int money = 0;  // of the non-idle game types; the wallet keeps its own totals
    int claimedRewardCount = 0;
    int motorMiniGamePlayedCount = 0;
    int environmentType = 0;
    int watchedRewardCount = 0;
    int playtimeSecond = 0;
    std::string lastNotificationChannel;
    std::string lastNotificationId;
    std::map<std::string, int> lastNotificationMessageId;  // channel -> index of the last message
    // The clock is read once here and the three dates below copy the result, so all four start
    // equal. Members initialize in declaration order, so this one must stay ahead of the others.
    LocalDateTime nextDailyRewardDate{engine::Clock::Now()};
    LocalDateTime nextFreeDiamondDate{nextDailyRewardDate};
    LocalDateTime nextFreeTicketDate{nextDailyRewardDate};
    LocalDateTime nextElitePackRewardDate{nextDailyRewardDate};
    AdjustEvents adjustEvents;

    bool operator==(const PersistData&) const = default;
};

// The names listed here tie the members to the saved file, so renaming a member also affects
// reading files that already exist.
ZS_JSON_RECORD(PersistData, ZS_FIELD(isSoundEnabled), ZS_FIELD(isMusicEnabled), ZS_FIELD(isHapticsEnabled),
               ZS_FIELD(isTutorialDone), ZS_FIELD(isCafeUnlocked), ZS_FIELD(isClickEventSent),
               ZS_FIELD(isCharacterPopupClickEventSent), ZS_FIELD(didSendNotification), ZS_FIELD(isGameOpenedOnce),
               ZS_FIELD(isCharacterMarkShowed), ZS_FIELD(isShopMoneyTutorialShowed), ZS_FIELD(claimedFreeDiamondCount),
               ZS_FIELD(claimedFreeTicketCount), ZS_FIELD(claimedElitePackReward),
               ZS_FIELD(shopClosedWithoutPurchasingCount), ZS_FIELD(lastRandomNotificationMessageId), ZS_FIELD(money),
               ZS_FIELD(claimedRewardCount), ZS_FIELD(motorMiniGamePlayedCount), ZS_FIELD(environmentType),
               ZS_FIELD(watchedRewardCount), ZS_FIELD(playtimeSecond), ZS_FIELD(lastNotificationChannel),
               ZS_FIELD(lastNotificationId), ZS_FIELD(lastNotificationMessageId), ZS_FIELD(nextDailyRewardDate),
               ZS_FIELD(nextFreeDiamondDate), ZS_FIELD(nextFreeTicketDate), ZS_FIELD(nextElitePackRewardDate),
               ZS_FIELD(adjustEvents))

}  // namespace Game::Scripts::Managers
