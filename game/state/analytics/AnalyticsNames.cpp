#include "game/state/analytics/AnalyticsNames.h"

#include <array>
#include <cctype>

#include "engine/core/Strings.h"

namespace Game::Scripts::Managers {

namespace {

using ZorvStudio::ArcadeIdleSystem::CostType;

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

void ReplaceAll(std::string& text, std::string_view word, std::string_view replacement) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + replacement.size()))
        text.replace(at, word.size(), replacement);
}

std::string Join(const std::vector<std::string>& parts, std::string_view separator) {
    std::string joined;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += parts[i];
    }
    return joined;
}

std::string Tail(std::optional<int> level, const std::string& result, std::string_view levelWord,
                 std::string_view none) {
    if (level) return engine::StrCat(levelWord, "_", *level);
    if (!result.empty()) return result;
    return std::string(none);
}

}  // namespace

std::string AnalyticsNames::ToLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string AnalyticsNames::CategoryName(EventCategory category) {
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

std::string AnalyticsNames::CostWord(CostType costType) {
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

std::string AnalyticsNames::CostAbbreviation(CostType costType) {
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
        case CostType::Iap:
        case CostType::Fail:
            return "";
    }
    return "";
}

std::string AnalyticsNames::UnlockWord(const std::string& unlockLower) {
    for (const Word& w : kUnlockWords)
        if (unlockLower == w.word) return std::string(w.shortWord);
    return unlockLower;
}

std::string AnalyticsNames::ShortenId(std::string id) {
    bool previousMatched = false;
    for (const Row& row : kIdRows) {
        if (row.elseOfPrevious && previousMatched) continue;  // the chain already matched
        const bool matched = id.find(row.word) != std::string::npos;
        if (matched) ReplaceAll(id, row.word, row.shortWord);
        // Within a chain remember whether any row matched; a new chain starts at a plain row.
        previousMatched = row.elseOfPrevious ? (previousMatched || matched) : matched;
    }
    return id;
}

std::string AnalyticsNames::DesignName(EventCategory category, const std::string& id, const std::string& unlockType,
                                       CostType costType, std::optional<int> level, const std::string& result) {
    return Join(
        {CategoryName(category), id, ToLower(unlockType), CostWord(costType), Tail(level, result, "level", "no_level")},
        ":");
}

std::string AnalyticsNames::AbbreviatedName(EventCategory category, const std::string& id,
                                            const std::string& unlockType, CostType costType, std::optional<int> level,
                                            const std::string& result) {
    return Join({CategoryName(category), ShortenId(id), UnlockWord(ToLower(unlockType)), CostAbbreviation(costType),
                 Tail(level, result, "lvl", "no_lvl")},
                "_");
}

std::string AnalyticsNames::LabelsDesignName(const std::vector<std::string>& labels) {
    return ToLower(Join(labels, ":"));
}

std::string AnalyticsNames::LabelsShortName(const std::vector<std::string>& labels) {
    return ShortenId(ToLower(Join(labels, "_")));
}

}  // namespace Game::Scripts::Managers
