#pragma once
// Stand-in for the remote-configuration service SDK: dependency check, defaults, fetch with a
// cache age, activate, every value as text, and the last fetch's status. Nothing leaves the
// machine: fetched values come from the script (settings()), which a test or the settings file's
// "remoteConfig" section sets (default: Available, Success, no remote values, one frame).
//
// Every request answers through the main-thread dispatcher `answerDelayFrames` frames later, never
// inside the call, as the SDK's main-thread continuations do. Fetched values go live only when an
// Activate answers. Main thread only.
//
//   remote.CheckAndFixDependenciesAsync(...)  <- the SDK's dependency check
//   remote.SetDefaultsAsync(json, ...)        <- defaults from a map
//   remote.FetchAsync(cacheAge, ...)          <- fetch, serving a successful fetch younger than cacheAge
//   remote.ActivateAsync(...), allValues(), GetValue(key), info()
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/platform/CallRecord.h"
#include "engine/platform/RemoteConfigTypes.h"
#include "engine/platform/TaskResult.h"
#include "engine/storage/Json.h"

namespace engine {

class MainThreadDispatcher;

class RemoteConfigService {
public:
    template <typename T = std::monostate>
    using Continuation = std::function<void(const TaskResult<T>&)>;

    explicit RemoteConfigService(MainThreadDispatcher& dispatcher);

    RemoteConfigSettings& settings() { return _settings; }
    const CallRecord& calls() const { return _calls; }

    void CheckAndFixDependenciesAsync(Continuation<DependencyStatus> done);
    // Replaces the defaults at once (a JSON object: text as it is, anything else as compact JSON);
    // the answer follows. Anything but an object is refused and answers Faulted.
    void SetDefaultsAsync(const Json& defaults, Continuation<> done = {});
    // A successful fetch younger than cacheAge is served again (Completed, Success, no new values);
    // otherwise the script's task state and outcome apply when the answer comes.
    void FetchAsync(std::chrono::seconds cacheAge, Continuation<> done = {});
    // Answers true when a fetched set went live, false when there was nothing new to activate.
    void ActivateAsync(Continuation<bool> done = {});

    // Every key of the defaults and the activated values; an activated value wins.
    std::map<std::string, ConfigValue> allValues() const;
    ConfigValue GetValue(std::string_view key) const;
    const ConfigInfo& info() const { return _info; }

    // A value's text: a JSON string is its own text, anything else its compact JSON.
    static std::string ValueText(const Json& value);

private:
    template <typename T>
    void Answer(Continuation<T> done, TaskResult<T> result);
    void CompleteFetch(std::chrono::seconds cacheAge, Continuation<> done);
    bool CacheServes(std::chrono::seconds cacheAge) const;
    static std::map<std::string, std::string> ToTexts(const Json& object);

    MainThreadDispatcher& _dispatcher;
    RemoteConfigSettings _settings;
    CallRecord _calls;
    ConfigInfo _info;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _fetched;    // the last successful fetch
    std::map<std::string, std::string> _activated;  // live
    bool _fetchedPending = false;                   // fetched but not activated yet
    bool _hasFetched = false;
};

}  // namespace engine
