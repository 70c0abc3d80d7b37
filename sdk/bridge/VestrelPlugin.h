/*
 * Defines the contract that the device wrapper and the stubs implement, so callers can work with
 * any of them through one type. Initialize comes first, since implementations may create or store
 * there what later calls need. Queries answer directly, while NativeRequest returns nothing and a
 * real implementation reports its outcome later by message.
 */
#pragma once
// The SDK's device-side work behind one bridge: versions, advertising id, memory, first-install
// time, the native path's HTTP calls and the native dialogs.
#include <cstdint>
#include <string>

#include "sdk/data/PopupType.h"
#include "sdk/state/AuthorizationStatus.h"

namespace Vestrel {

class IVestrelNativeMethods {
public:
    // Virtual, so that deleting an implementation through this type destroys the whole object.
    virtual ~IVestrelNativeMethods() = default;
    virtual void Initialize() = 0;
    virtual std::string TestBridge(const std::string& arg) = 0;
    virtual std::string GetSdkVersion() = 0;
    virtual std::string GetAppVersion() = 0;
    virtual std::string GetAppBuildNumber() = 0;
    virtual std::string GetLocale() = 0;
    // Text rather than an enum; the implementations here answer "NotDetermined" or "Authorized".
    virtual std::string GetConsentStatus() = 0;
    virtual std::string GetAdvertisementId() = 0;
    virtual void RequestPermissionForAppTracking() = 0;
    // The try count travels with the request and comes back in its report, so the receiver of the
    // report knows how many tries were made.
    virtual void NativeRequest(const std::string& method, const std::string& url, const std::string& body,
                               const std::string& appId, const std::string& authToken, int tryCount) = 0;
    virtual void ShowAlert(const std::string& title, const std::string& message) = 0;
    virtual void ShowForceUpdate(const std::string& title, const std::string& message) = 0;
    virtual void ShowNetworkOfflineView(const std::string& content, const std::string& buttonTitle) = 0;
    virtual void ShowBlockedPopupView(const std::string& title, const std::string& content,
                                      const std::string& warningContent, const std::string& buttonTitle) = 0;
    virtual void ShowPopupView(PopupType popupType, const std::string& title, const std::string& content,
                               const std::string& buttonTitle, const std::string& privacyPolicyText,
                               const std::string& privacyPolicyUrl, const std::string& termsOfServiceText,
                               const std::string& termsOfServiceUrl, const std::string& dataRequestText,
                               const std::string& dataRequestUrl) = 0;
    virtual int GetMemoryUsage() = 0;
    virtual int GetMemoryUsagePercentage() = 0;
    // Milliseconds, hence 64 bits. 0 stands for no known time, so callers must not take it for a
    // date.
    virtual int64_t GetFirstInstallTime() = 0;
};

// Adds nothing to the interface; it is the common base of the device wrapper and of
// VestrelStubBase.
class VestrelPlugin : public IVestrelNativeMethods {};

// The SDK's own exception type.
class PlatformNotSupportedException : public std::exception {};

}  // namespace Vestrel
