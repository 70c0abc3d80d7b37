// The app-version check: which popup each version list gives, the popup's texts, picture and buttons.
#include "engine/core/Transform.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/SaveSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/managers/InputManager.h"
#include "game/state/remote/RemoteConfigData.h"
#include "services/version/AppVersionChecker.h"
#include "tests/services/ServicesFixture.h"
#include "tests/support/LoopbackHttpServer.h"

namespace services_testing {
namespace {

using Checker = ZorvStudio::Utilities::AppVersionChecker::AppVersionChecker;
using ZorvStudio::Popup;
using ZorvStudio::RemoteConfigs::AppVersionGroup;
using ZorvStudio::RemoteConfigs::AppVersionTable;
using ZorvStudio::RemoteConfigs::UpdateType;
using Strings = std::vector<std::string>;

// What Make hands back: the checker and the objects linked to it, so tests can look at them
// directly. In `updates`, index 0 is the popup with the default texts and index 1 the one for a
// custom text.
struct Built {
    Checker* checker = nullptr;
    std::vector<Popup*> updates;
    std::vector<Popup*> congrats;
    engine::GameObject* soft = nullptr;
    engine::GameObject* hard = nullptr;
};

// The popup is inactive while its content and two texts are linked, and is switched on last. The
// content child is left inactive, so a new popup starts with nothing on view.
Popup* MakePopup(const std::string& name) {
    auto* go = engine::GameObject::CreateWith<engine::RectTransform>(name);
    go->SetActive(false);
    auto* popup = go->AddComponent<Popup>();
    auto* content = engine::GameObject::CreateWith<engine::RectTransform>("Content", go->transform());
    content->SetActive(false);
    popup->popupContent = static_cast<engine::RectTransform*>(content->transform());
    popup->titleText = engine::GameObject::CreateWith<engine::RectTransform>("Title", content->transform())
                           ->AddComponent<engine::TextMeshProUGUI>();
    popup->descriptionText = engine::GameObject::CreateWith<engine::RectTransform>("Text", content->transform())
                                 ->AddComponent<engine::TextMeshProUGUI>();
    go->SetActive(true);
    return popup;
}

struct VersionTest : ServicesTest {
    // Asks for the analytics manager before any checker exists. GoogleTest calls this once per
    // test, so a test that uses Restart() has to call it again itself.
    void SetUp() override { Game::Scripts::Managers::AnalyticsManager::Instance(); }
    // The installed version is set before the checker is created, and the checker is activated
    // only once everything is linked. The version list is not set here: a test either assigns
    // `semanticVersions` afterwards and calls CheckVersion itself, or fills RemoteConfigData
    // beforehand and lets time run.
    Built Make(const std::string& installed) {
        platform().app().settings().version = installed;
        Built b;
        b.updates = {MakePopup("Update0"), MakePopup("Update1")};
        b.congrats = {MakePopup("Congrats0"), MakePopup("Congrats1")};
        b.soft = engine::GameObject::Create("Soft");
        b.hard = engine::GameObject::Create("Hard");
        b.soft->SetActive(false);
        b.hard->SetActive(false);
        auto* go = engine::GameObject::CreateWith<engine::RectTransform>("AppVersionChecker");
        go->SetActive(false);
        b.checker = go->AddComponent<Checker>();
        for (Popup* p : b.updates) b.checker->updatePopups.emplace_back(p);
        for (Popup* p : b.congrats) b.checker->congratsPopups.emplace_back(p);
        b.checker->softUpdateObjects = {b.soft};
        b.checker->hardUpdateObjects = {b.hard};
        auto* image = engine::GameObject::CreateWith<engine::RectTransform>("UrlImage", go->transform());
        b.checker->urlImage = image->AddComponent<engine::Image>();
        go->SetActive(true);
        return b;
    }
    // Both strings of each group stay empty, which leads to the default popup without a picture.
    // Tests that want a message or a picture address set the group themselves.
    static AppVersionTable Table(std::vector<std::pair<std::string, UpdateType>> rows) {
        AppVersionTable table;
        for (auto& [v, t] : rows) table.Set(v, AppVersionGroup{t, "", ""});
        return table;
    }
    // The names come in the order of the recorded calls, so back() is the latest event, and
    // comparing the whole list also proves that nothing else was sent.
    Strings Events() {
        Strings names;
        for (const auto& call : platform().analytics().calls().Named("NewDesignEvent"))
            names.push_back(call.parameters["eventName"].get<std::string>());
        return names;
    }
    static bool Shown(Popup* p) { return p->state == Popup::State::Showing; }
};

struct VersionCase {
    const char* label;
    const char* installed;
    std::vector<std::pair<std::string, UpdateType>> remote;
    const char* popup;   // "soft", "hard" or "none"
    const char* newest;  // "" for none
};

TEST_F(VersionTest, TheTableOfVersionListsGivesItsPopupAndNewestVersion) {
    const auto builtIn = ZorvStudio::RemoteConfigs::DefaultAppVersions();
    std::vector<std::pair<std::string, UpdateType>> builtInRows;
    // Only version and type are copied, so the built-in rows go through Table() like the others
    // and also expect popup 0.
    for (const auto& [v, g] : builtIn) builtInRows.emplace_back(v, g.updateType);
    const std::vector<VersionCase> cases = {
        {"older soft", "1.5.0", {{"1.4.9", UpdateType::Soft}}, "none", ""},
        {"hard stays", "1.4.0", {{"1.6.0", UpdateType::Soft}, {"1.5.9", UpdateType::Hard}}, "hard", "1.6.0"},
        {"hidden after soft", "1.0.0", {{"2.0.0", UpdateType::Soft}, {"2.1.0", UpdateType::Hidden}}, "soft", "2.1.0"},
        {"soft after hidden", "1.0.0", {{"2.1.0", UpdateType::Hidden}, {"2.0.0", UpdateType::Soft}}, "soft", "2.1.0"},
        {"only hidden", "1.0.0", {{"2.0.0", UpdateType::Hidden}}, "none", "2.0.0"},
        {"built in over 1.2.0", "1.2.0", builtInRows, "soft", "1.4.1"},
        {"built in over 1.0.0", "1.0.0", builtInRows, "hard", "1.4.1"},
        {"longer is not newer", "1.2.3", {{"1.2.3.1", UpdateType::Soft}}, "none", ""},
    };
    for (const auto& c : cases) {
        Restart();
        SetUp();
        // A row with a popup saves this key. Left over, it could fail the KeyExists check of a
        // later "none" row.
        engine::SaveSystem::Store().DeleteKey(Checker::VersionShowKey, engine::SaveStore::kDefaultFile);
        Built b = Make(c.installed);
        b.checker->semanticVersions = Table(c.remote);
        b.checker->CheckVersion();
        // The popup type is read from which group of objects was switched on, with soft looked at
        // first.
        const std::string popup = b.soft->activeSelf() ? "soft" : b.hard->activeSelf() ? "hard" : "none";
        EXPECT_EQ(popup, c.popup) << c.label;
        EXPECT_EQ(Shown(b.updates[0]), popup != "none") << c.label;
        EXPECT_EQ(b.checker->newestVersion() ? b.checker->newestVersion()->first : "", c.newest) << c.label;
        // The key must be saved exactly when an update was offered, because a later run uses it to
        // decide on the thanks.
        EXPECT_EQ(engine::SaveSystem::Store().KeyExists(Checker::VersionShowKey), popup != "none") << c.label;
    }
}

TEST_F(VersionTest, AShorterEqualVersionCannotBeComparedAndShowsNothing) {
    Built b = Make("1.2.3");
    // 1.2 matches the first two components of 1.2.3 and then ends, which leaves the order
    // undecided. The check then offers nothing, even though 2.0.0 in the same table is newer.
    b.checker->semanticVersions = Table({{"1.2", UpdateType::Hard}, {"2.0.0", UpdateType::Soft}});
    b.checker->CheckVersion();
    EXPECT_FALSE(b.hard->activeSelf() || b.soft->activeSelf());
    EXPECT_EQ(log.Count("AppVersionChecker: version 1.2 has fewer components"), 1u);
    EXPECT_TRUE(Checker::IsNewer("1.3", "1.2.3")) << "a differing component decides before the end";
}

TEST_F(VersionTest, AfterAnUpdatePopupTheThanksShowOnce) {
    // Stands for an earlier run that offered an update. Version 1.5.0 is now above the listed
    // 1.4.9, so there is nothing to offer and the thanks are due.
    engine::SaveSystem::Store().Save(Checker::VersionShowKey, true);
    Built b = Make("1.5.0");
    b.checker->semanticVersions = Table({{"1.4.9", UpdateType::Soft}});
    b.checker->CheckVersion();
    EXPECT_TRUE(Shown(b.congrats[0]));
    EXPECT_FALSE(engine::SaveSystem::Store().Load(Checker::VersionShowKey, true));
    EXPECT_EQ(Events(), Strings{"factory:update:offer:other:complete"});
    b.checker->CloseCongratsPopup();
    // The flag is false by now, so a second check must add no event: the count stays at 1.
    b.checker->CheckVersion();
    EXPECT_EQ(Events().size(), 1u);
}

TEST_F(VersionTest, QuarterSecondInTheDefaultOrCustomPopupShowsAndItsButtonsAct) {
    auto& configs = ZorvStudio::RemoteConfigs::RemoteConfigData::Configs();
    // Set before Make, because this test never calls CheckVersion: the checker has to take the
    // list from the remote config and start by itself.
    configs.appVersions = Table({{"2.0.0", UpdateType::Soft}});
    auto* stick = engine::GameObject::CreateWith<engine::RectTransform>("Movement")->AddComponent<engine::Joystick>();
    Game::Scripts::Managers::InputManager::Instance();
    Built b = Make("1.0.0");
    // The two waits enclose the quarter second: nothing at 0.2 s, the popup by 0.3 s.
    Seconds(0.2f);
    EXPECT_FALSE(Shown(b.updates[0]));
    Seconds(0.1f);
    ASSERT_TRUE(Shown(b.updates[0]));
    EXPECT_EQ(b.checker->popupIndex(), 0);
    EXPECT_EQ(b.updates[0]->titleText->text(), "Update is UnlockedAvailable");
    EXPECT_EQ(b.updates[0]->descriptionText->text(), "To enjoy our newest features tap the button below.");
    // The group has no picture address, so the image object must be off.
    EXPECT_FALSE(b.checker->urlImage->gameObject()->activeSelf());
    EXPECT_EQ(Events(), Strings{"factory:update:offer:other:show"});
    EXPECT_FALSE(stick->isActiveAndEnabled()) << "the stick is off while the update is offered";
    EXPECT_TRUE(b.soft->activeSelf());
    b.checker->OnUpdateButtonClicked();
    EXPECT_EQ(platform().urlOpener().requests().back().url, "market://details?id=com.zorvstudio.zentrio");
    EXPECT_EQ(JournalNames("browser"), Strings{"page opened"});
    b.checker->CloseButtonClick();
    EXPECT_EQ(Events().back(), "factory:update:offer:other:skip");
    EXPECT_TRUE(stick->isActiveAndEnabled()) << "back on the close";

    Restart();
    SetUp();
    // The same version, now hard and with its own message, must pick popup 1, which has a
    // different title and shows the message as its description.
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().appVersions.Set("2.0.0", {UpdateType::Hard, "Big news", ""});
    Built custom = Make("1.0.0");
    Seconds(0.3f);
    ASSERT_TRUE(Shown(custom.updates[1]));
    EXPECT_EQ(custom.updates[1]->titleText->text(), "New Update");
    EXPECT_EQ(custom.updates[1]->descriptionText->text(), "Big news");
    EXPECT_TRUE(custom.hard->activeSelf());
}

TEST_F(VersionTest, ThePictureShowsWhenItDownloadsAndIsHiddenOtherwise) {
    engine::testing::LoopbackHttpServer server;
    // A binary PPM of 2 x 2 pixels: 4 pixels of 3 bytes make the 12 given as the length. Without
    // that length the string would end at the first zero byte.
    const std::string red =
        std::string("P6\n2 2\n255\n") + std::string("\xff\x00\x00\xff\x00\x00\xff\x00\x00\xff\x00\x00", 12);
    struct Row {
        const char* label;
        engine::testing::LoopbackHttpServer::Answer answer;
        bool pictureShown;
    };
    const std::vector<Row> rows = {{"200", engine::testing::LoopbackHttpServer::Status(200, red), true},
                                   {"404", engine::testing::LoopbackHttpServer::Status(404), false},
                                   {"dropped", engine::testing::LoopbackHttpServer::CloseWithoutAnswer(), false}};
    for (const auto& row : rows) {
        Restart();
        SetUp();
        // The server is shared by the rows and uses up one answer per request, so each row pushes
        // its own just before its checker is made.
        server.Push(row.answer);
        ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().appVersions.Set(
            "2.0.0", {UpdateType::Soft, "", server.url("/update.ppm")});
        Built b = Make("1.0.0");
        // The answer comes from a real thread, so each round waits for network activity before it
        // runs a frame. The limit of 600 rounds turns a popup that never shows into a failed
        // assertion instead of a hang.
        for (int i = 0; i < 600 && !Shown(b.updates[0]); ++i) {
            engine::HttpClient::Current().WaitForActivity(20);
            Frames();
        }
        // The popup must show in all three rows: a failed download costs only the picture.
        ASSERT_TRUE(Shown(b.updates[0])) << row.label;
        EXPECT_EQ(b.checker->urlImage->gameObject()->activeSelf(), row.pictureShown) << row.label;
        if (row.pictureShown) {
            // Every pixel is 255, 0, 0, so red near 1 and green near 0 show that the downloaded
            // picture reached the image.
            EXPECT_NEAR(b.checker->urlImage->color().r, 1.0f, 1e-3f);
            EXPECT_NEAR(b.checker->urlImage->color().g, 0.0f, 1e-3f);
        }
    }
}

}  // namespace
}  // namespace services_testing
