// The level's screens over its HUD, as a player meets them in the window: every screen above every
// button, the move hint out of the way, the costume cards, the version line and the level bar.
#include <SDL_events.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/ui/MoveHint.h"
#include "content/ui/ShopScreen.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/AndroidBridge.h"
#include "engine/platform/AndroidObject.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Screen.h"
#include "engine/view/FrameRenderer.h"
#include "engine/view/InputTranslator.h"
#include "engine/view/Picture.h"
#include "framework/ui/Popup.h"
#include "game/buildings/Building.h"
#include "game/shell/costume/ModelChangeItem.h"
#include "game/shell/costume/ModelSelectController.h"
#include "game/shell/map/MapController.h"
#include "game/shell/menus/MenuManager.h"
#include "game/shell/menus/SettingsPanel.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/progress/BuildingManager.h"
#include "game/shell/shop/IAPShop.h"
#include "game/shell/staff/CharacterUpgradeCanvas.h"
#include "game/state/remote/RemoteConfigData.h"
#include "tests/content/BootSupport.h"
#include "tests/content/PictureSupport.h"

using namespace content_testing;
using Game::Scripts::MenuManager;

namespace {

constexpr int kWidth = 540, kHeight = 960;

engine::RectTransform* RectOf(engine::GameObject* go) { return static_cast<engine::RectTransform*>(go->transform()); }

// Whether the HUD's "HOLD AND DRAG TO MOVE" line is on screen.
bool HintShown() {
    engine::GameObject* line = engine::GameObject::Find("TutorialHint");
    return line && line->activeInHierarchy();
}

class Screens : public BootedGame {
protected:
    // The HUD's buttons that open something, by the names the content gives them.
    static std::vector<engine::GameObject*> HudButtons() {
        std::vector<engine::GameObject*> found;
        for (const char* name : {"SettingsButton", "ShopButton", "MapButton", "StaffButton", "SkinButton"})
            if (engine::GameObject* go = engine::GameObject::Find(name)) found.push_back(go);
        return found;
    }
};

// Each screen is opened as its button or zone opens it; in the picture, wherever a HUD button lies
// under the screen's box, the screen's pixels show, not the button's.
TEST_F(Screens, EveryScreenIsDrawnAboveEveryHudButtonAndTheMoveHintStandsAside) {
    Boot boot(folder);
    Enter(boot);
    auto* menu = engine::FindObjectOfType<MenuManager>();
    auto* onBoarding = engine::FindObjectOfType<Game::Scripts::OnBoarding>();
    ASSERT_NE(onBoarding, nullptr);
    onBoarding->onTutorialFinished().Raise();  // brings the staff button
    boot.Run(2);
    const auto buttons = HudButtons();
    ASSERT_EQ(buttons.size(), 5u);
    EXPECT_TRUE(HintShown());

    auto* staff = engine::FindObjectOfType<Game::Scripts::CharacterUpgradeCanvas>();
    auto* costume = engine::FindObjectOfType<Game::Scripts::ModelSelectController>();
    auto* map = engine::FindObjectOfType<Game::Scripts::MapController>();
    Game::Scripts::IAPShop* shop = menu->iapShop();
    ASSERT_TRUE(staff && costume && map && shop);
    struct Case {
        const char* name;
        std::function<void()> open, close;
        std::function<engine::RectTransform*()> box;
        std::function<bool()> isOpen;
    };
    auto click = [](const char* name) {
        return [name] { engine::GameObject::Find(name)->GetComponent<engine::Button>()->onClick.Raise(); };
    };
    auto showing = [](ZorvStudio::Popup* popup) { return popup->state == ZorvStudio::Popup::State::Showing; };
    const Case cases[] = {
        {"staff", [staff] { staff->upgradeZones[0]->onZoneWaitComplete.Raise(); },
         [staff] { staff->upgradeZones[0]->onZoneExit.Raise(); }, [staff] { return staff->popup->popupContent.Get(); },
         [staff, showing] { return showing(staff->popup.Get()); }},
        {"costume", click("SkinButton"), [costume] { costume->closeButton->onClick.Raise(); },
         [costume] { return costume->popup->popupContent.Get(); }, [costume] { return costume->isShowing(); }},
        {"shop", click("ShopButton"), [shop] { shop->Close(); }, [shop] { return RectOf(shop->panel.Get()); },
         [shop] { return shop->IsShopOpen(); }},
        {"settings", click("SettingsButton"), click("SettingsClose"),
         [menu] { return menu->settingsPanel->popup->popupContent.Get(); },
         [menu, showing] { return showing(menu->settingsPanel->popup.Get()); }},
        {"map", click("MapButton"), [map] { map->exitButton->onClick.Raise(); },
         [map] { return RectOf(map->panel.Get()); }, [map] { return map->panel->activeInHierarchy(); }},
    };
    // The shop opens only with offers to sell.
    ZorvStudio::RemoteConfigs::RemoteConfigData::Configs().shopOffers.Set(
        std::string(Game::Content::Ui::kMoneyPackOffer),
        engine::Json::parse(R"({"cost":20,"cost_type":1,"value":12300,"value_type":0,"offer_level":1})")
            .get<ZorvStudio::RemoteConfigs::OfferRemoteItem>());
    engine::FrameRenderer renderer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.open();
        boot.Run(150);  // fades, blinks, scale-ins and the map's curtain are over
        ASSERT_TRUE(c.isOpen());
        EXPECT_FALSE(HintShown());
        const engine::Picture picture = renderer.Render(kWidth, kHeight);
        const PictureBox screen = BoxOf(*c.box(), picture);
        int covered = 0;
        for (engine::GameObject* button : buttons) {
            if (!button->activeInHierarchy()) continue;
            const PictureBox b = BoxOf(*RectOf(button), picture);
            const PictureBox overlap{std::max(b.left, screen.left), std::max(b.top, screen.top),
                                     std::min(b.right, screen.right), std::min(b.bottom, screen.bottom)};
            if (overlap.left >= overlap.right || overlap.top >= overlap.bottom) continue;
            ++covered;
            const engine::Rgba8 colour = engine::Picture::ToRgba8(button->GetComponent<engine::Image>()->color());
            const int area = (overlap.right - overlap.left) * (overlap.bottom - overlap.top);
            EXPECT_LT(CountIn(picture, overlap, [colour](engine::Rgba8 p) { return p == colour; }), area / 10)
                << button->name() << " is drawn over the screen";
        }
        // The HUD's side buttons stand in the top band, clear of these screens' boxes.
        if (std::string(c.name) != "settings" && std::string(c.name) != "costume" && std::string(c.name) != "staff") {
            EXPECT_GT(covered, 0) << "no button lies under this screen";
        }
        c.close();
        boot.Run(150);
        EXPECT_FALSE(c.isOpen());
    }
    // Nothing logged an error: the stick lock of the popups included.
    for (const engine::LogEntry& e : boot.log.entries())
        if (e.level == engine::LogLevel::Error) ADD_FAILURE() << "logged: " << e.message;
}

// Each HUD button a player can see takes a tap at its centre: no other widget lies over it. Buttons
// placed by different screens once sat on one spot, and only the one drawn last could be tapped.
TEST_F(Screens, EveryVisibleHudButtonIsTheFirstHitAtItsCentre) {
    Boot boot(folder);
    Enter(boot);
    auto* onBoarding = engine::FindObjectOfType<Game::Scripts::OnBoarding>();
    ASSERT_NE(onBoarding, nullptr);
    onBoarding->onTutorialFinished().Raise();  // brings the buttons the tutorial holds back
    boot.Run(120);
    engine::EventSystem* events = engine::EventSystem::current();
    ASSERT_NE(events, nullptr);
    int checked = 0;
    std::vector<engine::RaycastResult> hits;
    for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
        engine::Canvas* canvas = engine::Canvas::Containing(*button->transform());
        if (!canvas || canvas->rootCanvas()->renderMode() != engine::RenderMode::ScreenSpaceOverlay) continue;
        if (!button->IsInteractable() || !canvas->shown()) continue;
        engine::Vector2 corners[4];
        ASSERT_TRUE(engine::RectTransformUtility::ScreenCorners(*RectOf(button->gameObject()), corners));
        const engine::Vector2 centre = (corners[0] + corners[2]) * 0.5f;
        if (centre.x < 0 || centre.y < 0 || centre.x > static_cast<float>(engine::Screen::width()) ||
            centre.y > static_cast<float>(engine::Screen::height()))
            continue;  // slid off screen
        engine::PointerEventData data;
        data.position = centre;
        hits.clear();
        events->RaycastAll(data, hits);
        if (hits.empty()) continue;  // a button without a hit target of its own is not a tap target
        bool own = false;
        for (engine::Transform* t = hits.front().gameObject->transform(); t && !own; t = t->parent())
            own = t == button->transform();
        EXPECT_TRUE(own) << button->gameObject()->name() << " is covered by " << hits.front().gameObject->name();
        ++checked;
    }
    EXPECT_GE(checked, 5);
}

// The hint goes for good once the chef moved: by a finger on the stick, or by the keys the window
// turns into the stick's touches.
TEST_F(Screens, TheMoveHintGoesOnceTheChefMovedByTouchOrByKeys) {
    for (const bool keys : {false, true}) {
        SCOPED_TRACE(keys ? "keys" : "touch");
        engine::testing::TempFolder fresh;
        Boot boot(fresh);
        ASSERT_TRUE(boot.RunUntilInLevel(600));
        boot.Run(200);  // the first step's camera show gives the stick back
        ASSERT_TRUE(HintShown());
        engine::InputDevice& device = boot.engine->GetSubsystem<engine::InputSystem>().device();
        engine::InputTranslator window(kWidth, kHeight);
        auto key = [&window](Uint32 type) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = SDLK_w;
            window.Handle(e);
        };
        if (keys) {
            key(SDL_KEYDOWN);
        } else {
            device.TouchDown(1, {300.0f, 300.0f});
        }
        for (int i = 0; i < 20; ++i) {
            if (keys) window.Update();
            if (!keys && i == 1) device.TouchMove(1, {300.0f, 480.0f});
            boot.Step();
        }
        if (keys) {
            key(SDL_KEYUP);
            window.Update();
        } else {
            device.TouchUp(1, {300.0f, 480.0f});
        }
        boot.Run(30);
        EXPECT_FALSE(HintShown());
    }
}

// The costume cards each show their costume's name and picture, the first (the white chef) too.
TEST_F(Screens, EveryCostumeCardShowsItsPictureAndName) {
    Boot boot(folder);
    Enter(boot);
    auto* costume = engine::FindObjectOfType<Game::Scripts::ModelSelectController>();
    ASSERT_NE(costume, nullptr);
    costume->modelPopupButton->onClick.Raise();
    boot.Run(60);
    ASSERT_TRUE(costume->isShowing());
    engine::FrameRenderer renderer;
    const engine::Picture picture = renderer.Render(kWidth, kHeight);
    ASSERT_FALSE(costume->modelChangeItems.empty());
    // Every card's picture stands out from its card (a locked one is dimmed, so not by exact colour).
    for (const auto& item : costume->modelChangeItems) {
        const std::string name(Game::Scripts::ModelTypeName(item->modelType));
        SCOPED_TRACE(name);
        engine::GameObject* card = item->button->gameObject();
        engine::GameObject* body = card->transform()->Find(name + "PictureBody")->gameObject();
        const PictureBox picturedBody = BoxOf(*RectOf(body), picture);
        const int area = (picturedBody.right - picturedBody.left) * (picturedBody.bottom - picturedBody.top);
        const engine::Rgba8 around = picture.At(picturedBody.left - 4, picturedBody.bottom + 4);
        EXPECT_GT(CountIn(picture, picturedBody, [around](engine::Rgba8 p) { return p != around; }), area * 2 / 3);
    }
    // The first card, the chef every launch may wear, shows its white picture and its name.
    const auto& first = costume->modelChangeItems.front();
    ASSERT_EQ(first->modelType, Game::Scripts::ModelType::Chef);
    engine::Transform* card = first->button->transform();
    engine::GameObject* body = card->Find("ChefPictureBody")->gameObject();
    const engine::Rgba8 white = engine::Picture::ToRgba8(body->GetComponent<engine::Image>()->color());
    const PictureBox picturedBody = BoxOf(*RectOf(body), picture);
    const int area = (picturedBody.right - picturedBody.left) * (picturedBody.bottom - picturedBody.top);
    EXPECT_GT(CountIn(picture, picturedBody, [white](engine::Rgba8 p) { return p == white; }), area / 2);
    engine::GameObject* label = card->Find("ChefName")->gameObject();
    ASSERT_TRUE(label->activeInHierarchy());
    EXPECT_GT(Bright(picture, BoxOf(*RectOf(label), picture)), 10) << "no name";
    const PictureBox whole = BoxOf(*RectOf(first->button->gameObject()), picture);
    EXPECT_LT(Bright(picture, whole), (whole.right - whole.left) * (whole.bottom - whole.top) / 2)
        << "a blank white card";
}

// Settings read "Version " and the app's version with the bundle version in parentheses.
TEST_F(Screens, TheSettingsShowTheVersionWithItsBundleVersion) {
    auto utils = std::make_shared<engine::FakeAndroidObject>();
    utils->Returns("getBundleVersion", std::string("57"));
    std::weak_ptr<engine::FakeAndroidObject> self = utils;
    utils->OnCall("create", [self](const engine::BridgeArgs&) {
        return engine::BridgeValue{std::static_pointer_cast<engine::AndroidObject>(self.lock())};
    });
    Boot boot(folder, [utils] {
        engine::PlatformSystem::Current().bridge().RegisterClass("com.zorvstudio.sdk.ApplicationUtils", utils);
    });
    Enter(boot);
    auto* menu = engine::FindObjectOfType<MenuManager>();
    menu->gamePanel()->settingsButton->GetComponent<engine::Button>()->onClick.Raise();
    boot.Run(2);
    EXPECT_EQ(menu->settingsPanel->versionText->text(), "Version 1.2.3(57)");
}

// The level bar moves with the buildings the chef buys: each counts its catalogue points.
TEST_F(Screens, TheLevelBarCountsEachBuildingsPoints) {
    Boot boot(folder);
    Enter(boot);
    auto* points = engine::FindObjectOfType<Game::Scripts::BuildingManager>();
    ASSERT_NE(points, nullptr);
    std::map<std::string, int> byId;
    for (const auto& building : points->buildings)
        if (building && building->buildingItem) byId[building->buildingItem->id] = building->buildingItem->levelPoint;
    EXPECT_EQ(byId["dough_table"], 10);
    EXPECT_EQ(byId["sauce_worker_1"], 15);
    EXPECT_EQ(byId["machine_worker_zone"], 20);
    // The hall's own machine and checkout (5 each), the second sauce chef (15), the café's two
    // tables and drink stand (10 each), the yard's drink machine and courier dock (15 each) of the
    // 160 points, with the mini game's seven levels (1 each), plus a fifth.
    EXPECT_EQ(points->totalPoint(), 200);
    EXPECT_EQ(points->currentPoint(), 10);
    auto* dough = engine::GameObject::Find("DoughTable")->GetComponent<Game::Scripts::Building>();
    dough->UnlockBuilding(true);
    boot.Run(120);
    ASSERT_TRUE(dough->IsUnlocked());
    EXPECT_EQ(points->currentPoint(), 20);
}

}  // namespace
