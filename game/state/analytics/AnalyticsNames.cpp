/*
 * Builds the event names sent to the analytics receivers: a colon-joined design name in full words
 * and an underscore-joined name cut down by word tables. The Write methods assemble both field by
 * field in a caller's buffer, and the versions that return a string wrap them. Ids are shortened
 * by substring and unlock types by whole word, while categories and costs come from switches. The
 * label forms join free text first and then lower-case it, shortening the mobile one. Nothing is
 * kept between calls, so equal inputs give equal names.
 */
#include "game/state/analytics/AnalyticsNames.h"

#include <array>
#include <cctype>
#include <charconv>

namespace Game::Scripts::Managers {

namespace {

using ZorvStudio::ArcadeIdleSystem::CostType;

// One substring replacement for ids. Rows flagged elseOfPrevious form an if/else chain with the
// plain row above them, so at most one row of a chain is applied.
struct Row {
    std::string_view word;
    std::string_view shortWord;
    bool elseOfPrevious;  // tried only when the row above did not match
};

// Applied in order to the running text.
constexpr std::array<Row, 32> kIdRows{{
    {"machine", "mch", false},      {"point", "pt", false},        {"building", "bld", false},
    {"producer", "pro", false},     {"customer", "cus", false},    {"handmade", "hmd", false},
    {"normal", "nor", true},        {"courier", "crr", false},     {"pizza", "piz", false},
    {"dough", "dgh", true},         {"drink", "drk", true},        {"count", "ct", false},
    {"offer", "ofr", false},        {"helper", "hlp", false},      {"worker", "wrk", false},
    {"manager", "mngr", false},     {"diamond", "dmd", false},     {"ticket", "tck", false},
    {"bundle", "bdl", false},       {"premium", "prm", false},     {"pack", "pk", false},
    {"button", "bt", false},        {"banner", "bn", false},       {"earth", "ert", false},
    {"elite", "elt", false},        {"alien", "aln", false},       {"woman", "wmn", false},
    {"notification", "ntf", false}, {"conditional", "cnd", false}, {"moto", "mt", false},
    {"minigame", "mg", false},      {"halloween", "hlwn", false},
}};

struct Word {
    std::string_view word;
    std::string_view shortWord;
};

// Compared with the whole unlock type, so row order has no effect here, unlike in the id table:
// "count" becomes "ct", but "counter" stays as it is.
constexpr std::array<Word, 13> kUnlockWords{{
    {"collectduration", "ccdr"},
    {"count", "ct"},
    {"unlock", "unlck"},
    {"stackcapacity", "scp"},
    {"alien", "aln"},
    {"stackduration", "sdr"},
    {"capacity", "cpt"},
    {"dropduration", "drdr"},
    {"collectcapacity", "ccpt"},
    {"produceduration", "pdr"},
    {"offer", "ofr"},
    {"movementspeed", "mvs"},
    {"woman", "wmn"},
}};

// From `from` on: the text before it (a name's other parts) is left alone.
void ReplaceAll(std::string& text, std::string_view word, std::string_view replacement, size_t from = 0) {
    // The search resumes after the inserted text, so a replacement is not scanned again and the
    // loop ends even if it contained the word.
    for (size_t at = text.find(word, from); at != std::string::npos; at = text.find(word, at + replacement.size()))
        text.replace(at, word.size(), replacement);
}

// ShortenId on the text from `from` to the end, in place.
void ShortenTail(std::string& text, size_t from) {
    // Example: in "pizza_dough" the pizza row matches, so its chain skips dough and the result is
    // "piz_dough". "dough_box" misses pizza, takes the dough row and becomes "dgh_box". Matching
    // is case-sensitive and the table is lower-case.
    bool previousMatched = false;
    for (const Row& row : kIdRows) {
        if (row.elseOfPrevious && previousMatched) continue;  // the chain already matched
        const bool matched = text.find(row.word, from) != std::string::npos;
        if (matched) ReplaceAll(text, row.word, row.shortWord, from);
        // Within a chain remember whether any row matched; a new chain starts at a plain row.
        previousMatched = row.elseOfPrevious ? (previousMatched || matched) : matched;
    }
}

// The short word of an unlock type already lower-cased, or null when it has none.
const Word* ShortUnlock(std::string_view unlockLower) {
    // The result points into the static table, not into the caller's text, so it stays valid when
    // that text is changed.
    for (const Word& w : kUnlockWords)
        if (unlockLower == w.word) return &w;
    return nullptr;
}

void AppendLower(std::string& out, std::string_view text) {
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // bytes above 127.
    for (char c : text) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Writes the last field by priority: the level, then a non-empty result, then the fallback word.
// It tests whether a level is present, not its value, so level 0 gives "level_0". With level 3 and
// result "pass" the tail is "level_3" and the result is left out.
void AppendTail(std::string& out, std::optional<int> level, const std::string& result, std::string_view levelWord,
                std::string_view none) {
    if (level) {
        // Room enough for a 32-bit int, which needs at most 11 characters with its sign. to_chars
        // adds no terminator, so the append below stops at the pointer it returns.
        char digits[16];
        const auto written = std::to_chars(digits, digits + sizeof digits, *level);
        out += levelWord;
        out += '_';
        out.append(digits, written.ptr);
    } else if (!result.empty()) {
        out += result;
    } else {
        out += none;
    }
}

// The words become part of the sent names, so changing one starts a new event name at the
// receivers. The views point at literals and stay valid. A value outside the list gives an empty
// field.
std::string_view CategoryWord(EventCategory category) {
    switch (category) {
        case EventCategory::Factory:
            return "factory";
        case EventCategory::Cafe:
            return "cafe";
        case EventCategory::Global:
            return "global";
        case EventCategory::Shop:
            return "shop";
        case EventCategory::Notification:
            return "notification";
        case EventCategory::DFactory:
            return "dfactory";
        case EventCategory::DCafe:
            return "dcafe";
    }
    return "";
}

// Cost words of the design name. Both, Free, Diamond and Ticket read the same here as in the
// abbreviated name.
std::string_view CostWordOf(CostType costType) {
    switch (costType) {
        case CostType::Currency:
            return "money";
        case CostType::Rewarded:
            return "rewarded";
        case CostType::Both:
            return "bth";
        case CostType::Iap:
            return "iap";
        case CostType::Free:
            return "free";
        case CostType::Diamond:
            return "dmd";
        case CostType::Time:
            return "time";
        case CostType::Ticket:
            return "tck";
        case CostType::Other:
            return "other";
        case CostType::Fail:
            return "fail";
    }
    return "";
}

std::string_view CostAbbreviationOf(CostType costType) {
    switch (costType) {
        case CostType::Currency:
            return "mny";
        case CostType::Rewarded:
            return "rwr";
        case CostType::Both:
            return "bth";
        case CostType::Free:
            return "free";
        case CostType::Diamond:
            return "dmd";
        case CostType::Time:
            return "tm";
        case CostType::Ticket:
            return "tck";
        case CostType::Other:
            return "otr";
        // These two have no short word. Their field stays empty and two underscores meet, as in
        // "shop_dmd_pk_ofr__no_lvl" for a "diamond_pack" offer bought by Iap.
        case CostType::Iap:
        case CostType::Fail:
            return "";
    }
    return "";
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The separator goes before each part but the first, so one part comes back unchanged and
        // an empty list gives an empty string.
        if (i > 0) joined += separator;
        joined += parts[i];
    }
    return joined;
}

}  // namespace

std::string AnalyticsNames::ToLower(std::string_view text) {
    std::string lower;
    AppendLower(lower, text);
    return lower;
}

std::string AnalyticsNames::CategoryName(EventCategory category) { return std::string(CategoryWord(category)); }

std::string AnalyticsNames::CostWord(CostType costType) { return std::string(CostWordOf(costType)); }

std::string AnalyticsNames::CostAbbreviation(CostType costType) { return std::string(CostAbbreviationOf(costType)); }

// Expects lower-case input: "Count" would miss the table and come back unchanged.
std::string AnalyticsNames::UnlockWord(const std::string& unlockLower) {
    const Word* w = ShortUnlock(unlockLower);
    return w ? std::string(w->shortWord) : unlockLower;
}

std::string AnalyticsNames::ShortenId(std::string id) {
    ShortenTail(id, 0);
    return id;
}

std::string AnalyticsNames::DesignName(EventCategory category, const std::string& id, const std::string& unlockType,
                                       CostType costType, std::optional<int> level, const std::string& result) {
    std::string name;
    WriteDesignName(name, category, id, unlockType, costType, level, result);
    return name;
}

std::string AnalyticsNames::AbbreviatedName(EventCategory category, const std::string& id,
                                            const std::string& unlockType, CostType costType, std::optional<int> level,
                                            const std::string& result) {
    std::string name;
    WriteAbbreviatedName(name, category, id, unlockType, costType, level, result);
    return name;
}

// The buffer is cleared before the inputs are read, so none of them may be that same string. The
// id and result keep their case; the unlock type is lower-cased. Factory, "pizza_machine",
// "StackCapacity", Currency and level 3 give "factory:pizza_machine:stackcapacity:money:level_3".
void AnalyticsNames::WriteDesignName(std::string& out, EventCategory category, const std::string& id,
                                     const std::string& unlockType, CostType costType, std::optional<int> level,
                                     const std::string& result) {
    out.clear();
    out += CategoryWord(category);
    out += ':';
    out += id;
    out += ':';
    AppendLower(out, unlockType);
    out += ':';
    out += CostWordOf(costType);
    out += ':';
    AppendTail(out, level, result, "level", "no_level");
}

void AnalyticsNames::WriteAbbreviatedName(std::string& out, EventCategory category, const std::string& id,
                                          const std::string& unlockType, CostType costType, std::optional<int> level,
                                          const std::string& result) {
    out.clear();
    out += CategoryWord(category);
    out += '_';
    // Marks where the id starts, so that shortening leaves the category alone: the Notification
    // category stays "notification" instead of turning into "ntf". It must run before the later
    // fields are added, since it works to the end of the text.
    const size_t idAt = out.size();
    out += id;
    ShortenTail(out, idAt);
    out += '_';
    const size_t unlockAt = out.size();
    AppendLower(out, unlockType);
    // The unlock type is the last text in the buffer at this point, so the view and the
    // replacement can both run to the end. The example given for WriteDesignName comes out here as
    // "factory_piz_mch_scp_mny_lvl_3".
    if (const Word* w = ShortUnlock(std::string_view(out).substr(unlockAt)))
        out.replace(unlockAt, std::string::npos, w->shortWord);
    out += '_';
    out += CostAbbreviationOf(costType);
    out += '_';
    AppendTail(out, level, result, "lvl", "no_lvl");
}

std::string AnalyticsNames::LabelsDesignName(const std::vector<std::string>& labels) {
    return ToLower(Join(labels, ":"));
}

std::string AnalyticsNames::LabelsShortName(const std::vector<std::string>& labels) {
    // Lower-casing comes first because the id table matches lower-case words. The whole text is
    // shortened, first label included: "Shop", "Diamond_Pack", "Click" give "shop_dmd_pk_click".
    return ShortenId(ToLower(Join(labels, "_")));
}

}  // namespace Game::Scripts::Managers
