#pragma once
// The shared work of the level-table parsers. RegexId may open with a look-behind "(?<=...)",
// which std::regex lacks: it is checked by hand before each start position, and the rest of the
// pattern must match from there, so the id is the same greedy first match.
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "game/state/remote/IRemoteConfigParser.h"

namespace ZorvStudio::RemoteConfigs::Parser {

class RemoteConfigParserCore : public IRemoteConfigParser {
public:
    static constexpr char kDelimiter = '_';
    static constexpr const char* kCapacity = "capacity";
    static constexpr const char* kInputCapacity = "input_capacity";
    static constexpr const char* kOutputCapacity = "output_capacity";
    static constexpr const char* kProduceDuration = "produce_duration";
    static constexpr const char* kStackDuration = "stack_duration";
    static constexpr const char* kMovementSpeed = "movement_speed";
    static constexpr const char* kLevel = "lvl";

    const std::string& Prefix() const override { return _prefix; }
    void SetPrefix(std::string prefix) override { _prefix = std::move(prefix); }
    const std::string& RegexId() const override { return _regexId; }
    void SetRegexId(std::string pattern) override;

    std::optional<std::string> ParseId(const std::string& input) const override;
    std::vector<std::string> ParseIdList(const RemoteValues& remotes) const override;
    std::optional<IdleRemotePropertyDictionary> CreateProperty(IdleRemotePropertyType type,
                                                               const engine::Json& value) const override;
    IdleRemoteItems Create(const RemoteValues& remotes) const override;

protected:
    RemoteConfigParserCore(std::string prefix, std::string regexId);

private:
    struct Compiled {
        std::string lookBehind;                  // empty when the pattern has none
        bool literalBehind = false;              // compared as text
        std::optional<std::regex> behindAtEnd;   // "(?:lookBehind)$" otherwise
        std::regex rest;
    };
    const Compiled& Pattern() const;
    bool BehindMatches(const Compiled& pattern, const std::string& input, size_t position) const;

    std::string _prefix;
    std::string _regexId;
    mutable std::shared_ptr<Compiled> _compiled;  // built from _regexId on first use
};

// One parser of each kind, created on first use.
template <typename T>
class RemoteConfigParser : public RemoteConfigParserCore {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    using RemoteConfigParserCore::RemoteConfigParserCore;
};

}  // namespace ZorvStudio::RemoteConfigs::Parser
