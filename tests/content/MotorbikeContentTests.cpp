// The motorbike mini game in the first level, played by input alone from a fresh save: the chef
// walks to the mini producer, pays by an advertisement on its popup, watches the ten pizzas drop,
// rides in and taps out again; a second launch offers the first level unfed. Then the whole ride of
// scene level 1, held through by a world touch, to the claim.
#include <map>

#include "content/FirstLevel.h"
#include "content/data/LevelLayout.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/view/FrameRenderer.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/shell/progress/BuildingManager.h"
#include "game/state/managers/LayerManager.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "minigames/motorbike/AIVehicleController.h"
#include "minigames/motorbike/MotorBarrier.h"
#include "minigames/motorbike/MotorClaimPanel.h"
#include "minigames/motorbike/MotorMiniGameManager.h"
#include "minigames/motorbike/PlayerVehicleController.h"
#include "minigames/motorbike/VehicleStorage.h"
#include "minigames/motorbike/WayController.h"
#include "tests/content/BotSupport.h"
#include "tests/content/MotorRideTally.h"
#include "tests/content/PictureSupport.h"

using namespace content_testing;
using Game::Scripts::MotorMiniGameManager;
using Game::Scripts::PizzaProducerPopup;

namespace {

constexpr int kWidth = 540, kHeight = 960;  // half the screen

// Fixture for rides on a booted game. Each test makes its own Boot on the fixture's folder, so two
// boots in one test share nothing but what the first one saved there and what the server is told
// to answer. The helpers look things up in whichever game is running at the time.
class MotorbikeContent : public BootedGame {
protected:
    engine::FrameRenderer renderer;

    // Runs before the test body makes its first Boot, so the install files are already in the
    // folder when the game starts.
    MotorbikeContent() {
        // The mediation stand-in fills and answers on its own, earned, half a second after the show.
        WriteAnsweringInstall(folder, server);
    }

    // Searches the scene on each call. A pointer from it belongs to the game booted at that
    // moment, so the tests ask again after a second Boot.
    static MotorMiniGameManager* Mode() { return engine::FindObjectOfType<MotorMiniGameManager>(); }
    // The state alone is not enough: the content must also have grown to nearly full scale, so
    // that boxes measured and taps aimed afterwards meet the button where it comes to rest.
    static bool PopupShown(const PizzaProducerPopup& popup) {
        return popup.state == ZorvStudio::Popup::State::Showing && popup.popupContent &&
               popup.popupContent->localScale().x > 0.99f;
    }
    // Counts the design events in the running platform's journal whose name ends with the tail,
    // whatever stands before it. The size check comes first because a name shorter than the tail
    // would make the start position wrap round and compare would throw.
    static int Events(const std::string& tail) {
        int n = 0;
        for (const auto& e : engine::PlatformSystem::Current().analytics().journal().entries())
            if (e.service == "design" && e.name.size() >= tail.size() &&
                e.name.compare(e.name.size() - tail.size(), tail.size(), tail) == 0)
                ++n;
        return n;
    }
    // Gives null when the scene has no brain, so a comparison with the expected camera fails
    // instead of crashing.
    static const engine::VirtualCamera* LiveCamera() {
        auto* brain = engine::FindObjectOfType<engine::CameraBrain>();
        return brain ? brain->ActiveVirtualCamera() : nullptr;
    }
    // Text drawn in the label: showing another text changes pixels inside it.
    void ExpectDrawnText(engine::TextMeshProUGUI& label, const engine::Picture& shown) {
        const std::string text = label.text();
        // One more digit guarantees a different text. No frame of the game runs between the two
        // pictures, so the pixels that change inside the label can be put down to its text.
        label.SetText(text + "8");
        const engine::Picture other = renderer.Render(kWidth, kHeight);
        // The text goes back before the box is measured, so the box belongs to what the first
        // picture shows and the label is left as it was found.
        label.SetText(text);
        const PictureBox box = BoxOf(label, shown);
        int inside = 0;
        // The box is cut to the picture, since At must not be asked for pixels outside it. A label
        // wholly off the screen leaves nothing to count and fails the check below.
        for (int y = std::max(0, box.top); y < std::min(kHeight, box.bottom); ++y)
            for (int x = std::max(0, box.left); x < std::min(kWidth, box.right); ++x)
                inside += shown.At(x, y) == other.At(x, y) ? 0 : 1;
        EXPECT_GT(inside, 10) << "\"" << text << "\" is not drawn";
    }
};

TEST_F(MotorbikeContent, TheChefPaysForThePizzasRidesInAndTapsOut) {
    {
        // This boot lives in its own block, so it is gone before the second one opens the same
        // folder.
        Boot boot(folder);
        Enter(boot);
        MotorMiniGameManager* mode = Mode();
        ASSERT_NE(mode, nullptr);
        // The index counts from 1, so a fresh save stands at the first ride level.
        EXPECT_EQ(mode->currentIndex(), 1);
        EXPECT_EQ(mode->requestText->text(), "10");
        EXPECT_EQ(mode->GetTotalPoint(), 7);
        auto* points = engine::FindObjectOfType<Game::Scripts::BuildingManager>();
        ASSERT_NE(points, nullptr);
        // Whole-number arithmetic: 167 * 6 = 1002, and 1002 / 5 = 200 with the remainder dropped.
        // Multiplying first matters, as 6 / 5 alone would be 1.
        EXPECT_EQ(points->totalPoint(), (160 + 7) * 6 / 5);  // the buildings' points with the yard's
        // The ride zone stays off until the pizzas are paid for; the same check is turned round
        // after the advertisement.
        EXPECT_FALSE(mode->snapZone->gameObject()->activeInHierarchy());

        Bot bot(*boot.engine, &boot.log);
        // By the storage, the count of missing pizzas hangs over it.
        engine::Transform* storage = mode->storage->transform();
        ASSERT_TRUE(bot.WalkTo(
            "MotorInputStorage",
            [&] {
                // Only the distance over the ground counts, so a difference in height between the
                // storage and the chef cannot keep him from arriving.
                engine::Vector3 to = storage->position() - Bot::Find("Player")->position();
                to.y = 0.0f;
                return to.magnitude() < 0.6f;
            },
            30.0f));
        // A condition that never holds makes this a plain half second of frames; the result is
        // false by design and is not checked.
        bot.Wait([] { return false; }, 0.5f);
        ExpectDrawnText(*mode->requestText, renderer.Render(kWidth, kHeight));

        PizzaProducerPopup* popup = mode->popup.Get();
        ASSERT_TRUE(bot.WalkTo(
            "MiniProducerZone", [&] { return PopupShown(*popup); }, 30.0f));
        // The open popup: its advertisement button carries its text.
        {
            // One picture serves all three checks, because no frame runs between them and the
            // first text check puts its label back before the second begins.
            const engine::Picture picture = renderer.Render(kWidth, kHeight);
            engine::Button* ad = popup->rewardButton.Get();
            EXPECT_GT(Bright(picture, BoxOf(*ad, picture)), 20) << "the advertisement button shows no text";
            ExpectDrawnText(*ad->gameObject()->GetComponentInChildren<engine::TextMeshProUGUI>(), picture);
            ExpectDrawnText(*popup->timerText, picture);
        }
        // The tap is given the bot's step, so the game keeps running frames while the finger goes
        // down and up.
        ASSERT_TRUE(TapRect(boot.engine->GetSubsystem<engine::InputSystem>().device(),
                            *static_cast<engine::RectTransform*>(popup->rewardButton->transform()),
                            [&] { bot.Step(); }));
        // Being ready and the count reaching 0 are awaited together, so the checks below see the
        // yard after the last of the ten pizzas is counted.
        EXPECT_TRUE(bot.Wait([&] { return mode->isReady() && mode->requestText->text() == "0"; }, 6.0f));
        EXPECT_TRUE(mode->snapZone->gameObject()->activeInHierarchy());
        EXPECT_EQ(popup->state, ZorvStudio::Popup::State::Hidden);
        EXPECT_EQ(Events(":moto_minigame_1:offer:rewarded:no_level"), 1) << "the ready event names the advertisement";

        // Being in the ride is not enough: changeBlock must have dropped too, so the close button
        // is not tapped in the middle of the change. The way out waits for the same flag.
        ASSERT_TRUE(bot.WalkTo(
            "MotorRideZone", [&] { return mode->IsInGame() && !mode->changeBlock; }, 20.0f));
        auto* hud = engine::GameObject::Find("HudCanvas")->GetComponent<engine::Canvas>();
        EXPECT_FALSE(hud->enabled());
        auto* brain = engine::FindObjectOfType<Game::Scripts::PlayerBrain>();
        EXPECT_TRUE(brain->isMovementDisabled());
        EXPECT_TRUE(brain->isInMiniGame());
        bot.Wait([] { return false; }, 0.2f);
        EXPECT_EQ(LiveCamera(), mode->rideCamera.Get());

        ASSERT_TRUE(TapRect(boot.engine->GetSubsystem<engine::InputSystem>().device(),
                            *static_cast<engine::RectTransform*>(mode->closeButton->transform()), [&] { bot.Step(); }));
        EXPECT_TRUE(bot.Wait([&] { return !mode->IsInGame() && !mode->changeBlock; }, 2.0f));
        // Tapping out is reported as a fail, yet it costs nothing: no ride is counted, the level
        // stays at 1 and the yard stays ready, so the chef could ride in again.
        EXPECT_EQ(Events(":moto_minigame_1:offer:other:fail"), 1);
        EXPECT_TRUE(hud->enabled());
        EXPECT_FALSE(brain->isMovementDisabled());
        EXPECT_EQ(Game::Scripts::Managers::PersistManager::Instance()->motorMiniGamePlayedCount(), 0);
        EXPECT_EQ(mode->currentIndex(), 1);
        EXPECT_TRUE(mode->isReady());
        EXPECT_EQ(bot.fault(), "");
    }
    server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot second(folder);
    Enter(second);
    MotorMiniGameManager* mode = Mode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->currentIndex(), 1);
    // The first launch ended with the yard ready, so this shows that the delivered pizzas are not
    // carried over: the level asks for all ten again.
    EXPECT_FALSE(mode->isReady());
    EXPECT_EQ(mode->requestText->text(), "10");
}

TEST_F(MotorbikeContent, AHeldTouchRidesLevelOneToTheClaim) {
    {
        Boot boot(folder);
        Enter(boot);
        MotorMiniGameManager* mode = Mode();
        ASSERT_NE(mode, nullptr);
        engine::InputDevice& device = boot.engine->GetSubsystem<engine::InputSystem>().device();
        Bot bot(*boot.engine, &boot.log);
        PizzaProducerPopup* popup = mode->popup.Get();
        ASSERT_TRUE(bot.WalkTo(
            "MiniProducerZone", [&] { return PopupShown(*popup); }, 30.0f));
        ASSERT_TRUE(TapRect(device, *static_cast<engine::RectTransform*>(popup->rewardButton->transform()),
                            [&] { bot.Step(); }));
        ASSERT_TRUE(bot.Wait([&] { return mode->isReady(); }, 6.0f));
        ASSERT_TRUE(bot.WalkTo(
            "MotorRideZone", [&] { return mode->IsInGame() && !mode->changeBlock; }, 20.0f));

        Game::Scripts::PlayerVehicleController* bike = mode->playerVehicleController.Get();
        Game::Scripts::VehicleStorage* load = bike->vehicleStorage.Get();
        // Asserted rather than expected, because the next lines read through this pointer.
        ASSERT_NE(bike->currentRagdoll(), nullptr);
        EXPECT_EQ(bike->currentRagdoll()->gameObject()->name(), "MotorRiderAlien");
        EXPECT_TRUE(bike->currentRagdoll()->modelTransform->gameObject()->activeInHierarchy());
        const auto ridden = mode->currentLevelData;  // the claim opens once the next level is chosen
        EXPECT_EQ(load->pizzaCount(), ridden.gamePizzaAmount);
        // Made before another frame runs, since it takes the current load as the start load. It is
        // declared after boot and so destroyed before it, taking its handlers off while the game
        // still stands.
        RideTally tally(*mode);

        // The run-up ends at the tutorial point; from there a finger held in the world rides on,
        // through whatever the road holds.
        ASSERT_TRUE(bot.Wait(
            [&] {
                // Watching inside the condition keeps contacts in order with crashes. With 10
                // loaded and 2 picked up, a crash throws 12 and leaves 0; if the pickups were seen
                // only after it, the tally would throw 10 and wrongly keep 2.
                tally.Watch();
                return !bike->hasTutorial;
            },
            5.0f));
        const engine::Vector2 world(engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f);
        // The finger stays down through the whole wait below. The later TouchUp must use the same
        // finger number to end this touch.
        device.TouchDown(3, world);
        ASSERT_TRUE(bot.Wait(
            [&] {
                tally.Watch();
                return bike->isEndReached();
            },
            60.0f));
        // These make sure the road really gave something, so the comparisons that follow are not
        // met by a ride without contacts. Customers met include those who got no pizza.
        EXPECT_GT(tally.pickedPizzas + tally.pickedMoney, 0);
        EXPECT_GT(tally.diamonds, 0);
        EXPECT_GT(tally.customersMet(), 0);
        // For example, 10 loaded, 3 picked up, none thrown and 1 served leave 12 pizzas, and the
        // customer's note makes the money 1.
        EXPECT_EQ(load->pizzaCount(), tally.pizzas());
        EXPECT_EQ(load->moneyCount(), tally.money());
        EXPECT_EQ(load->diamondCount(), tally.diamonds);
        device.TouchUp(3, world);
        const int pizzas = tally.pizzas(), notes = tally.money();

        Game::Scripts::MotorClaimPanel* claim = mode->claimPanel.Get();
        ASSERT_TRUE(bot.Wait(
            [&] { return claim->popup->state == ZorvStudio::Popup::State::Showing && claim->isClaimable(); }, 5.0f));
        bot.Wait([] { return false; }, 0.6f);  // the popup's opening
        // The wallet is read before the tap, so the claim is checked as a gain on whatever was
        // already there.
        const int money = ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney();
        const int diamonds = ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalDiamond();
        EXPECT_EQ(claim->moneyAmount(), pizzas * ridden.pizzaMultiplier + notes * ridden.moneyMultiplier);
        // The line above takes the factors from the level's data; this one holds the payout to 10
        // a pizza and 20 a note. With 12 pizzas and 1 note both give 140.
        EXPECT_EQ(claim->moneyAmount(), pizzas * 10 + notes * 20);
        EXPECT_EQ(claim->diamondAmount(), tally.diamonds * ridden.diamondMultiplier);
        ASSERT_TRUE(TapRect(device, *static_cast<engine::RectTransform*>(claim->claimButton->transform()),
                            [&] { bot.Step(); }));
        bot.Wait([] { return false; }, 2.0f);
        EXPECT_EQ(ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney(), money + claim->moneyAmount());
        EXPECT_EQ(ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalDiamond(), diamonds + claim->diamondAmount());
        EXPECT_FALSE(mode->IsInGame());
        EXPECT_EQ(Events(":moto_minigame_1:offer:other:complete"), 1);
        // A second tap where the button was credits nothing more.
        TapRect(device, *static_cast<engine::RectTransform*>(claim->claimButton->transform()), [&] { bot.Step(); });
        bot.Wait([] { return false; }, 1.0f);
        EXPECT_EQ(ZorvStudio::ArcadeIdleSystem::IdleInventory::TotalMoney(), money + claim->moneyAmount());
        EXPECT_EQ(Game::Scripts::Managers::PersistManager::Instance()->motorMiniGamePlayedCount(), 1);
        EXPECT_EQ(bot.fault(), "");
    }
    server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot second(folder);
    Enter(second);
    EXPECT_EQ(Game::Scripts::Managers::PersistManager::Instance()->motorMiniGamePlayedCount(), 1);
    ASSERT_NE(Mode(), nullptr);
    // The level moves on only through a finished ride: after tapping out, the other test still
    // finds 1 on its second launch.
    EXPECT_EQ(Mode()->currentIndex(), 2);
}

// The seven scene levels stand as the level file lays them out, each a whole ride.
TEST_F(MotorbikeContent, TheSevenRideLevelsAreBuiltFromTheLevelFile) {
    Boot boot(folder);
    Enter(boot);
    MotorMiniGameManager* mode = Mode();
    ASSERT_NE(mode, nullptr);
    // The level file is read again here, apart from the game, so the built scene is held against
    // its source and not against itself.
    auto layout = Game::Content::LevelLayout::Load(Game::Content::ContentDataFolder() + "/levels/Level1.json");
    ASSERT_TRUE(layout);
    const Game::Content::Placement* placement = layout->Find("MotorMiniGame");
    ASSERT_NE(placement, nullptr);
    // Both sizes are asserted because the loop below indexes both lists up to 7.
    ASSERT_EQ(placement->rideLevels.size(), 7u);
    ASSERT_EQ(mode->motorLevels.size(), 7u);
    const int itemLayer = Game::Scripts::Managers::LayerManager::Instance()->GetMotorLevelItemIndex();
    int points = 0;
    for (size_t i = 0; i < 7; ++i) {
        SCOPED_TRACE("scene level " + std::to_string(i + 1));
        const Game::Content::RideLevel& data = placement->rideLevels[i];
        Game::Scripts::MotorLevel* level = mode->motorLevels[i].Get();
        EXPECT_EQ(level->levelIndex, data.levelIndex);
        // The levels must also stand in order, numbered from 1, so the file and the scene cannot
        // agree on a shuffled list.
        EXPECT_EQ(level->levelIndex, static_cast<int>(i + 1));
        EXPECT_EQ(level->pointAmount, data.pointAmount);
        points += data.pointAmount;
        ASSERT_NE(level->roadSpline.Get(), nullptr);
        EXPECT_NEAR(level->startSpline->distance(), data.tutorial, 1e-3f);
        EXPECT_NEAR(level->endSpline->distance(), data.end, 1e-3f);
        EXPECT_GT(level->endSpline->distance(), level->startSpline->distance());

        // A kind gets an entry only once one is met, so the two maps are equal only if they hold
        // the same kinds with the same counts.
        std::map<Game::Scripts::MotorCollectableType, int> pickups, laid;
        // Any kind other than Pizza or Money is counted as a diamond.
        for (const auto& pickup : data.pickups)
            ++laid[pickup.kind == "Pizza"   ? Game::Scripts::MotorCollectableType::Pizza
                   : pickup.kind == "Money" ? Game::Scripts::MotorCollectableType::Money
                                            : Game::Scripts::MotorCollectableType::Diamond];
        int customers = 0, barriers = 0, cars = 0, items = 0;
        for (auto* item : level->gameObject()->GetComponentsInChildren<Game::Scripts::MotorLevelItem>(true)) {
            ++items;
            EXPECT_EQ(item->gameObject()->layer(), itemLayer) << item->gameObject()->name();
            if (auto* pickup = dynamic_cast<Game::Scripts::MotorCollectable*>(item))
                ++pickups[pickup->motorCollectableType];
            customers += dynamic_cast<Game::Scripts::MotorCustomer*>(item) ? 1 : 0;
            barriers += dynamic_cast<Game::Scripts::MotorBarrier*>(item) ? 1 : 0;
            if (auto* car = dynamic_cast<Game::Scripts::AIVehicleController*>(item)) {
                ++cars;
                EXPECT_NE(car->wayController(), nullptr);
            }
        }
        EXPECT_EQ(pickups, laid);
        EXPECT_EQ(customers, static_cast<int>(data.customers.size()));
        // Two empty lists would also be equal, so each level must have at least one customer, and
        // likewise one barrier.
        EXPECT_GT(customers, 0);
        EXPECT_EQ(barriers, static_cast<int>(data.barriers.size()));
        EXPECT_GT(barriers, 0);
        ASSERT_NE(level->otherSplinesFolders.Get(), nullptr);
        const auto ways =
            level->otherSplinesFolders->gameObject()->GetComponentsInChildren<Game::Scripts::WayController>(true);
        // Asserted because the loop pairs the ways with the file's traffic by position; this also
        // needs the ways to be found in the file's order.
        ASSERT_EQ(ways.size(), data.traffic.size());
        int laidCars = 0;
        for (size_t k = 0; k < ways.size(); ++k) {
            EXPECT_EQ(ways[k]->aiVehicleControllers.size(), data.traffic[k].vehicles.size());
            laidCars += static_cast<int>(data.traffic[k].vehicles.size());
        }
        // Cars are counted twice over: as items of the level above, and here as the sum of the
        // vehicles laid on each way.
        EXPECT_EQ(cars, laidCars);
        // Something must be left over besides these three sorts: 3 cars, 2 customers and 4
        // barriers would need at least 10 items.
        EXPECT_GT(items, cars + customers + barriers);
    }
    // The total covers all seven levels, not just the current one; the first test expects it to be
    // 7.
    EXPECT_EQ(mode->GetTotalPoint(), points);
    // Nothing of the ride is missing a link.
    for (const engine::LogEntry& entry : boot.log.entries()) {
        // Only entries above plain information matter. A warning or error fails the test if its
        // message contains one of these parts anywhere, in exactly this spelling.
        if (entry.level == engine::LogLevel::Info) continue;
        for (const char* part : {"Motor", "Vehicle", "Ragdoll", "Spline", "Barrier", "Way", "StackNode"})
            EXPECT_EQ(entry.message.find(part), std::string::npos) << entry.message;
    }
}

}  // namespace
