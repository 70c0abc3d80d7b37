#include "game/state/remote/RemoteConfigParser.h"

#include <algorithm>
#include <stdexcept>

#include "engine/storage/JsonConvert.h"
#include "engine/storage/LenientRead.h"

namespace ZorvStudio::RemoteConfigs::Parser {

namespace {

constexpr IdleRemotePropertyType kAllTypes[] = {
    IdleRemotePropertyType::Buy,           IdleRemotePropertyType::Hire,
    IdleRemotePropertyType::Capacity,      IdleRemotePropertyType::InputCapacity,
    IdleRemotePropertyType::OutputCapacity, IdleRemotePropertyType::MovementSpeed,
    IdleRemotePropertyType::StackDuration, IdleRemotePropertyType::ProduceDuration,
    IdleRemotePropertyType::Count,         IdleRemotePropertyType::Income,
};

// The end of the group that opens at `open`, or npos.
size_t GroupEnd(const std::string& pattern, size_t open) {
    int depth = 0;
    bool inClass = false;
    for (size_t i = open; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\\') {
            ++i;
        } else if (inClass) {
            inClass = c != ']';
        } else if (c == '[') {
            inClass = true;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i;
        }
    }
    return std::string::npos;
}

bool IsLiteral(const std::string& text) {
    return text.find_first_of("\\^$.|?*+()[]{}") == std::string::npos;
}

std::string RemoveAll(std::string text, const std::string& part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

}  // namespace

RemoteConfigParserCore::RemoteConfigParserCore(std::string prefix, std::string regexId)
    : _prefix(std::move(prefix)), _regexId(std::move(regexId)) {}

void RemoteConfigParserCore::SetRegexId(std::string pattern) {
    _regexId = std::move(pattern);
    _compiled.reset();
}

const RemoteConfigParserCore::Compiled& RemoteConfigParserCore::Pattern() const {
    if (_compiled) return *_compiled;
    auto compiled = std::make_shared<Compiled>();
    std::string rest = _regexId;
    if (_regexId.rfind("(?<=", 0) == 0) {
        size_t end = GroupEnd(_regexId, 0);
        if (end == std::string::npos) throw std::invalid_argument("RegexId has an unclosed look-behind");
        compiled->lookBehind = _regexId.substr(4, end - 4);
        rest = _regexId.substr(end + 1);
        compiled->literalBehind = IsLiteral(compiled->lookBehind);
        if (!compiled->literalBehind) compiled->behindAtEnd.emplace("(?:" + compiled->lookBehind + ")$");
    }
    compiled->rest = std::regex(rest);
    _compiled = std::move(compiled);
    return *_compiled;
}

bool RemoteConfigParserCore::BehindMatches(const Compiled& pattern, const std::string& input, size_t position) const {
    const std::string& behind = pattern.lookBehind;
    if (pattern.literalBehind) {
        return position >= behind.size() && input.compare(position - behind.size(), behind.size(), behind) == 0;
    }
    return std::regex_search(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(position),
                             *pattern.behindAtEnd);
}

std::optional<std::string> RemoteConfigParserCore::ParseId(const std::string& input) const {
    if (_regexId.empty()) throw std::invalid_argument("RegexId cannot be empty");
    const Compiled& pattern = Pattern();
    std::smatch match;
    if (pattern.lookBehind.empty() && !pattern.literalBehind) {
        if (std::regex_search(input, match, pattern.rest)) return match.str();
        return std::nullopt;
    }
    for (size_t position = 0; position <= input.size(); ++position) {
        if (!BehindMatches(pattern, input, position)) continue;
        if (std::regex_search(input.begin() + static_cast<std::ptrdiff_t>(position), input.end(), match, pattern.rest,
                              std::regex_constants::match_continuous | std::regex_constants::match_prev_avail))
            return match.str();
    }
    return std::nullopt;
}

std::vector<std::string> RemoteConfigParserCore::ParseIdList(const RemoteValues& remotes) const {
    std::vector<std::string> ids;
    try {
        for (const auto& [key, value] : remotes) {
            if (key.empty()) continue;
            auto id = ParseId(key);
            if (id && std::find(ids.begin(), ids.end(), *id) == ids.end()) ids.push_back(*id);
        }
    } catch (const std::exception&) {
        // A bad pattern stops the scan; the ids found so far stand.
    }
    return ids;
}

std::optional<IdleRemotePropertyDictionary> RemoteConfigParserCore::CreateProperty(IdleRemotePropertyType type,
                                                                                   const engine::Json& value) const {
    try {
        engine::Json document = value.is_string() ? engine::Json::parse(value.get_ref<const std::string&>()) : value;
        if (document.is_null()) return std::nullopt;
        auto named = document.get<ArcadeIdleSystem::OrderedMap<std::string, IdleRemoteItem>>();
        if (named.empty()) return std::nullopt;
        IdleRemoteLevels levels;
        const std::string levelPrefix = std::string(kLevel) + kDelimiter;
        for (const auto& [name, item] : named) {
            auto number = engine::ParseInt(RemoveAll(name, levelPrefix));
            if (number && *number != -1) levels.TryAdd(*number, item);
        }
        IdleRemotePropertyDictionary dictionary;
        dictionary.Set(type, std::move(levels));
        return dictionary;
    } catch (const std::exception&) {
        return IdleRemotePropertyDictionary{};
    }
}

IdleRemoteItems RemoteConfigParserCore::Create(const RemoteValues& remotes) const {
    IdleRemoteItems items;
    try {
        for (const std::string& id : ParseIdList(remotes)) {
            for (IdleRemotePropertyType type : kAllTypes) {
                std::string name(*ZsEnumNames(type).Name(type));
                auto it = remotes.find(_prefix + kDelimiter + id + kDelimiter + name);
                if (it == remotes.end()) continue;
                auto dictionary = CreateProperty(type, engine::Json(it->second));
                if (!dictionary) continue;
                if (IdleRemotePropertyDictionary* existing = items.Find(id)) {
                    existing->TryAdd(type, *dictionary);
                } else {
                    items.Set(id, std::move(*dictionary));
                }
            }
        }
    } catch (const std::exception&) {
        // What was built so far stands.
    }
    return items;
}

}  // namespace ZorvStudio::RemoteConfigs::Parser
