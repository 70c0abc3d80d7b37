#pragma once
// The shared work of the level-table parsers.
//
// A RegexId of the form the parsers use, "(?<=prefix).*(?=ending|ending...)" with each ending a
// text or texts joined by ".*", is matched by hand in time linear in the key (remote keys come
// from outside; a backtracking regex overflows the stack on a long one). Any other pattern goes to
// std::regex, with its look-behind checked by hand (std::regex lacks them), and only for keys of
// at most kMaxRegexKey characters. Either way the id is the same greedy first match.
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
    static constexpr size_t kMaxRegexKey = 256;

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
    // "(?<=behind).*(?=endings)": each ending is texts that ".*" joins.
    struct Linear {
        std::string behind;
        std::vector<std::vector<std::string>> endings;  // none: no look-ahead
    };
    struct Compiled {
        std::optional<Linear> linear;
        std::string lookBehind;                 // empty when the pattern has none
        bool literalBehind = false;             // compared as text
        std::optional<std::regex> behindAtEnd;  // "(?:lookBehind)$" otherwise
        std::optional<std::regex> rest;
    };
    static std::optional<Linear> CompileLinear(const std::string& pattern);
    static std::optional<std::string> MatchLinear(const Linear& pattern, const std::string& input);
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
