#pragma once
// Collects one kind of remote level table (keys prefix_id_property) from the fetched values.
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "game/state/remote/IdleRemoteItems.h"
#include "game/state/remote/RemoteConfig.h"

namespace ZorvStudio::RemoteConfigs::Parser {

class IRemoteConfigParser {
public:
    virtual ~IRemoteConfigParser() = default;

    virtual const std::string& Prefix() const = 0;
    virtual void SetPrefix(std::string prefix) = 0;
    virtual const std::string& RegexId() const = 0;
    virtual void SetRegexId(std::string pattern) = 0;
    // The item id in a key, or none. Throws std::invalid_argument for an empty RegexId.
    virtual std::optional<std::string> ParseId(const std::string& input) const = 0;
    // Each id once, in key order; a failure stops the scan with what was found.
    virtual std::vector<std::string> ParseIdList(const RemoteValues& remotes) const = 0;
    // The levels of one table (JSON text or an object); none for no or no levels, empty on errors.
    virtual std::optional<IdleRemotePropertyDictionary> CreateProperty(IdleRemotePropertyType type,
                                                                       const engine::Json& value) const = 0;
    virtual IdleRemoteItems Create(const RemoteValues& remotes) const = 0;
};

}  // namespace ZorvStudio::RemoteConfigs::Parser
