#pragma once
// What the mediation stand-in's callbacks carry, and its script.
#include <string>
#include <utility>

#include "engine/storage/EnumNames.h"

namespace engine {

// The shown advertisement as the mediation SDK describes it.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat = "REWARDED";
    std::string networkName = "StandInNetwork";
    std::string networkPlacement;
    std::string placement;
    std::string creativeIdentifier;
    std::string dspName;
    double revenue = 0.0;  // in USD
};

struct AdError {
    int code = 0;
    std::string message;
    std::string adLoadFailureInfo;
    std::string waterfallName;
    int mediatedNetworkErrorCode = 0;
    std::string mediatedNetworkErrorMessage;
};

inline AdError MakeAdError(int code, std::string message) {
    AdError error;
    error.code = code;
    error.message = std::move(message);
    return error;
}

struct AdReward {
    std::string label;
    int amount = 1;
};

struct AdSdkConfiguration {
    bool isSuccessfullyInitialized = true;
};

// The callbacks after a show, in order (displayed and revenue paid come first unless it fails).
enum class RewardedShowOrder { RewardThenHide, HideThenReward, HideOnly, DisplayFailed };
ZS_JSON_ENUM(RewardedShowOrder, {RewardedShowOrder::RewardThenHide, "RewardThenHide"},
             {RewardedShowOrder::HideThenReward, "HideThenReward"}, {RewardedShowOrder::HideOnly, "HideOnly"},
             {RewardedShowOrder::DisplayFailed, "DisplayFailed"})

// Dispatcher: the stand-in fires its callbacks itself, through the main-thread dispatcher, after the
// script's delays. Manual: it fires nothing; a test calls the Emit... drivers, from any thread.
enum class AdCallbackMode { Dispatcher, Manual };
ZS_JSON_ENUM(AdCallbackMode, {AdCallbackMode::Dispatcher, "Dispatcher"}, {AdCallbackMode::Manual, "Manual"})

// The stand-in's script; the settings file's "rewardedAds" section. Delays are in frames (at least 1).
struct RewardedAdSettings {
    AdCallbackMode callbacks = AdCallbackMode::Dispatcher;
    bool initSucceeds = true;
    int initDelayFrames = 1;
    bool fill = true;  // a load finds an advertisement
    int loadDelayFrames = 1;
    AdError loadError = MakeAdError(204, "No Fill");
    RewardedShowOrder showOrder = RewardedShowOrder::RewardThenHide;
    int displayDelayFrames = 1;     // show -> displayed (or display failed)
    int closeDelayFrames = 1;       // displayed -> the first of reward and hide
    int lateRewardDelayFrames = 1;  // hide -> reward, for HideThenReward
    AdError displayError = MakeAdError(-1, "Display failed");
    AdInfo adInfo;  // its unit and placement are those of the call
    AdReward reward;
};

}  // namespace engine
