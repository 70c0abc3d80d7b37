/*
 * Overlays a JSON settings document on a set of base settings, member by member. `Load` checks and
 * parses the file, then hands the document to `FromJson`, which wraps it in a `Reader` and passes
 * child readers to the functions that fill the larger sections. Those functions write straight
 * into `base`, so a member that is absent leaves the value already there. Warnings carry the
 * dotted path that the readers build up as they descend.
 */
#include "engine/platform/PlatformSettings.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/FieldRead.h"
#include "engine/storage/JsonConvert.h"

namespace engine {
namespace {

// Reads members of one object of the file, logging the ones that do not fit.
class Reader {
public:
    // Keeps a reference to the JSON, so the document must outlive the reader and its children; the
    // path is empty for the root.
    Reader(const Json& object, std::string where) : _object(object), _where(std::move(where)) {}

    // The member object, or an empty one (a member that is not an object is logged).
    Reader Child(const char* key) const {
        // Static because the returned reader refers to it after this call ends.
        static const Json empty = Json::object();
        auto it = _object.is_object() ? _object.find(key) : _object.end();
        // Under "rewardedAds" the key "adInfo" gives "rewardedAds.adInfo"; at the root the key
        // stands alone.
        std::string where = _where.empty() ? std::string(key) : StrCat(_where, ".", key);
        // An absent section is not logged, and the empty reader lets callers read on without a
        // check: each field is then absent too.
        if (it == _object.end()) return Reader(empty, where);
        if (!it->is_object()) {
            Complain(where, "an object");
            return Reader(empty, where);
        }
        return Reader(*it, where);
    }
    // Tells presence only: a member of the wrong type, or null, counts too.
    bool Has(const char* key) const { return _object.is_object() && _object.contains(key); }

    template <typename T>
    void Field(const char* key, T& target) const {
        if (ReadField(_object, key, target) == FieldRead::Mismatch) Complain(Name(key), "a value of its type");
    }
    // Frame delays and sizes: whole numbers of at least 1.
    void AtLeastOne(const char* key, int& target) const {
        // Works on a copy so that a value out of range never reaches `target`: with 1 in `target`
        // and 0 in the file, 0 is logged and 1 stays. An absent member leaves the copy equal to
        // `target`.
        int value = target;
        Field(key, value);
        if (value >= 1) {
            target = value;
        } else {
            Complain(Name(key), "a whole number of at least 1");
        }
    }
    void Object(const char* key, Json& target) const {
        if (!Has(key)) return;
        const Json& value = _object.at(key);
        if (value.is_object()) {
            // Replaces the whole object rather than merging: {"a": 1} under a file's {"b": 2}
            // becomes {"b": 2}.
            target = value;
        } else {
            Complain(Name(key), "an object");
        }
    }

private:
    std::string Name(const char* key) const { return _where.empty() ? std::string(key) : StrCat(_where, ".", key); }
    static void Complain(const std::string& name, const char* wanted) {
        Log::Warning(StrCat("Platform settings: \"", name, "\" must be ", wanted, "; its default stays."));
    }

    const Json& _object;
    std::string _where;
};

void ReadApp(const Reader& r, AppSettings& s) {
    // The member's presence alone creates a report, so an empty object gives one with the fields
    // of the base's report, or of a new one if the base has none.
    if (r.Has("lastCrashReport")) {
        Reader crash = r.Child("lastCrashReport");
        CrashReport report = s.lastCrashReport.value_or(CrashReport{});
        crash.Field("timeUnixMs", report.timeUnixMs);
        crash.Field("text", report.text);
        s.lastCrashReport = report;
    }
    r.Field("productName", s.productName);
    r.Field("version", s.version);
    r.Field("identifier", s.identifier);
    r.Field("developmentBuild", s.developmentBuild);
    r.Field("platform", s.platform);
}

// Only the four pixel sizes have a minimum; dpi and memory size are checked for type alone.
void ReadDevice(const Reader& r, DeviceSettings& s) {
    r.Field("deviceModel", s.deviceModel);
    r.Field("deviceUniqueIdentifier", s.deviceUniqueIdentifier);
    r.Field("operatingSystem", s.operatingSystem);
    r.AtLeastOne("screenWidth", s.screenWidth);
    r.AtLeastOne("screenHeight", s.screenHeight);
    r.Field("dpi", s.dpi);
    r.AtLeastOne("displayWidth", s.displayWidth);
    r.AtLeastOne("displayHeight", s.displayHeight);
    r.Field("processorType", s.processorType);
    r.Field("systemMemorySize", s.systemMemorySize);
    r.Field("systemLanguage", s.systemLanguage);
}

void ReadRemoteConfig(const Reader& r, RemoteConfigSettings& s) {
    r.Field("dependencyStatus", s.dependencyStatus);
    r.Field("fetchTaskState", s.fetchTaskState);
    r.Field("fetchOutcome", s.fetchOutcome);
    r.Field("faultMessage", s.faultMessage);
    r.Object("remoteValues", s.remoteValues);
    r.AtLeastOne("answerDelayFrames", s.answerDelayFrames);
    r.Field("throttleSeconds", s.throttleSeconds);
}

void ReadAdError(const Reader& r, AdError& e) {
    r.Field("code", e.code);
    r.Field("message", e.message);
    r.Field("adLoadFailureInfo", e.adLoadFailureInfo);
    r.Field("waterfallName", e.waterfallName);
    r.Field("mediatedNetworkErrorCode", e.mediatedNetworkErrorCode);
    r.Field("mediatedNetworkErrorMessage", e.mediatedNetworkErrorMessage);
}

void ReadAdInfo(const Reader& r, AdInfo& i) {
    r.Field("adFormat", i.adFormat);
    r.Field("networkName", i.networkName);
    r.Field("networkPlacement", i.networkPlacement);
    r.Field("placement", i.placement);
    r.Field("creativeIdentifier", i.creativeIdentifier);
    r.Field("dspName", i.dspName);
    r.Field("revenue", i.revenue);
}

void ReadRewardedAds(const Reader& r, RewardedAdSettings& s) {
    r.Field("callbacks", s.callbacks);
    r.Field("initSucceeds", s.initSucceeds);
    r.AtLeastOne("initDelayFrames", s.initDelayFrames);
    r.Field("fill", s.fill);
    r.AtLeastOne("loadDelayFrames", s.loadDelayFrames);
    // No presence check is needed for these nested structs: they always exist, and an absent child
    // leaves them as they are.
    ReadAdError(r.Child("loadError"), s.loadError);
    r.Field("showOrder", s.showOrder);
    r.AtLeastOne("displayDelayFrames", s.displayDelayFrames);
    r.AtLeastOne("closeDelayFrames", s.closeDelayFrames);
    r.AtLeastOne("lateRewardDelayFrames", s.lateRewardDelayFrames);
    ReadAdError(r.Child("displayError"), s.displayError);
    ReadAdInfo(r.Child("adInfo"), s.adInfo);
    Reader reward = r.Child("reward");
    reward.Field("label", s.reward.label);
    reward.Field("amount", s.reward.amount);
}

void ReadAttribution(const Reader& r, AttributionSettings& s) {
    r.Field("advertisingId", s.advertisingId);
    r.AtLeastOne("answerDelayFrames", s.answerDelayFrames);
    if (!r.Has("attributionOnStart")) return;
    Reader a = r.Child("attributionOnStart");
    AttributionInfo info = s.attributionOnStart.value_or(AttributionInfo{});
    a.Field("trackerToken", info.trackerToken);
    a.Field("trackerName", info.trackerName);
    a.Field("network", info.network);
    a.Field("campaign", info.campaign);
    a.Field("adgroup", info.adgroup);
    a.Field("creative", info.creative);
    a.Field("clickLabel", info.clickLabel);
    a.Field("adid", info.adid);
    a.Field("costType", info.costType);
    a.Field("costCurrency", info.costCurrency);
    // An optional cost is read through a plain number, so an absent member leaves it unset or as
    // the base had it, while a 0 in the file counts as a cost of 0.
    if (a.Has("costAmount")) {
        double amount = info.costAmount.value_or(0.0);
        a.Field("costAmount", amount);
        info.costAmount = amount;
    }
    a.Field("fbInstallReferrer", info.fbInstallReferrer);
    s.attributionOnStart = info;
}

void ReadNotifications(const Reader& r, LocalNotificationsSettings& s) {
    r.Field("initializes", s.initializes);
    r.Field("createSucceeds", s.createSucceeds);
    if (!r.Has("opening")) return;
    Reader o = r.Child("opening");
    LocalNotification opening = s.opening.value_or(LocalNotification{});
    o.Field("title", opening.title);
    o.Field("body", opening.body);
    o.Field("group", opening.group);
    // `data` is optional in its own right: it is assigned only if the member is present, so a
    // notification without data stays distinct from one whose data is blank.
    std::string data = opening.data.value_or(std::string());
    o.Field("data", data);
    if (o.Has("data")) opening.data = data;
    s.opening = opening;
}

void ReadConsentKit(const Reader& r, ConsentKitSettings& s) {
    r.Field("gdprApplies", s.gdprApplies);
    r.Field("autoClose", s.autoClose);
    r.AtLeastOne("closeDelayFrames", s.closeDelayFrames);
    // Starts empty, so the loop sees just the file's toggles. They are merged key by key: {"A":
    // true, "B": 1} sets A, logs B, and leaves the base's other toggles alone.
    Json toggles = Json::object();
    r.Object("toggles", toggles);
    for (const auto& [key, value] : toggles.items()) {
        if (value.is_boolean()) {
            s.toggles[key] = value.get<bool>();
        } else {
            Log::Warning(
                StrCat("Platform settings: \"consentKit.toggles.", key, "\" must be true or false; it is left out."));
        }
    }
}

void ReadStoreReview(const Reader& r, StoreReviewSettings& s) {
    r.Field("requestError", s.requestError);
    r.AtLeastOne("answerDelayFrames", s.answerDelayFrames);
}

}  // namespace

PlatformSettings PlatformSettings::FromJson(const Json& document) { return FromJson(document, PlatformSettings{}); }

// `base` is taken by value, edited in place and returned, so the caller's settings are untouched.
PlatformSettings PlatformSettings::FromJson(const Json& document, PlatformSettings base) {
    Reader root(document, "");
    ReadApp(root.Child("app"), base.app);
    ReadDevice(root.Child("device"), base.device);
    root.Field("reachability", base.reachability);
    root.Child("urlOpener").Field("allowSystemOpen", base.urlOpener.allowSystemOpen);
    ReadRemoteConfig(root.Child("remoteConfig"), base.remoteConfig);
    root.Child("messaging").Field("token", base.messaging.token);
    ReadRewardedAds(root.Child("rewardedAds"), base.rewardedAds);
    ReadAttribution(root.Child("attribution"), base.attribution);
    root.Child("analytics").Field("collectionEnabled", base.analytics.collectionEnabled);
    root.Child("haptics").Field("enabled", base.haptics.enabled);
    ReadNotifications(root.Child("localNotifications"), base.localNotifications);
    ReadConsentKit(root.Child("consentKit"), base.consentKit);
    ReadStoreReview(root.Child("storeReview"), base.storeReview);
    Reader net = root.Child("net");
    net.Field("timeoutSeconds", base.net.timeoutSeconds);
    // The limit passes through an int to use the minimum check, so the base value must fit one.
    // From 1048576, a file's -5 is logged and 1048576 goes back, and no negative number is cast to
    // a huge size.
    int maxBytes = static_cast<int>(base.net.maxResponseBytes);
    net.AtLeastOne("maxResponseBytes", maxBytes);
    base.net.maxResponseBytes = static_cast<size_t>(maxBytes);
    return base;
}

std::optional<PlatformSettings> PlatformSettings::Load(const std::filesystem::path& file, const PlatformSettings& base,
                                                       bool missingIsError) {
    std::error_code error;
    // The error code overload does not throw; a path that cannot be examined counts as missing.
    if (!std::filesystem::exists(file, error)) {
        if (missingIsError)
            Log::Warning(StrCat("Platform settings file ", file.string(), " not found; defaults stay."));
        return std::nullopt;
    }
    auto text = AtomicFile::Read(file);
    if (!text) {
        Log::Error(StrCat("Platform settings file ", file.string(), " could not be read; defaults stay."));
        return std::nullopt;
    }
    auto document = TryParseJson(*text);
    if (!document || !document->is_object()) {
        Log::Error(StrCat("Platform settings file ", file.string(), " is not a JSON object; defaults stay."));
        return std::nullopt;
    }
    // From here a result is returned even if some members do not fit, since those are only logged.
    return FromJson(*document, base);
}

}  // namespace engine
