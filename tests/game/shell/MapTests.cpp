// The map screen: its gate, the opening and closing timeline, the curtain and swing, the popups and
// its analytics.
#include "engine/platform/PlatformSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Screen.h"
#include "framework/core/scene/UniqueIdComponent.h"
#include "game/shell/map/MapController.h"
#include "game/state/managers/GameManager.h"
#include "game/state/managers/ManagerSeams.h"
#include "tests/game/shell/HudTestSupport.h"

namespace hud_testing {
namespace {

using engine::Vector3;
using Managers::ComplexItem;
using ZorvStudio::ArcadeIdleSystem::BuildingItem;

// Keeps the on/off requests in order, so a test can see that opening the map turns rewards off
// once and closing it turns them on once.
class FakeRewards : public engine::Behaviour, public Managers::IRewardManager {
public:
    std::vector<bool> calls;
    void SetRewardsWorking(bool state) override { calls.push_back(state); }
    void DisableVehicleItem() override {}
};

class MapTest : public HudTest {
protected:
    ComplexItem* main = nullptr;
    ComplexItem* miniGame = nullptr;
    MapController* map = nullptr;
    engine::Canvas* mainCanvas = nullptr;
    engine::Canvas* mapCanvas = nullptr;
    GameObject* world = nullptr;
    GameObject* panel = nullptr;
    engine::RectTransform* holder = nullptr;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
    engine::Button* opener = nullptr;
    engine::Button* exit = nullptr;
    // One popup with its controls: the opener sits outside it, inPopup and exit are its children.
    // area and next are the two instances the map gets.
    struct Group {
        ZorvStudio::Popup* popup;
        engine::Button *opener, *inPopup, *exit;
    } area{}, next{};
    engine::Image* fill = nullptr;
    engine::TextMeshProUGUI* ratio = nullptr;
    engine::Image* backdrop = nullptr;
    FakeRewards* rewards = nullptr;
    int entries = 0;
    int exits = 0;

    engine::Button* MakeButton(const std::string& name, engine::Transform* parent) {
        GameObject* go = GameObject::CreateWith<engine::RectTransform>(name, parent);
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }
    Group MakeGroup(const std::string& name, engine::Transform* parent) {
        Group g;
        g.opener = MakeButton(name + " opener", parent);
        GameObject* popupObject = GameObject::CreateWith<engine::RectTransform>(name + " popup", parent);
        g.popup = popupObject->AddComponent<ZorvStudio::Popup>();
        g.popup->hidePanelOnPanelOpened = false;
        g.inPopup = MakeButton(name + " go", popupObject->transform());
        g.exit = MakeButton(name + " close", popupObject->transform());
        return g;
    }
    Building* MakeBuilding(const std::string& id, int points, bool unlocked) {
        GameObject* go = GameObject::Create("Building " + id);
        go->SetActive(false);
        go->AddComponent<ZorvStudio::UniqueIdComponent>()->uniqueId = id;
        auto* building = go->AddComponent<Building>();
        building->buildingItem = std::make_shared<BuildingItem>();
        building->buildingItem->id = id;
        building->buildingItem->levelPoint = points;
        building->isUnlocked = unlocked;
        go->SetActive(true);
        return building;
    }

    // Builds one level out of three linked complex items: main, the map and a mini game. Their
    // objects and the building manager's are held inactive until their fields are wired, then the
    // building manager, level, mini game and map are activated in that order and one frame lets
    // their start work run.
    void SetUp() override {
        // The side panels' waiting distance is derived from the screen width, so the width is
        // fixed here for the expected positions to hold.
        engine::Screen::SetResolution(1080, 1920);
        rewards = GameObject::Create("Rewards")->AddComponent<FakeRewards>();
        engine.GetSubsystem<Managers::ManagerSeams>().rewardManager = rewards;
        GameObject* level = GameObject::Create("Level");
        level->SetActive(false);
        main = level->AddComponent<ComplexItem>();
        mainCanvas = GameObject::CreateWith<engine::RectTransform>("Main canvas")->AddComponent<engine::Canvas>();
        main->canvases = {mainCanvas};
        GameObject* mini = GameObject::Create("Mini game");
        mini->SetActive(false);
        miniGame = mini->AddComponent<ComplexItem>();

        GameObject* root = GameObject::CreateWith<engine::RectTransform>("Map");
        root->SetActive(false);
        mapCanvas = root->AddComponent<engine::Canvas>();
        mapCanvas->SetEnabled(false);
        map = root->AddComponent<MapController>();
        world = GameObject::Create("World");
        map->objects = {world};
        map->openCanvases = {mapCanvas};
        panel = GameObject::CreateWith<engine::RectTransform>("Panel", root->transform());
        map->panel = panel;
        holder = static_cast<engine::RectTransform*>(
            GameObject::CreateWith<engine::RectTransform>("Holder", root->transform())->transform());
        holder->SetSizeDelta(engine::Vector2(400, 400));  // offsetMax.x = 200
        map->holder = holder;
        left = GameObject::CreateWith<engine::RectTransform>("Left", root->transform());
        left->transform()->SetLocalPosition(Vector3(-100, 0, 0));
        right = GameObject::CreateWith<engine::RectTransform>("Right", root->transform());
        right->transform()->SetLocalPosition(Vector3(100, 0, 0));
        // The positions are left blank: the map reads each panel's place at start as its shown
        // position and derives the waiting one from it.
        map->panelVariables = {{left->transform(), {}, {}}, {right->transform(), {}, {}}};
        map->leftRotation = Vector3(0, 0, 20);
        map->rightRotation = Vector3(0, 0, -20);
        map->defaultRotation = Vector3::zero;
        opener = MakeButton("Map button", root->transform());
        exit = MakeButton("Exit", panel->transform());
        map->openerButton = opener;
        map->exitButton = exit;
        area = MakeGroup("here", panel->transform());
        next = MakeGroup("next", panel->transform());
        // Both groups get the same wiring and differ in names and list position, yet the first
        // one's inner button leaves the map while the second one's only informs.
        for (const Group* g : {&area, &next})
            map->buttonPopupGroups.push_back({{}, g->popup, g->opener, g->inPopup, g->exit});
        fill = GameObject::CreateWith<engine::RectTransform>("Fill", panel->transform())->AddComponent<engine::Image>();
        ratio = GameObject::CreateWith<engine::RectTransform>("Ratio", panel->transform())
                    ->AddComponent<engine::TextMeshProUGUI>();
        backdrop = GameObject::CreateWith<engine::RectTransform>("Backdrop", panel->transform())
                       ->AddComponent<engine::Image>();
        backdrop->SetRaycastTarget(false);
        map->fillImage = fill;
        map->ratioText = ratio;
        map->raycastBackground = backdrop;

        GameObject* progress = GameObject::Create("BuildingManager");
        progress->SetActive(false);
        auto* buildings = progress->AddComponent<BuildingManager>();
        // 54 + 46 = 100 and the whole counts a fifth on top, giving 54 / 120 = 0.45 for the area
        // popup.
        buildings->buildings = {MakeBuilding("a", 54, true), MakeBuilding("b", 46, false)};  // 54 of 120
        map->buildingManager = buildings;
        progress->SetActive(true);

        // Each sub-mode knows main and its siblings. The map needs miniGame in its list to refuse
        // to open while the mini game is active.
        main->mainComplexItem = main;
        main->otherComplexItems = {map, miniGame};
        map->mainComplexItem = main;
        map->otherComplexItems = {miniGame};
        miniGame->mainComplexItem = main;
        miniGame->otherComplexItems = {map};
        // Attached before the map wakes, so an entry raised during start-up would be counted too
        // and upset the expected single entry.
        map->onEnter.Attach([this] { ++entries; });
        map->onExit.Attach([this] { ++exits; });
        level->SetActive(true);
        mini->SetActive(true);
        root->SetActive(true);
        Frame();
    }

    // Names of the design events that contain :map, in journal order. Other events are dropped so
    // that tests can compare the complete list.
    std::vector<std::string> Sent() const {
        std::vector<std::string> lines;
        for (const auto& e : engine::PlatformSystem::Current().analytics().journal().entries())
            if (e.service == "design" && e.name.find(":map") != std::string::npos) lines.push_back(e.name);
        return lines;
    }
    // Raises the click event itself, without a pointer or a look at interactable. A tap therefore
    // reaches the listeners whatever the button's state, and refusing it is up to the map's own
    // gate.
    static void Tap(engine::Button* b) { b->onClick.Raise(); }
    void Frames(float seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5f)); }
    // Euler angles read back from 0 to 360, so a tilt of -20 arrives as 340; taking off 360
    // restores the sign.
    float Swing() const {
        return holder->localEulerAngles().z > 180 ? holder->localEulerAngles().z - 360 : holder->localEulerAngles().z;
    }
};

TEST_F(MapTest, AtStartTheSidePanelsWaitOffScreenAndTheShowIsReported) {
    EXPECT_FALSE(panel->activeSelf());
    // 540 + 200 + 150 = 890: half the screen, the holder's right edge and a fixed extra. The left
    // panel thus waits at -990 and the right at 990.
    const float offset = 1080 / 2.0f + 200 + 150;
    EXPECT_EQ(map->panelVariables[0].showPos, Vector3(-100, 0, 0));
    EXPECT_EQ(left->transform()->localPosition(), Vector3(-100 - offset, 0, 0));
    EXPECT_EQ(right->transform()->localPosition(), Vector3(100 + offset, 0, 0));
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(right->activeSelf());
    EXPECT_EQ(Sent(), std::vector<std::string>{"factory:map:offer:other:show"});
}

// The opening enters as every sub-mode does: what listens for an entry (a popup that closes, an
// offer that waits) hears it, and the closing's exit has its pair.
TEST_F(MapTest, OpeningEntersAtOnceAndShowsThePanelBehindTheCurtain) {
    Tap(opener);
    EXPECT_TRUE(map->isActive);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(rewards->calls, std::vector<bool>{false});
    EXPECT_TRUE(mapCanvas->enabled());
    EXPECT_TRUE(left->activeSelf());
    EXPECT_TRUE(map->isTweenPlaying());
    EXPECT_FALSE(mainCanvas->enabled());
    EXPECT_FALSE(world->activeSelf());
    EXPECT_TRUE(area.opener->interactable());
    Frames(1.0f);
    EXPECT_NEAR(left->transform()->localPosition().x, -100.0f, 0.01f);  // the curtain is in
    // 1.38 s and 1.42 s lie on either side of the 1.4 s mark, so the panel may appear neither
    // before the curtain has had its time nor noticeably late.
    Frames(0.38f);
    EXPECT_FALSE(panel->activeSelf());
    Frames(0.04f);
    EXPECT_TRUE(panel->activeSelf());  // at 1.4 s
    Frames(1.05f);
    EXPECT_FALSE(left->activeSelf());
    EXPECT_FALSE(map->isTweenPlaying());
    EXPECT_TRUE(mapCanvas->enabled());
    EXPECT_EQ(exits, 0);
}

TEST_F(MapTest, TapsDuringASlideOrWithAnotherSubModeOpenAreIgnored) {
    // Each gate is closed alone and opened again before the next: first a sibling that is active,
    // then the change block.
    miniGame->isActive = true;
    Tap(opener);
    EXPECT_FALSE(map->isActive);
    EXPECT_FALSE(left->activeSelf());
    miniGame->isActive = false;
    map->changeBlock = true;
    Tap(opener);
    EXPECT_FALSE(map->isActive);
    map->changeBlock = false;

    Tap(opener);
    // Mid-slide, both a second open and an exit are dropped and not queued: two seconds later the
    // map is still open.
    Frames(0.5f);
    Tap(opener);
    Tap(exit);
    Frames(2.0f);
    EXPECT_TRUE(map->isActive);
    EXPECT_TRUE(panel->activeSelf());
    // One no_level and one click come from four opener taps, so refused taps must report nothing.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"factory:map:offer:other:show", "factory:map:offer:other:no_level",
                                                "factory:map:offer:other:click"}));
}

TEST_F(MapTest, ExitHidesThePopupsThenThePanelAndEndsWithTheBaseExit) {
    Tap(opener);
    Frames(2.5f);
    Tap(area.opener);
    EXPECT_EQ(area.popup->state, ZorvStudio::Popup::State::Showing);
    EXPECT_TRUE(backdrop->raycastTarget());
    Tap(exit);
    EXPECT_EQ(area.popup->state, ZorvStudio::Popup::State::Hidden);
    EXPECT_FALSE(backdrop->raycastTarget());
    EXPECT_FALSE(area.opener->interactable());
    EXPECT_TRUE(map->isActive);
    Frames(1.38f);
    EXPECT_TRUE(panel->activeSelf());
    Frames(0.04f);
    EXPECT_FALSE(panel->activeSelf());
    // The total is now 2.38 s and then 2.42 s, which pins the end of the closing near 2.4 s. Until
    // then isActive and the canvas must hold, as the base exit comes last.
    Frames(0.96f);
    EXPECT_TRUE(map->isActive);
    EXPECT_TRUE(mapCanvas->enabled());
    Frames(0.04f);
    EXPECT_FALSE(map->isActive);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(mapCanvas->enabled());
    EXPECT_TRUE(mainCanvas->enabled());
    EXPECT_TRUE(world->activeSelf());
    EXPECT_EQ(rewards->calls, (std::vector<bool>{false, true}));
    EXPECT_FALSE(left->activeSelf());
}

TEST_F(MapTest, TheHolderSwingsThroughItsPoses) {
    // An odd angle the map did not set; the opening has to start from the default pose whatever
    // was there.
    holder->SetLocalEulerAngles(Vector3(0, 0, 33));
    Tap(opener);
    EXPECT_NEAR(Swing(), 0.0f, 0.01f);  // from the default pose
    struct Pose {
        float at;  // seconds from the tap
        float z;
    };
    // Left over 0.8 s; a 0.2 s rest; right, 0.75 left, 0.5 right, 0.25 left and default at 0.06 s
    // each; a 0.1 s rest; right over 0.5 s.
    int steps = 0;  // of a millisecond, so the 0.06 s turns are sampled at their ends
    // The right pose is -20 and the fractions follow from 20: 0.75 left gives 15, 0.5 right gives
    // -10, 0.25 left gives 5. Times add up from the tap: 0.8 + 0.2 = 1.0, five turns of 0.06 reach
    // 1.30, the rest 1.40, the last turn 1.90.
    for (const Pose& p : std::vector<Pose>{{0.8f, 20},
                                           {1.0f, 20},
                                           {1.06f, -20},
                                           {1.12f, 15},
                                           {1.18f, -10},
                                           {1.24f, 5},
                                           {1.30f, 0},
                                           {1.40f, 0},
                                           {1.90f, -20}}) {
        // steps runs on across poses, so each pass advances just the difference, 200 steps from
        // 0.8 to 1.0. At 60 frames a second a 0.06 s turn would last 3.6 frames and its end would
        // fall between samples.
        for (; steps < static_cast<int>(p.at * 1000.0f + 0.5f); ++steps) engine.Step(0.001f);
        EXPECT_NEAR(Swing(), p.z, 0.3f) << p.at;
    }
}

TEST_F(MapTest, TheAreaPopupShowsTheProgressAndItsButtonLeavesTheMap) {
    Tap(opener);
    Frames(2.5f);
    Tap(area.opener);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.45f);
    EXPECT_EQ(ratio->text(), "45 / 100");
    Tap(area.exit);
    EXPECT_EQ(area.popup->state, ZorvStudio::Popup::State::Hidden);
    EXPECT_FALSE(backdrop->raycastTarget());

    Tap(next.opener);
    EXPECT_EQ(next.popup->state, ZorvStudio::Popup::State::Showing);
    EXPECT_TRUE(backdrop->raycastTarget());
    Tap(next.inPopup);  // only informs
    EXPECT_EQ(next.popup->state, ZorvStudio::Popup::State::Showing);
    Tap(next.exit);
    EXPECT_EQ(next.popup->state, ZorvStudio::Popup::State::Hidden);

    Tap(area.opener);
    // This inner button hides its popup at once and also starts the map's closing, so isActive is
    // checked after a wait that outlasts the timeline.
    Tap(area.inPopup);
    EXPECT_EQ(area.popup->state, ZorvStudio::Popup::State::Hidden);
    Frames(2.5f);
    EXPECT_FALSE(map->isActive);
    // Opening the area popup twice reports no_level twice; its inner button adds a click, while
    // the one in the next popup adds nothing.
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{
                  "factory:map:offer:other:show", "factory:map:offer:other:no_level", "factory:map:offer:other:click",
                  "factory:map_here:offer:other:no_level", "factory:map_next:offer:other:no_level",
                  "factory:map_here:offer:other:no_level", "factory:map_here:offer:other:click"}));
}

TEST_F(MapTest, TheClickIsReportedOncePerRunAcrossLevelLoads) {
    Tap(opener);
    Frames(2.5f);
    Tap(exit);
    Frames(2.5f);
    // The next level's map.
    map->gameObject()->SetActive(false);
    GameObject* again = GameObject::CreateWith<engine::RectTransform>("Map 2");
    again->SetActive(false);
    auto* second = again->AddComponent<MapController>();
    second->mainComplexItem = main;
    again->SetActive(true);
    Frame();
    second->openerButton = opener;
    // Called directly, because raising the shared button's event could also reach the first map's
    // handler.
    second->OnOpenerClicked();
    const std::vector<std::string> sent = Sent();
    // The first visit used up the click report, so a new controller must not send it again;
    // no_level has no such limit and is sent for both openings.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "factory:map:offer:other:click"), 1);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "factory:map:offer:other:no_level"), 2);
}

}  // namespace
}  // namespace hud_testing
