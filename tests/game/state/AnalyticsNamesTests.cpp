/*
 * Checks the functions that build event names, using tables of inputs and spelled-out results,
 * with no engine or manager involved. A design name joins its parts with colons and keeps most
 * words whole, while an abbreviated name joins them with underscores and shortens the id, the
 * unlock word, the cost and the level. The later tests take the shortening rules one by one: words
 * inside an id, whole unlock words, and lists of labels.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/state/analytics/AnalyticsNames.h"

namespace {

using Game::Scripts::Managers::AnalyticsNames;
using Game::Scripts::Managers::EventCategory;
using ZorvStudio::ArcadeIdleSystem::CostType;

// The first six fields are the arguments in call order; design and abbreviated are the two names
// expected from them.
struct NameCase {
    EventCategory category;
    std::string id;
    std::string unlock;
    CostType cost;
    // A level wins over the result: 3 with "skip" gives "level_3". Without a level the result is
    // used, and with neither the name ends in "no_level". Zero counts as a level and gives
    // "level_0".
    std::optional<int> level;
    std::string result;
    std::string design;
    std::string abbreviated;
};

TEST(AnalyticsNames, DesignAndAbbreviatedNames) {
    // The unlock word is lower-cased, so "Unlock" becomes "unlock" in the design name and "unlck"
    // in the short one. An empty cost word still keeps its separators, hence the double underscore
    // in "global_x_hire__fail".
    const NameCase cases[] = {
        {EventCategory::Factory, "mini_producer", "offer", CostType::Rewarded, std::nullopt, "complete",
         "factory:mini_producer:offer:rewarded:complete", "factory_mini_pro_ofr_rwr_complete"},
        {EventCategory::Cafe, "desk", "Unlock", CostType::Currency, 3, "skip", "cafe:desk:unlock:money:level_3",
         "cafe_desk_unlck_mny_lvl_3"},
        {EventCategory::Shop, "elite_pack", "unlockx", CostType::Diamond, std::nullopt, "",
         "shop:elite_pack:unlockx:dmd:no_level", "shop_elt_pk_unlockx_dmd_no_lvl"},
        // Fail leaves the abbreviated cost word empty; so does the unpriced in-app type.
        {EventCategory::Global, "x", "hire", CostType::Fail, std::nullopt, "fail", "global:x:hire:fail:fail",
         "global_x_hire__fail"},
        {EventCategory::Global, "x", "hire", CostType::Iap, std::nullopt, "", "global:x:hire:iap:no_level",
         "global_x_hire__no_lvl"},
        // The id keeps its case and the table matches it as written.
        {EventCategory::DCafe, "Pizza_Point", "count", CostType::Time, std::nullopt, "",
         "dcafe:Pizza_Point:count:time:no_level", "dcafe_Pizza_Point_ct_tm_no_lvl"},
        {EventCategory::DFactory, "worker", "movementspeed", CostType::Other, 0, "",
         "dfactory:worker:movementspeed:other:level_0", "dfactory_wrk_mvs_otr_lvl_0"},
        {EventCategory::Notification, "n", "offer", CostType::Both, std::nullopt, "",
         "notification:n:offer:bth:no_level", "notification_n_ofr_bth_no_lvl"},
        {EventCategory::Factory, "t", "offer", CostType::Ticket, std::nullopt, "", "factory:t:offer:tck:no_level",
         "factory_t_ofr_tck_no_lvl"},
        {EventCategory::Factory, "f", "offer", CostType::Free, std::nullopt, "", "factory:f:offer:free:no_level",
         "factory_f_ofr_free_no_lvl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.design);
        EXPECT_EQ(AnalyticsNames::DesignName(c.category, c.id, c.unlock, c.cost, c.level, c.result), c.design);
        EXPECT_EQ(AnalyticsNames::AbbreviatedName(c.category, c.id, c.unlock, c.cost, c.level, c.result),
                  c.abbreviated);
    }
}

TEST(AnalyticsNames, IdTableAppliesElseChainsOnce) {
    // Some words are alternatives, where the first match keeps the others from being tried:
    // "pizza_drink" and "dough_drink" keep "drink", and "handmade_normal" keeps "normal". Without
    // such a rival the word is shortened, as in "drink_machine" and "normal_producer". Words that
    // are not alternatives are all replaced, as in "customer_courier_count".
    const std::pair<const char*, const char*> cases[] = {
        {"handmade_normal", "hmd_normal"},
        {"normal_producer", "nor_pro"},
        {"pizza_drink", "piz_drink"},
        {"dough_drink", "dgh_drink"},
        {"drink_machine", "drk_mch"},
        {"pizza_pizza", "piz_piz"},  // every occurrence
        {"customer_courier_count", "cus_crr_ct"},
        {"halloween_moto_minigame", "hlwn_mt_mg"},
        {"notification_banner_button", "ntf_bn_bt"},
        {"premium_bundle_ticket_diamond", "prm_bdl_tck_dmd"},
        {"helper_manager_earth_alien_woman", "hlp_mngr_ert_aln_wmn"},
        {"conditional_building", "cnd_bld"},
    };
    for (const auto& [id, shortId] : cases) EXPECT_EQ(AnalyticsNames::ShortenId(id), shortId) << id;
}

TEST(AnalyticsNames, UnlockWordsMatchWhole) {
    // Unlike the words inside an id, these must match from end to end: "count" becomes "ct" but
    // "countdown" stays, and so does "unlockx". A word with no short form, such as "hire", comes
    // back unchanged.
    const std::pair<const char*, const char*> cases[] = {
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
        {"unlockx", "unlockx"},
        {"hire", "hire"},
        {"countdown", "countdown"},
    };
    for (const auto& [word, shortWord] : cases) EXPECT_EQ(AnalyticsNames::UnlockWord(word), shortWord) << word;
}

TEST(AnalyticsNames, LabelsAreLowerCasedJoins) {
    // Lower-casing has to come before shortening, because the id table is case-sensitive:
    // "Daily_Pizza" becomes "daily_piz", whereas the id "Pizza_Point" above stays as it is. As a
    // label "Notification" is shortened to "ntf", though as a category it is kept whole.
    const std::vector<std::string> labels = {"Notification", "Daily_Pizza", "Opened"};
    EXPECT_EQ(AnalyticsNames::LabelsDesignName(labels), "notification:daily_pizza:opened");
    EXPECT_EQ(AnalyticsNames::LabelsShortName(labels), "ntf_daily_piz_opened");
}

}  // namespace
