/*
 * Turns a flat map of remote keys into level tables grouped by id. Create first gets the distinct
 * ids from ParseIdList, which runs ParseId over the keys, then rebuilds the full key for each id
 * and property type and passes the value found there to CreateProperty. ParseId takes its matcher
 * from Pattern, which compiles the id pattern once and keeps it until SetRegexId drops it.
 * Patterns that CompileLinear accepts are matched by MatchLinear, the others by std::regex with
 * BehindMatches checking the look-behind.
 */
#include "game/state/remote/RemoteConfigParser.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/storage/JsonConvert.h"
#include "engine/storage/LenientRead.h"

namespace ZorvStudio::RemoteConfigs::Parser {

namespace {

// Create looks up these types and no others, in this order. It dereferences each type's name
// unchecked, so a type added here needs an entry in ZsEnumNames.
constexpr IdleRemotePropertyType kAllTypes[] = {
    IdleRemotePropertyType::Buy,
    IdleRemotePropertyType::Hire,
    IdleRemotePropertyType::Capacity,
    IdleRemotePropertyType::InputCapacity,
    IdleRemotePropertyType::OutputCapacity,
    IdleRemotePropertyType::MovementSpeed,
    IdleRemotePropertyType::StackDuration,
    IdleRemotePropertyType::ProduceDuration,
    IdleRemotePropertyType::Count,
    IdleRemotePropertyType::Income,
};

// The end of the group that opens at `open`, or npos.
size_t GroupEnd(const std::string& pattern, size_t open) {
    // For "(?<=a(b|c))x" opened at 0, depth runs 1, 2, 1, 0 and the result is 10, the outer
    // parenthesis rather than the inner one at 9.
    int depth = 0;
    bool inClass = false;
    for (size_t i = open; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '\\') {
            // Steps over the escaped sign, so "\(" or "\[" changes neither the depth nor the class
            // state.
            ++i;
        } else if (inClass) {
            // Parentheses inside a character class are plain characters and must not be counted.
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

// A backslash counts as a regex sign too, so an escaped text such as "a\.b" is not literal; an
// empty text is.
bool IsLiteral(const std::string& text) { return text.find_first_of("\\^$.|?*+()[]{}") == std::string::npos; }

// The last place of `piece` in `text`; compared in line, since a library call per place is slow
// on text like 64 KB of "_".
size_t LastOf(std::string_view text, std::string_view piece) {
    // Without this check the unsigned subtraction below would wrap around.
    if (piece.size() > text.size()) return std::string_view::npos;
    // Testing before the decrement lets the loop reach place 0 without wrapping. With 5 characters
    // and a piece of 2, it tries 3, 2, 1, 0. An empty piece is found at once, at the end of the
    // text.
    for (size_t at = text.size() - piece.size() + 1; at-- > 0;) {
        size_t i = 0;
        while (i < piece.size() && text[at + i] == piece[i]) ++i;
        if (i == piece.size()) return at;
    }
    return std::string_view::npos;
}

// One pass, so a name made of thousands of "lvl_" stays linear.
std::string RemoveAll(const std::string& text, const std::string& part) {
    // `part` must not be empty, or the search would find the same place forever. Only the original
    // text is scanned, so a part that forms when the remains close up stays: "lvllvl__5" without
    // "lvl_" gives "lvl_5".
    std::string kept;
    kept.reserve(text.size());
    size_t from = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, from)) {
        kept.append(text, from, at - from);
        from = at + part.size();
    }
    kept.append(text, from, std::string::npos);
    return kept;
}

// Text of the pattern up to `stop` (or the end) that has no regex meaning, "\x" for a sign x;
// nothing when it holds anything else.
std::optional<std::string> LiteralText(const std::string& pattern, size_t& at, std::string_view stops) {
    // On success `at` rests on the stop sign or at the end of the pattern, and the caller must
    // check which.
    std::string text;
    while (at < pattern.size() && stops.find(pattern[at]) == std::string_view::npos) {
        char c = pattern[at];
        if (c == '\\') {
            // A backslash before a letter or digit is a class, an assertion or a back-reference,
            // such as "\d" or "\b", not a plain sign. A backslash that ends the pattern is refused
            // as well.
            if (at + 1 >= pattern.size() || std::isalnum(static_cast<unsigned char>(pattern[at + 1])))
                return std::nullopt;
            text += pattern[at + 1];
            at += 2;
            continue;
        }
        // A bare line feed is refused along with the regex signs, because MatchLinear looks for
        // its pieces within a single line.
        if (std::string_view("^$.|?*+()[]{}\n").find(c) != std::string_view::npos) {
            if (c == '.' && pattern.compare(at, 2, ".*") == 0 && stops.find('.') != std::string_view::npos) break;
            return std::nullopt;
        }
        text += c;
        ++at;
    }
    return text;
}

}  // namespace

RemoteConfigParserCore::RemoteConfigParserCore(std::string prefix, std::string regexId)
    : _prefix(std::move(prefix)), _regexId(std::move(regexId)) {}

void RemoteConfigParserCore::SetRegexId(std::string pattern) {
    _regexId = std::move(pattern);
    // The cached matcher belongs to the old pattern; the next ParseId compiles the new one.
    _compiled.reset();
}

// "(?<=idle_).*(?=_buy|_hire)" gives behind "idle_" and the endings {"_buy"} and {"_hire"}. An
// empty result is no error: it sends Pattern to std::regex.
std::optional<RemoteConfigParserCore::Linear> RemoteConfigParserCore::CompileLinear(const std::string& pattern) {
    Linear linear;
    size_t at = 0;
    if (pattern.rfind("(?<=", 0) == 0) {
        at = 4;
        auto behind = LiteralText(pattern, at, ")");
        // An unclosed look-behind ends up here too; Pattern then reports it through GroupEnd.
        if (!behind || at >= pattern.size()) return std::nullopt;
        linear.behind = std::move(*behind);
        ++at;
    }
    if (pattern.compare(at, 2, ".*") != 0) return std::nullopt;
    at += 2;
    // With no endings, MatchLinear takes everything up to the end of the line.
    if (at == pattern.size()) return linear;
    if (pattern.compare(at, 3, "(?=") != 0) return std::nullopt;
    at += 3;
    for (;;) {
        // The texts of one ending in their order: "(?=_a.*b)" gives the single ending {"_a", "b"}.
        std::vector<std::string> pieces;
        for (;;) {
            auto piece = LiteralText(pattern, at, "|).");
            if (!piece) return std::nullopt;
            pieces.push_back(std::move(*piece));
            if (pattern.compare(at, 2, ".*") != 0) break;
            at += 2;
        }
        linear.endings.push_back(std::move(pieces));
        if (at >= pattern.size()) return std::nullopt;
        if (pattern[at] == ')') break;
        ++at;  // '|'
    }
    // The look-ahead must close the pattern; anything after it is left to std::regex.
    if (at + 1 != pattern.size()) return std::nullopt;
    return linear;
}

// ".*" takes any character but a line feed, as the patterns were written for. For the first
// place the look-behind holds on a line, the id ends at the last place where an ending can
// follow; when there is none, no later start on that line has one either.
std::optional<std::string> RemoteConfigParserCore::MatchLinear(const Linear& pattern, const std::string& input) {
    const std::string& behind = pattern.behind;
    // With behind "idle_" and ending "_buy", "idle_oven_buy_buy" gives p = 5 and a last "_buy" at
    // 13, so the id is "oven_buy". An empty `behind` is found at 0.
    size_t start = input.find(behind);
    while (start != std::string::npos) {
        const size_t p = start + behind.size();
        const size_t lineEnd = std::min(input.find('\n', p), input.size());
        // -1 stands for no ending that fits; a real result is never below p.
        long long best = pattern.endings.empty() ? static_cast<long long>(lineEnd) : -1;
        for (const auto& pieces : pattern.endings) {
            // The rightmost place of each later piece leaves the most room for the earlier ones.
            size_t limit = lineEnd;
            bool fits = true;
            for (size_t i = pieces.size(); i-- > 0;) {
                const std::string& piece = pieces[i];
                // Searched within [p, limit) only, so each line is read a bounded number of times.
                size_t at = LastOf(std::string_view(input).substr(p, limit - p), piece);
                if (at == std::string_view::npos) {
                    fits = false;
                    break;
                }
                // The earlier piece must end before this one starts. For {"_a", "b"} on "x_a_b",
                // "b" is at 4, then "_a" is sought in "x_a_" and found at 1, which leaves the id
                // "x".
                limit = p + at;
            }
            // The longest id wins, whatever the order of the endings: for "_buy" and "_hire",
            // "cook_hire_buy" gives 9 and 4, so the id is "cook_hire".
            if (fits) best = std::max(best, static_cast<long long>(limit));
        }
        // When best equals p the id is empty, which still counts as a match.
        if (best >= 0) return input.substr(p, static_cast<size_t>(best) - p);
        if (lineEnd >= input.size()) break;
        start = input.find(behind, lineEnd + 1);  // the texts hold no line feed
    }
    return std::nullopt;
}

const RemoteConfigParserCore::Compiled& RemoteConfigParserCore::Pattern() const {
    if (_compiled) return *_compiled;
    auto compiled = std::make_shared<Compiled>();
    compiled->linear = CompileLinear(_regexId);
    // Only `linear` is filled in this case, so ParseId has to test it before it touches the regex
    // members.
    if (compiled->linear) {
        _compiled = std::move(compiled);
        return *_compiled;
    }
    std::string rest = _regexId;
    if (_regexId.rfind("(?<=", 0) == 0) {
        size_t end = GroupEnd(_regexId, 0);
        if (end == std::string::npos) throw std::invalid_argument("RegexId has an unclosed look-behind");
        // Cuts off "(?<=" and the closing parenthesis: "(?<=a|b)c+" has its end at 7 and splits
        // into "a|b" and "c+".
        compiled->lookBehind = _regexId.substr(4, end - 4);
        rest = _regexId.substr(end + 1);
        compiled->literalBehind = IsLiteral(compiled->lookBehind);
        // The group keeps an alternation whole in front of "$"; in "a|b$" the "a" could match
        // anywhere.
        if (!compiled->literalBehind) compiled->behindAtEnd.emplace("(?:" + compiled->lookBehind + ")$");
    }
    compiled->rest.emplace(rest);
    // Stored only after the regexes are built, so a pattern that std::regex refuses leaves no
    // half-made cache and throws again on the next call.
    _compiled = std::move(compiled);
    return *_compiled;
}

// The literal form compares the text just before `position`, after checking that enough characters
// precede it. The regex form searches only the part before `position`, so its "$" falls exactly
// there.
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
    if (pattern.linear) return MatchLinear(*pattern.linear, input);
    // std::regex recurses per character; a key this long is no table key.
    if (input.size() > kMaxRegexKey) return std::nullopt;
    std::smatch match;
    // An empty look-behind "(?<=)" counts as literal, so this branch is only for patterns without
    // one.
    if (pattern.lookBehind.empty() && !pattern.literalBehind) {
        if (std::regex_search(input, match, *pattern.rest)) return match.str();
        return std::nullopt;
    }
    // The end of the input is tried too, since the rest of the pattern may match nothing there.
    for (size_t position = 0; position <= input.size(); ++position) {
        if (!BehindMatches(pattern, input, position)) continue;
        if (std::regex_search(input.begin() + static_cast<std::ptrdiff_t>(position), input.end(), match, *pattern.rest,
                              std::regex_constants::match_continuous | std::regex_constants::match_prev_avail))
            return match.str();
    }
    return std::nullopt;
}

std::vector<std::string> RemoteConfigParserCore::ParseIdList(const RemoteValues& remotes) const {
    std::vector<std::string> ids;
    std::unordered_set<std::string> seen;
    try {
        for (const auto& [key, value] : remotes) {
            if (key.empty()) continue;
            auto id = ParseId(key);
            // Several keys share one id, one for each property, so only its first appearance is
            // kept.
            if (id && seen.insert(*id).second) ids.push_back(*id);
        }
    } catch (const std::exception&) {
        // A bad pattern stops the scan; the ids found so far stand.
    }
    return ids;
}

// No value means there was nothing to read, null or an empty table. An empty dictionary means the
// value was there but could not be read.
std::optional<IdleRemotePropertyDictionary> RemoteConfigParserCore::CreateProperty(IdleRemotePropertyType type,
                                                                                   const engine::Json& value) const {
    const std::string property(ZsEnumNames(type).Name(type).value_or("?"));
    try {
        std::optional<engine::Json> parsed;
        // The value may be the table itself or a string that holds it as JSON text; such a string
        // is parsed first.
        if (value.is_string()) {
            std::string reason;
            parsed = engine::TryParseJson(value.get_ref<const std::string&>(), &reason);
            if (!parsed) throw std::invalid_argument(reason);
        }
        const engine::Json& document = parsed ? *parsed : value;
        if (document.is_null()) return std::nullopt;
        auto named = document.get<ArcadeIdleSystem::OrderedMap<std::string, IdleRemoteItem>>();
        if (named.empty()) return std::nullopt;
        IdleRemoteLevels levels;
        // The std::string is needed: a plain pointer plus a char would move the pointer instead of
        // joining texts.
        const std::string levelPrefix = std::string(kLevel) + kDelimiter;
        for (const auto& [name, item] : named) {
            // "lvl_3" and "3" both give level 3. A name that leaves no integer, or gives -1, is
            // skipped without failing the table.
            auto number = engine::ParseInt(RemoveAll(name, levelPrefix));
            if (number && *number != -1) levels.TryAdd(*number, item);
        }
        IdleRemotePropertyDictionary dictionary;
        dictionary.Set(type, std::move(levels));
        return dictionary;
    } catch (const std::exception& e) {
        engine::Log::Error(
            engine::StrCat("Remote level table \"", property, "\": ", e.what(), "; the property is left empty"));
        return IdleRemotePropertyDictionary{};
    }
}

IdleRemoteItems RemoteConfigParserCore::Create(const RemoteValues& remotes) const {
    IdleRemoteItems items;
    try {
        for (const std::string& id : ParseIdList(remotes)) {
            for (IdleRemotePropertyType type : kAllTypes) {
                std::string name(*ZsEnumNames(type).Name(type));
                // Prefix "idle" and id "oven" give "idle_oven_" plus the property name, so the
                // prefix is set without a closing delimiter. An id that fits no such key simply
                // adds nothing.
                auto it = remotes.find(_prefix + kDelimiter + id + kDelimiter + name);
                if (it == remotes.end()) continue;
                auto dictionary = CreateProperty(type, engine::Json(it->second));
                if (!dictionary) continue;
                // An id enters the result with its first table that yields a dictionary; later
                // types are added to that entry.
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
