#pragma once
// The event names every analytics receiver gets for one call: the colon-joined design name and
// the abbreviated underscore name of the mobile service (kept short by fixed word tables).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/state/EventCategory.h"
#include "game/state/catalogue/CostType.h"

namespace Game::Scripts::Managers {

class AnalyticsNames {
public:
    using CostType = ZorvStudio::ArcadeIdleSystem::CostType;

    // "factory", "cafe", ... ("" outside the list).
    static std::string CategoryName(EventCategory category);
    static std::string CostWord(CostType costType);
    static std::string CostAbbreviation(CostType costType);
    // The unlock word of the abbreviated name: whole-word table, else unchanged.
    static std::string UnlockWord(const std::string& unlockLower);
    // Every id word of the substring table replaced by its short form.
    static std::string ShortenId(std::string id);

    // cat:id:unlock:cost:tail, the tail "level_N", else the result, else "no_level".
    static std::string DesignName(EventCategory category, const std::string& id, const std::string& unlockType,
                                  CostType costType, std::optional<int> level, const std::string& result);
    // cat_id_unlock_cost_tail with the short words, the tail "lvl_N", else the result, else "no_lvl".
    static std::string AbbreviatedName(EventCategory category, const std::string& id, const std::string& unlockType,
                                       CostType costType, std::optional<int> level, const std::string& result);

    // The same two names written into `out` (cleared first): a kept buffer takes them without a new
    // allocation once it has room.
    static void WriteDesignName(std::string& out, EventCategory category, const std::string& id,
                                const std::string& unlockType, CostType costType, std::optional<int> level,
                                const std::string& result);
    static void WriteAbbreviatedName(std::string& out, EventCategory category, const std::string& id,
                                     const std::string& unlockType, CostType costType, std::optional<int> level,
                                     const std::string& result);

    // The labels form: joined by ":" (design) or "_" then shortened (mobile), lower-cased.
    static std::string LabelsDesignName(const std::vector<std::string>& labels);
    static std::string LabelsShortName(const std::vector<std::string>& labels);

    static std::string ToLower(std::string_view text);
};

}  // namespace Game::Scripts::Managers
