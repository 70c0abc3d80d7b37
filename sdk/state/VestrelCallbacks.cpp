/*
 * Adds, removes and calls listeners in the current engine's lists. Each operation goes through
 * ListOf, which checks the type before a list is touched. Add hands out the id that Remove needs,
 * and InvokeEvent settles the argument for the type before it calls the listeners in the order
 * they were added.
 */
#include "sdk/state/VestrelCallbacks.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Strings.h"
#include "sdk/state/SdkState.h"
#include "sdk/state/VestrelLogger.h"
#include "sdk/utils/EnumExtensions.h"

namespace Vestrel {
namespace {

std::vector<CallbackLists::Entry>& ListOf(CallbackType type) {
    int index = static_cast<int>(type);
    // An enum can hold a number outside its members after a cast, so -1 or 6 throws here instead
    // of indexing past the array.
    if (index < 0 || index >= CallbackLists::kCount) throw std::out_of_range("eventType");
    return SdkState::Current().callbacks.lists[index];
}

std::string Name(CallbackType type) { return ToString(type); }

std::string ArgumentText(const CallbackArgument& argument) {
    if (const auto* status = std::get_if<AuthorizationStatus>(&argument)) return ToString(*status);
    if (const auto* flag = std::get_if<bool>(&argument)) return *flag ? "True" : "False";
    return {};
}

}  // namespace

ListenerId VestrelCallbacks::Add(CallbackType type, CallbackListener listener) {
    auto& list = ListOf(type);
    VestrelLogger::Log(engine::StrCat("Listener has been added to callback: ", Name(type)));
    // One counter serves all types, so an id from one list matches nothing in another.
    ListenerId id = SdkState::Current().callbacks.nextId++;
    list.push_back({id, std::move(listener)});
    return id;
}

void VestrelCallbacks::Remove(CallbackType type, ListenerId id) {
    auto& list = ListOf(type);
    VestrelLogger::Log(engine::StrCat("Listener has been removed from callback: ", Name(type)));
    // An id that is not in the list erases nothing, though the removal has been logged by then.
    list.erase(std::remove_if(list.begin(), list.end(), [id](const auto& e) { return e.id == id; }), list.end());
}

bool VestrelCallbacks::CanInvokeEvent(CallbackType type) { return !ListOf(type).empty(); }

void VestrelCallbacks::InvokeEvent(CallbackType type, const CallbackArgument& argument) {
    auto& list = ListOf(type);
    CallbackArgument passed;
    switch (type) {
        case CallbackType::OnSDKInitialized:
        case CallbackType::OnSessionStarted:
        case CallbackType::OnSessionEnded:
            if (list.empty()) return;
            VestrelLogger::Log(engine::StrCat("Invoking event: ", Name(type)));
            break;
        case CallbackType::OnConsentResulted:
        case CallbackType::OnCCPAStateChanged:
        case CallbackType::OnGDPRStateChanged: {
            bool wantsStatus = type == CallbackType::OnConsentResulted;
            if (wantsStatus) {
                const auto* status = std::get_if<AuthorizationStatus>(&argument);
                // An absent or wrongly typed argument is replaced, so a consent listener finds a
                // status even when a bool was raised.
                passed = status ? *status : AuthorizationStatus::NotDetermined;
            } else {
                const auto* flag = std::get_if<bool>(&argument);
                passed = flag ? *flag : false;
            }
            if (list.empty()) return;
            VestrelLogger::Log(engine::StrCat("Invoking event: ", Name(type), ". Param: ", ArgumentText(passed)));
            break;
        }
    }
    // A listener may add or remove listeners: call the ones present now.
    auto listeners = list;
    // A listener removed during this loop is still called once, and one that throws keeps the
    // later ones from running.
    for (auto& entry : listeners) entry.listener(passed);
}

}  // namespace Vestrel
