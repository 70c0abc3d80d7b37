/*
 * Plays a remote-configuration service from a script, moving values through three maps: defaults,
 * fetched and activated. A successful fetch fills only the fetched map and marks it pending;
 * activation copies it to the activated map, which lookups consult ahead of the defaults. Requests
 * are recorded at the call and answered through the dispatcher. Fetch and activate also do their
 * state changes at answer time, whereas new defaults take effect inside the call.
 */
#include "engine/platform/RemoteConfigService.h"

#include <algorithm>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/platform/MainThreadDispatcher.h"

namespace engine {
namespace {

// A day at most, and never negative or NaN, so the end time cannot overflow.
SystemTime::duration ThrottleSpan(double seconds) {
    // The negated test also catches NaN, for which any comparison is false. So -5 and NaN both
    // give a zero span, 60.0 gives one minute and 1e12 is cut to 86400 seconds.
    if (!(seconds > 0.0)) return {};
    return std::chrono::duration_cast<SystemTime::duration>(std::chrono::duration<double>(std::min(seconds, 86400.0)));
}

}  // namespace

RemoteConfigService::RemoteConfigService(MainThreadDispatcher& dispatcher) : _dispatcher(dispatcher) {}

std::string RemoteConfigService::ValueText(const Json& value) {
    // A string loses its JSON quotes, so the string "3" and the number 3 both read as 3. For other
    // values the replace handler substitutes invalid UTF-8 instead of letting dump throw.
    if (value.is_string()) return value.get<std::string>();
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::map<std::string, std::string> RemoteConfigService::ToTexts(const Json& object) {
    std::map<std::string, std::string> texts;
    // SetDefaultsAsync rejects non-objects itself, but the script's remoteValues arrive unchecked,
    // and there a non-object becomes an empty set.
    if (!object.is_object()) return texts;
    for (auto it = object.begin(); it != object.end(); ++it) texts[it.key()] = ValueText(it.value());
    return texts;
}

template <typename T>
void RemoteConfigService::Answer(Continuation<T> done, TaskResult<T> result) {
    // For requests whose result is already known at the call; without a callback nothing is
    // queued. The closure owns both callback and result, so later changes to the script do not
    // alter a waiting answer.
    if (!done) return;
    _dispatcher.EnqueueAfterFrames(_settings.answerDelayFrames,
                                   [done = std::move(done), result = std::move(result)] { done(result); });
}

void RemoteConfigService::CheckAndFixDependenciesAsync(Continuation<DependencyStatus> done) {
    _calls.Add("CheckAndFixDependencies");
    TaskResult<DependencyStatus> result;
    result.result = _settings.dependencyStatus;
    Answer(std::move(done), std::move(result));
}

void RemoteConfigService::SetDefaultsAsync(const Json& defaults, Continuation<> done) {
    TaskResult<> result;
    if (!defaults.is_object()) {
        Log::Warning("Remote config defaults must be a JSON object of key -> value; the defaults stay as they were.");
        result.state = TaskState::Faulted;
        result.error = "defaults are not an object";
    } else {
        // The whole map is replaced, not merged: a key missing from the new object loses its
        // default.
        _defaults = ToTexts(defaults);
    }
    _calls.Add("SetDefaults", {{"count", defaults.is_object() ? defaults.size() : 0}});
    Answer(std::move(done), std::move(result));
}

void RemoteConfigService::FetchAsync(std::chrono::seconds cacheAge, Continuation<> done) {
    _calls.Add("Fetch", {{"cacheAgeSeconds", cacheAge.count()}});
    // The outcome is settled when the answer comes, as a real fetch finishes later.
    _dispatcher.EnqueueAfterFrames(_settings.answerDelayFrames, [this, cacheAge, done = std::move(done)]() mutable {
        CompleteFetch(cacheAge, std::move(done));
    });
}

bool RemoteConfigService::CacheServes(std::chrono::seconds cacheAge) const {
    // _hasFetched keeps the initial epoch time from counting as a fetch. The bound is strict: with
    // a cacheAge of 60 s, a set fetched 59 s ago is served and one fetched 60 s ago is not.
    return _hasFetched && Clock::UtcNow() - _info.fetchTime < cacheAge;
}

void RemoteConfigService::CompleteFetch(std::chrono::seconds cacheAge, Continuation<> done) {
    TaskResult<> result;
    if (CacheServes(cacheAge)) {
        // Young enough: no request goes out and the cached set stands.
        _info.lastFetchStatus = LastFetchStatus::Success;
        if (done) done(result);
        return;
    }
    // The task state and the fetch outcome are scripted separately, so a callback can get a
    // Completed task while info() reports a failure.
    result.state = _settings.fetchTaskState;
    if (result.isFaulted()) result.error = _settings.faultMessage;
    const SystemTime now = Clock::UtcNow();
    switch (_settings.fetchOutcome) {
        case FetchOutcome::Success:
            _info.lastFetchStatus = LastFetchStatus::Success;
            _info.fetchTime = now;
            _fetched = ToTexts(_settings.remoteValues);
            // A second success before activation overwrites the first. The failing outcomes leave
            // _fetched and this flag alone, so an earlier pending set can still be activated.
            _fetchedPending = true;
            _hasFetched = true;
            break;
        case FetchOutcome::Failure:
            _info.lastFetchStatus = LastFetchStatus::Failure;
            _info.lastFetchFailureReason = FetchFailureReason::Error;
            break;
        case FetchOutcome::Throttled:
            _info.lastFetchStatus = LastFetchStatus::Failure;
            _info.lastFetchFailureReason = FetchFailureReason::Throttled;
            _info.throttledEndTime = now + ThrottleSpan(_settings.throttleSeconds);
            break;
        case FetchOutcome::Pending:
            _info.lastFetchStatus = LastFetchStatus::Pending;
            break;
    }
    // Called last, so the callback already sees the new status and times through info().
    if (done) done(result);
}

void RemoteConfigService::ActivateAsync(Continuation<bool> done) {
    _calls.Add("Activate");
    _dispatcher.EnqueueAfterFrames(_settings.answerDelayFrames, [this, done = std::move(done)] {
        TaskResult<bool> result;
        // Read when the answer comes, so a fetch that completes while this request waits is
        // included. Clearing the flag below makes a repeated activation answer false until another
        // fetch succeeds.
        result.result = _fetchedPending;
        // A full replacement: a key absent from the new set falls back to its default, if it has
        // one.
        if (_fetchedPending) _activated = _fetched;
        _fetchedPending = false;
        if (done) done(result);
    });
}

std::map<std::string, ConfigValue> RemoteConfigService::allValues() const {
    std::map<std::string, ConfigValue> values;
    // Defaults go in first so that activated values overwrite them, matching the precedence in
    // GetValue.
    for (const auto& [key, text] : _defaults) values[key] = {text, ConfigValueSource::Default};
    for (const auto& [key, text] : _activated) values[key] = {text, ConfigValueSource::Remote};
    return values;
}

ConfigValue RemoteConfigService::GetValue(std::string_view key) const {
    // The maps are keyed by std::string without a transparent comparator, so find needs a real
    // string.
    std::string k(key);
    if (auto it = _activated.find(k); it != _activated.end()) return {it->second, ConfigValueSource::Remote};
    if (auto it = _defaults.find(k); it != _defaults.end()) return {it->second, ConfigValueSource::Default};
    return {};
}

}  // namespace engine
