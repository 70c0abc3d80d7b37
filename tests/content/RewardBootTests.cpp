// The world offers in the booted first level, played by input alone: a probe offer built on the
// level's reward parts opens at the factory point nearest the chef, is claimed by the stick and taps
// for an advertisement, tickets and free, fades when ignored, and waits while the map is open.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "content/FirstLevel.h"
#include "content/data/LevelLayout.h"
#include "engine/physics/Collider.h"
#include "game/rewards/RewardPoint.h"

#include "content/prefabs/RewardRecipe.h"
#include "engine/core/Time.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/storage/SaveSystem.h"
#include "framework/ui/Popup.h"
#include "game/rewards/RewardItem.h"
#include "game/rewards/manager/RewardManager.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/ads/AdsManager.h"
#include "game/state/managers/ComplexItem.h"
#include "game/state/managers/ManagerSeams.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"

namespace content_testing {

namespace {

using Game::Scripts::RewardItem;
using Game::Scripts::RewardManager;
using ZorvStudio::ArcadeIdleSystem::CurrencyType;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

// An offer whose reward is a count; it closes on its grant, so each claim path gets an opening.
class BootProbe : public RewardItem {
public:
    int grants = 0;

protected:
    void Init() override {
        RewardItem::Init();
        SetActivity(false, false, false);
    }
    void OnRewardComplete() override {
        RewardItem::OnRewardComplete();
        ++grants;
        SetActivity(false, true, false);
    }
};

class RewardBoot : public BootedGame {
protected:
    RewardBoot() {
        // The mediation stand-in fills and answers on its own, half a second after the show.
        WriteAnsweringInstall(folder, server);
        // A folder whose tutorial is finished.
        PlayFirstRun();
    }

    // The probe, placed in the level as a designer would, with the level's shared offer parts.
    static BootProbe* PlaceProbe() {
        Level* level = LevelManager::Instance()->CurrentLevel();
        engine::GameObject* go = engine::GameObject::Create("Probe", level->transform());
        go->SetActive(false);
        auto* probe = go->AddComponent<BootProbe>();
        probe->itemId = "probe";
        probe->roomType = Game::Scripts::Managers::RoomType::Factory;
        probe->jumpRoomTypes = {Game::Scripts::Managers::RoomType::Factory};
        probe->rewardType = ZorvStudio::RemoteConfigs::RewardType::Money;
        probe->showDelay = 5;
        probe->popupTitle = "PROBE";
        Game::Content::Prefabs::OfferParts(*probe);
        go->SetActive(true);
        return probe;
    }

    static engine::Vector3 Chef() { return Bot::Find("Player")->position(); }

    // The active factory point nearest the chef.
    static engine::Transform* NearestFactoryPoint() {
        engine::Transform* best = nullptr;
        float bestDistance = 1e9f;
        for (int i = 1; i <= 3; ++i) {
            engine::Transform* point = Bot::Find("RewardsFactoryPoint" + std::to_string(i));
            if (!point) continue;
            const float d = (point->position() - Chef()).magnitude();
            if (d < bestDistance) bestDistance = d, best = point;
        }
        return best;
    }

    static bool Showing(const BootProbe& probe) {
        return probe.popup && probe.popup->state == ZorvStudio::Popup::State::Showing && probe.popup->popupContent &&
               probe.popup->popupContent->localScale().x > 0.99f;
    }

    static int Events(const std::string& tail) {
        int n = 0;
        for (const auto& e : engine::PlatformSystem::Current().analytics().journal().entries())
            if (e.service == "design" && e.name.find(":probe:") != std::string::npos && e.name.size() >= tail.size() &&
                e.name.compare(e.name.size() - tail.size(), tail.size(), tail) == 0)
                ++n;
        return n;
    }

    // Steers the chef into the open probe's zone until its popup has grown in.
    static bool ClaimVisit(Bot& bot, BootProbe& probe) {
        if (!bot.Wait([&] { return probe.isOpen(); }, 8.0f)) return false;
        return bot.WalkTo(
            "ProbeZone", [&] { return Showing(probe); }, 20.0f);
    }
};

TEST_F(RewardBoot, AProbeOfferIsClaimedByAdTicketsAndFreeFadesWhenIgnoredAndWaitsForTheMap) {
    Boot boot(folder);
    Enter(boot);
    boot.Run(30);
    auto* manager = RewardManager::Existing();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Game::Scripts::Managers::ManagerSeams::RewardManager(), manager);
    EXPECT_EQ(manager->gameObject()->scene(), LevelManager::Instance()->CurrentLevel()->gameObject()->scene());
    BootProbe* probe = PlaceProbe();
    boot.Run(1);  // it starts closed
    Bot bot(*boot.engine, &boot.log);

    // Opens 5 s later at the factory point nearest the chef.
    engine::Transform* expected = NearestFactoryPoint();
    ASSERT_NE(expected, nullptr);
    EXPECT_FALSE(bot.Wait([&] { return probe->isOpen(); }, 4.8f));
    ASSERT_TRUE(bot.Wait([&] { return probe->isOpen(); }, 0.5f));
    ASSERT_TRUE(probe->rewardPoint);
    EXPECT_EQ(probe->rewardPoint->transform(), expected);
    EXPECT_EQ(probe->transform()->position(), expected->position());

    // The rewarded button: the game stands still until the stand-in rewards, then one grant.
    ASSERT_TRUE(ClaimVisit(bot, *probe)) << "the chef never got the popup";
    ASSERT_TRUE(bot.Wait([] { return Game::Scripts::Managers::AdsManager::Instance()->IsRewardedAdsReady(); }, 10.0f));
    ASSERT_TRUE(bot.Tap("RewardCanvas/ProbePopup/Content/Rewarded"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(probe->grants, 0);
    ASSERT_TRUE(bot.Wait([&] { return probe->grants > 0; }, 3.0f));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Events(":rewarded:no_level"), 1);
    bot.Wait([] { return false; }, 1.0f);
    EXPECT_EQ(probe->grants, 1);

    // Tickets, at the next opening.
    IdleInventory::EarnMoney(2, IdleInventory::GetCurrencyByType(CurrencyType::Ticket));
    ASSERT_TRUE(ClaimVisit(bot, *probe));
    ASSERT_TRUE(bot.Tap("RewardCanvas/ProbePopup/Content/Ticket"));
    EXPECT_EQ(probe->grants, 2);
    EXPECT_EQ(IdleInventory::TotalTicket(), 1);

    // Free, on an opening that offers it.
    ASSERT_TRUE(ClaimVisit(bot, *probe));
    probe->popup->SetButtonsActivity(false);
    ASSERT_TRUE(bot.Tap("RewardCanvas/ProbePopup/Content/Free"));
    EXPECT_EQ(probe->grants, 3);
    bot.Wait([] { return false; }, 1.0f);
    EXPECT_EQ(probe->grants, 3);
    EXPECT_EQ(Events(":skip"), 0) << "no claim is a skip";

    // Ignored on screen, it fades once.
    ASSERT_TRUE(bot.WalkTo(
        "StartMoney", [&] { return (Chef() - probe->transform()->position()).magnitude() > 3.5f; }, 10.0f));
    ASSERT_TRUE(bot.Wait([&] { return probe->isOpen(); }, 8.0f));
    EXPECT_FALSE(probe->hasPlayer());
    // The fade's checks count over every opening since the last fade, so it may end before 30 s.
    EXPECT_TRUE(bot.Wait([&] { return !probe->isOpen(); }, 31.0f));
    EXPECT_FALSE(probe->isFadedBySmartSystem) << "on screen: no jump";
    EXPECT_EQ(Events(":pass"), 1);

    // The map holds the show timer back until it closes.
    ASSERT_FALSE(probe->isOpen());
    ASSERT_TRUE(bot.Tap("MapButton"));
    auto* gate = LevelManager::Instance()->CurrentLevel()->complexItem.Get();
    ASSERT_TRUE(bot.Wait([&] { return gate->IsAnyComplexItemEnabled(); }, 3.0f));
    const float held = probe->showTimer();
    EXPECT_FALSE(bot.Wait([&] { return probe->isOpen(); }, 8.0f));
    EXPECT_EQ(probe->showTimer(), held);
    ASSERT_TRUE(bot.Tap("MapExit"));
    ASSERT_TRUE(bot.Wait([&] { return !gate->IsAnyComplexItemEnabled(); }, 3.0f));
    EXPECT_TRUE(bot.Wait([&] { return probe->isOpen(); }, 6.0f));
    EXPECT_EQ(probe->grants, 3);
    EXPECT_EQ(bot.fault(), "");
}

// The level's reward points: every point can be lent, and no offer standing on one covers a
// storage or a zone of the level.
TEST_F(RewardBoot, ThePointsStayClearOfTheLevelsTriggers) {
    Boot boot(folder);
    Enter(boot);
    boot.Run(3);
    int factory = 0, cafe = 0;
    for (Game::Scripts::RewardPoint* point : engine::FindObjectsOfType<Game::Scripts::RewardPoint>(true)) {
        const bool isCafe = point->roomType == Game::Scripts::Managers::RoomType::Cafe;
        (isCafe ? cafe : factory)++;
        EXPECT_TRUE(point->gameObject()->activeSelf()) << point->gameObject()->name();
        engine::Bounds footprint;
        footprint.center = point->transform()->position() + engine::Vector3(0, 0.5f, 0);
        footprint.SetSize({3.0f, 1.0f, 3.0f});  // an offer's wait zone, with half a metre to spare
        engine::Transform* chef = engine::GameObject::Find("Player")->transform();
        for (engine::Collider* collider : engine::FindObjectsOfType<engine::Collider>()) {
            if (!collider->isTrigger() || !collider->enabled()) continue;
            // The chef's own reaches go where the chef goes.
            if (collider->transform()->IsChildOf(*chef)) continue;
            EXPECT_FALSE(collider->bounds().Intersects(footprint))
                << point->gameObject()->name() << " lies on " << collider->gameObject()->name();
        }
    }
    EXPECT_EQ(factory, 3);
    EXPECT_EQ(cafe, 2);
}

// A broken point group stops the level with one line naming the field.
struct BadGroup {
    const char* label;
    const char* groups;
    const char* field;
};

class RewardLayout : public ::testing::TestWithParam<BadGroup> {};

TEST_P(RewardLayout, ABrokenPointGroupIsRefusedNamingItsField) {
    engine::testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "Level1.json";
    std::ifstream in(std::filesystem::path(Game::Content::ContentDataFolder()) / "levels" / "Level1.json");
    std::stringstream text;
    text << in.rdbuf();
    engine::Json json = engine::Json::parse(text.str());
    size_t at = 0;
    for (size_t i = 0; i < json["placements"].size(); ++i)
        if (json["placements"][i]["prefab"] == "Rewards") at = i;
    json["placements"][at]["pointGroups"] = engine::Json::parse(GetParam().groups);
    WriteText(file, json.dump());
    std::string error;
    EXPECT_FALSE(Game::Content::LevelLayout::Load(file.string(), &error));
    EXPECT_NE(error.find("placements[" + std::to_string(at) + "].pointGroups" + GetParam().field), std::string::npos)
        << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RewardLayout,
    ::testing::Values(
        BadGroup{"UnknownRoom", R"([{"room": "Kitchen", "points": [{"index": 1, "position": [0, 0, 0]}]}])",
                 "[0].room"},
        BadGroup{"RoomTwice", R"([{"room": "Factory", "points": [{"index": 1, "position": [0, 0, 0]}]},
                                  {"room": "Factory", "points": [{"index": 2, "position": [1, 0, 0]}]}])",
                 "[1].room"},
        BadGroup{"NoPoints", R"([{"room": "Factory", "points": []}])", "[0].points"},
        BadGroup{"IndexZero", R"([{"room": "Factory", "points": [{"index": 0, "position": [0, 0, 0]}]}])",
                 "[0].points[0].index"},
        BadGroup{"NoPosition", R"([{"room": "Factory", "points": [{"index": 1}]}])", "[0].points[0].position"},
        BadGroup{"UnknownArea",
                 R"([{"room": "Cafe", "area": "Moon", "points": [{"index": 1, "position": [0, 0, 0]}]}])", "[0].area"},
        BadGroup{"NotAList", R"({"room": "Factory"})", ""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

}  // namespace content_testing
