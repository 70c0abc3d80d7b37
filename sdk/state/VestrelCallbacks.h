#pragma once
// The SDK's callbacks that the game subscribes to, one list per CallbackType, kept in the current
// engine. Adding and removing log a line; raising logs only when someone listens. A listener's
// exception reaches the raiser.
//
//   auto id = VestrelCallbacks::Add(CallbackType::OnSDKInitialized, [](const CallbackArgument&) {...});
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/storage/EnumNames.h"
#include "sdk/state/AuthorizationStatus.h"

namespace Vestrel {

enum class CallbackType {
    OnSDKInitialized = 0,
    OnConsentResulted = 1,
    OnCCPAStateChanged = 2,
    OnGDPRStateChanged = 3,
    OnSessionStarted = 4,
    OnSessionEnded = 5,
};
ZS_JSON_ENUM(CallbackType, {CallbackType::OnSDKInitialized, "OnSDKInitialized"},
             {CallbackType::OnConsentResulted, "OnConsentResulted"},
             {CallbackType::OnCCPAStateChanged, "OnCCPAStateChanged"},
             {CallbackType::OnGDPRStateChanged, "OnGDPRStateChanged"},
             {CallbackType::OnSessionStarted, "OnSessionStarted"}, {CallbackType::OnSessionEnded, "OnSessionEnded"})

// None (initialised, sessions), a status (consent) or a bool (CCPA, GDPR).
using CallbackArgument = std::variant<std::monostate, AuthorizationStatus, bool>;
using CallbackListener = std::function<void(const CallbackArgument&)>;
using ListenerId = int;

// The per-engine lists (held by SdkState).
struct CallbackLists {
    static constexpr int kCount = 6;
    struct Entry {
        ListenerId id;
        CallbackListener listener;
    };
    std::vector<Entry> lists[kCount];
    ListenerId nextId = 1;
};

class VestrelCallbacks {
public:
    // Unknown types throw std::out_of_range naming "eventType".
    static ListenerId Add(CallbackType type, CallbackListener listener);
    static void Remove(CallbackType type, ListenerId id);
    static bool CanInvokeEvent(CallbackType type);
    static void InvokeEvent(CallbackType type, const CallbackArgument& argument = {});
};

}  // namespace Vestrel
