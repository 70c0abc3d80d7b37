// The level's HUD in each of its states: no two elements that show at once lie over each other, and
// every button that shows takes a tap at its centre (the HUD is built by several screens, and the
// tutorial's banner once covered the shake opener and the "D" button). The full-screen sub-modes
// hide all of it while they are open and give back what showed before.
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/storage/SaveSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "framework/ui/Popup.h"
#include "framework/ui/TimerElement.h"
#include "framework/ui/TimerUI.h"
#include "game/rewards/claims/ShakeRewardController.h"
#include "game/rewards/offers/HireHelperReward.h"
#include "game/shell/menus/GamePanel.h"
#include "game/shell/menus/MenuManager.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/saved/PersistManager.h"
#include "tests/content/BootSupport.h"

using namespace content_testing;

namespace {

struct Element {
    std::string name;
    engine::RectTransform* rect;
    engine::Button* button;  // null for what only shows
    engine::Vector2 min, max;
};

bool OnScreen(const engine::Vector2& min, const engine::Vector2& max) {
    return max.x > 0 && max.y > 0 && min.x < static_cast<float>(engine::Screen::width()) &&
           min.y < static_cast<float>(engine::Screen::height());
}

bool Shown(const engine::GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    engine::Canvas* canvas = engine::Canvas::Containing(*go.transform());
    return canvas && canvas->rootCanvas()->renderMode() == engine::RenderMode::ScreenSpaceOverlay && canvas->shown();
}

std::optional<Element> Measure(std::string name, engine::GameObject& go, engine::Button* button) {
    auto* rect = dynamic_cast<engine::RectTransform*>(go.transform());
    engine::Vector2 corners[4];
    if (!rect || !Shown(go) || !engine::RectTransformUtility::ScreenCorners(*rect, corners)) return std::nullopt;
    if (!OnScreen(corners[0], corners[2])) return std::nullopt;  // slid off, as a hidden hire helper is
    return Element{std::move(name), rect, button, corners[0], corners[2]};
}

// What a player sees of the HUD: every button on the screen, and the level line, bar and counters.
std::vector<Element> VisibleHud() {
    std::vector<Element> shown;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>())
        if (auto e = Measure(button->gameObject()->name(), *button->gameObject(), button)) shown.push_back(*e);
    for (const char* name : {"LevelText", "LevelProgressBar", "ShopCounters"})
        if (engine::GameObject* go = engine::GameObject::Find(name))
            if (auto e = Measure(name, *go, nullptr)) shown.push_back(*e);
    return shown;
}

bool Contains(const engine::Transform* outer, const engine::Transform* inner) {
    for (const engine::Transform* t = inner; t; t = t->parent())
        if (t == outer) return true;
    return false;
}

// Edges may touch; half a pixel is rounding.
bool Overlap(const Element& a, const Element& b) {
    constexpr float kSlack = 0.5f;
    return a.min.x + kSlack < b.max.x && b.min.x + kSlack < a.max.x && a.min.y + kSlack < b.max.y &&
           b.min.y + kSlack < a.max.y;
}

bool Has(const std::vector<Element>& shown, const std::string& name) {
    for (const Element& e : shown)
        if (e.name == name) return true;
    return false;
}

struct HudCase {
    const char* name;
    bool tutorialDone;
    bool shakeReady;   // the opener reads "GET!" instead of counting
    bool helperShown;  // the factory's hire-helper button has slid in
    bool editorShown;  // the tester's "D" button
};

void PrintTo(const HudCase& c, std::ostream* os) { *os << c.name; }

class HudLayoutBoot : public BootedGame, public ::testing::WithParamInterface<HudCase> {};

TEST_P(HudLayoutBoot, NoTwoVisibleElementsOverlapAndEachButtonTakesATapAtItsCentre) {
    const HudCase& c = GetParam();
    if (c.tutorialDone) PlayFirstRun();
    Boot boot(folder);
    Enter(boot);
    boot.Run(200);  // the first step's camera show is over

    if (c.shakeReady) {
        auto* shake = engine::FindObjectOfType<Game::Scripts::ShakeRewardController>();
        ASSERT_NE(shake, nullptr);
        shake->timerElement->StartTimer(1.0f);
    }
    if (c.helperShown) {
        engine::GameObject* go = engine::GameObject::Find("FactoryHireHelper");
        ASSERT_NE(go, nullptr);
        go->GetComponent<Game::Scripts::HireHelperReward>()->ShowPopup();
    }
    if (c.editorShown) Game::Scripts::MenuManager::Instance()->gamePanel()->editorButton->SetActive(true);
    boot.Run(120);  // slides and counts settle

    const std::vector<Element> shown = VisibleHud();
    EXPECT_EQ(Has(shown, "TutorialBanner"), !c.tutorialDone);
    EXPECT_TRUE(Has(shown, "ShakeOpener"));
    EXPECT_TRUE(Has(shown, "DailyEntry"));
    EXPECT_EQ(Has(shown, "Content"), c.helperShown) << "the hire helper's button";
    EXPECT_EQ(Has(shown, "EditorButton"), c.editorShown);
    EXPECT_GE(shown.size(), 8u);

    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            const Element& a = shown[i];
            const Element& b = shown[j];
            if (Contains(a.rect, b.rect) || Contains(b.rect, a.rect)) continue;  // a part of the element
            EXPECT_FALSE(Overlap(a, b)) << a.name << " and " << b.name << " overlap";
        }

    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    std::vector<engine::RaycastResult> hits;
    for (const Element& e : shown) {
        if (!e.button || !e.button->IsInteractable()) continue;
        engine::PointerEventData data;
        data.position = (e.min + e.max) * 0.5f;
        hits.clear();
        events->RaycastAll(data, hits);
        ASSERT_FALSE(hits.empty()) << e.name << " takes no tap";
        EXPECT_TRUE(Contains(e.rect, hits.front().gameObject->transform()))
            << e.name << " is covered by " << hits.front().gameObject->name();
    }
}

INSTANTIATE_TEST_SUITE_P(States, HudLayoutBoot,
                         ::testing::Values(HudCase{"tutorial", false, false, false, false},
                                           HudCase{"tutorialShakeReady", false, true, false, true},
                                           HudCase{"playing", true, false, false, false},
                                           HudCase{"playingShakeReadyWithHelper", true, true, true, true}),
                         [](const ::testing::TestParamInfo<HudCase>& info) { return std::string(info.param.name); });

std::set<std::string> Names(const std::vector<Element>& shown) {
    std::set<std::string> names;
    for (const Element& e : shown) names.insert(e.name);
    return names;
}

class SubModeBoot : public BootedGame {
protected:
    static engine::InputDevice& Device(Boot& boot) { return boot.engine->GetSubsystem<engine::InputSystem>().device(); }
    static bool Tap(Boot& boot, const std::string& name) {
        engine::GameObject* go = engine::GameObject::Find(name);
        auto* rect = go ? dynamic_cast<engine::RectTransform*>(go->transform()) : nullptr;
        return rect && TapRect(Device(boot), *rect, [&boot] { boot.Step(); });
    }
};

// Opened by taps, the map and the costume preview cover the level: none of its buttons, counters
// or banner shows (only the sub-mode's own), and closing brings back each one that showed.
TEST_F(SubModeBoot, TheMapAndTheCostumePreviewHideTheLevelsScreensAndGiveThemBack) {
    Boot boot(folder);
    Enter(boot);
    boot.Run(200);
    const std::set<std::string> level = Names(VisibleHud());
    ASSERT_TRUE(level.count("MapButton") && level.count("SkinButton") && level.count("ShopCounters") &&
                level.count("TutorialBanner"));

    struct Mode {
        const char* opener;
        const char* closer;
        float openSeconds, closeSeconds;
    };
    for (const Mode& mode :
         {Mode{"MapButton", "MapExit", 2.6f, 2.6f}, Mode{"SkinButton", "CostumeClose", 0.8f, 0.8f}}) {
        SCOPED_TRACE(mode.opener);
        ASSERT_TRUE(Tap(boot, mode.opener));
        boot.Run(static_cast<int>(mode.openSeconds / kFrame));
        const std::set<std::string> open = Names(VisibleHud());
        EXPECT_TRUE(open.count(mode.closer)) << "the sub-mode's own close shows";
        for (const std::string& name : level) EXPECT_FALSE(open.count(name)) << name << " shows over the sub-mode";
        ASSERT_TRUE(Tap(boot, mode.closer));
        boot.Run(static_cast<int>(mode.closeSeconds / kFrame));
        EXPECT_EQ(Names(VisibleHud()), level);
    }
}

// A popup that closes when a sub-mode opens closes for the map too: its opening is an entry.
TEST_F(SubModeBoot, OpeningTheMapClosesAnOpenPopup) {
    Boot boot(folder);
    Enter(boot);
    boot.Run(200);
    engine::GameObject* staff = engine::GameObject::Find("StaffPopup");
    ASSERT_NE(staff, nullptr);
    auto* popup = staff->GetComponent<ZorvStudio::Popup>();
    ASSERT_TRUE(popup && popup->hidePanelOnPanelOpened);
    popup->Show();
    boot.Run(30);
    ASSERT_EQ(popup->state, ZorvStudio::Popup::State::Showing);
    ASSERT_TRUE(Tap(boot, "MapButton"));
    EXPECT_EQ(popup->state, ZorvStudio::Popup::State::Hidden);
}

}  // namespace
