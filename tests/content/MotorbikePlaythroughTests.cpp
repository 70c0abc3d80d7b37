// The first level's motorbike ride played whole, headless, from a fresh save and by input alone:
// the chef pays the mini producer by an advertisement, rides in, and a scripted world touch takes
// the bike through pickups, a customer and a traffic hit to the end point and the claim. The test
// keeps its own tally of the ride and checks the reckoning to the unit.
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/splines/Spline.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/view/FrameRenderer.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/shell/progress/BuildingManager.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "minigames/motorbike/AIVehicleController.h"
#include "minigames/motorbike/MotorBarrier.h"
#include "minigames/motorbike/MotorClaimPanel.h"
#include "minigames/motorbike/WayController.h"
#include "tests/content/BotSupport.h"
#include "tests/content/MotorRideTally.h"
#include "tests/content/PictureSupport.h"

using namespace content_testing;
using Game::Scripts::MotorMiniGameManager;
using Game::Scripts::PizzaProducerPopup;
using Game::Scripts::PlayerVehicleController;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

constexpr int kWidth = 540, kHeight = 960;
constexpr int kSeed = 2024;

struct RideOutcome {
    long endFrame = -1;  // frames from the ride's opening to the end point
    int pizzas = -1, money = -1, diamonds = -1;
};

class MotorbikePlaythrough : public BootedGame {
protected:
    engine::FrameRenderer renderer;

    MotorbikePlaythrough() {
        // The mediation stand-in fills and answers on its own, earned, half a second after the show.
        WriteAnsweringInstall(folder, server);
    }

    static MotorMiniGameManager* Mode() { return engine::FindObjectOfType<MotorMiniGameManager>(); }
    static engine::InputDevice& Device(Boot& boot) { return boot.engine->GetSubsystem<engine::InputSystem>().device(); }
    static engine::Vector2 World() { return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f}; }

    // Pays the level's pizzas by the popup's advertisement and walks into the ride zone.
    static void PayAndRideIn(Boot& boot, Bot& bot, MotorMiniGameManager& mode) {
        PizzaProducerPopup* popup = mode.popup.Get();
        ASSERT_TRUE(bot.WalkTo(
            "MiniProducerZone",
            [&] {
                return popup->state == ZorvStudio::Popup::State::Showing && popup->popupContent->localScale().x > 0.99f;
            },
            30.0f));
        ASSERT_TRUE(TapRect(Device(boot), *static_cast<engine::RectTransform*>(popup->rewardButton->transform()),
                            [&] { bot.Step(); }));
        ASSERT_TRUE(bot.Wait([&] { return mode.isReady(); }, 6.0f)) << "the pizzas did not drop";
        ASSERT_TRUE(bot.WalkTo(
            "MotorRideZone", [&] { return mode.IsInGame() && !mode.changeBlock; }, 20.0f));
    }

    // The distance along the road nearest to the segment a-b (a point when a equals b).
    static float Along(const engine::Spline& road, engine::Vector3 a, engine::Vector3 b) {
        float best = -1.0f, nearest = 1e9f;
        const engine::Vector3 ab = b - a;
        for (float d = 0.0f; d <= road.length(); d += 0.05f) {
            const engine::Vector3 p = road.EvaluatePosition(road.DistanceToPercent(d));
            const float t = ab.sqrMagnitude() > 0.0f
                                ? std::clamp(engine::Vector3::Dot(p - a, ab) / ab.sqrMagnitude(), 0.0f, 1.0f)
                                : 0.0f;
            const float off = (a + ab * t - p).magnitude();
            if (off < nearest) nearest = off, best = d;
        }
        return best;
    }
    // Where the level's first side road crosses the bike's road.
    static float FirstCrossing(const Game::Scripts::MotorLevel& level) {
        const engine::Spline* road = level.roadSpline.Get();
        auto* way = level.otherSplinesFolders->gameObject()->GetComponentInChildren<Game::Scripts::WayController>();
        const engine::Spline* side = way ? way->gameObject()->GetComponent<engine::Spline>() : nullptr;
        if (!road || !side) return -1.0f;
        return Along(*road, side->GetPointPosition(0), side->GetPointPosition(side->pointCount() - 1));
    }

    // The rider's eye on the barriers: a finger held on the road is lifted before a boom that is
    // down or coming down, and pressed again once it is rising clear.
    struct BarrierWatch {
        struct Boom {
            const Game::Scripts::MotorBarrier* barrier;
            float at;
            float last = 0.0f;
        };
        std::vector<Boom> booms;
        explicit BarrierWatch(const Game::Scripts::MotorLevel& level) {
            for (auto* barrier : level.gameObject()->GetComponentsInChildren<Game::Scripts::MotorBarrier>(true))
                booms.push_back({barrier, Along(*level.roadSpline, barrier->startPosition, barrier->startPosition)});
        }
        // True when the way ahead of `distance` is clear to ride on.
        bool Clear(float distance) {
            bool clear = true;
            for (Boom& boom : booms) {
                const float height = boom.barrier->transform()->position().y - boom.barrier->startPosition.y;
                const bool rising = height >= 2.0f && height >= boom.last;
                boom.last = height;
                const float gap = boom.at - distance;
                if (gap > 0.0f && gap < 6.0f && !rising) clear = false;
            }
            return clear;
        }
    };

    // The ride by its script: held from the tutorial point, let go to stand on the first crossing
    // until the traffic hits, held again once the rider is back, to the end point. `during` runs
    // every frame with the frames since the ride opened.
    static RideOutcome Ride(Boot& boot, Bot& bot, MotorMiniGameManager& mode, RideTally& tally,
                            const std::function<void(long)>& during = {}) {
        RideOutcome out;
        PlayerVehicleController* bike = mode.playerVehicleController.Get();
        engine::SplineFollower* follower = bike->splineController.Get();
        const float crossing = FirstCrossing(*mode.currentLevel());
        EXPECT_GT(crossing, 10.0f);
        long frames = 0;
        auto step = [&] {
            bot.Step();
            ++frames;
            tally.Watch();
            if (during) during(frames);
        };
        auto until = [&](const std::function<bool()>& done, float seconds) {
            for (long last = frames + static_cast<long>(seconds * 60.0f); frames < last && !done();) step();
            return done();
        };
        engine::InputDevice& device = Device(boot);
        EXPECT_TRUE(until([&] { return !bike->hasTutorial; }, 5.0f));
        device.TouchDown(3, World());
        EXPECT_TRUE(until([&] { return follower->distance() >= crossing - 1.6f || tally.crashes > 0; }, 20.0f));
        device.TouchUp(3, World());
        EXPECT_TRUE(until([&] { return tally.crashes > 0; }, 15.0f)) << "no car came by";
        const long crashed = frames;
        EXPECT_EQ(bike->vehicleStatus, Game::Scripts::VehicleStatus::RecoveringFromCrash);
        // Set back at 1.5 s, back in control at 2.5 s.
        until([&] { return frames >= crashed + 88; }, 3.0f);
        EXPECT_EQ(tally.goneBack, 0);
        until([&] { return frames >= crashed + 92; }, 3.0f);
        EXPECT_EQ(tally.goneBack, 1);
        until([&] { return frames >= crashed + 148; }, 3.0f);
        EXPECT_EQ(tally.recoveries, 0);
        until([&] { return frames >= crashed + 152; }, 3.0f);
        EXPECT_EQ(tally.recoveries, 1);
        EXPECT_TRUE(bike->hasControl);
        BarrierWatch barriers(*mode.currentLevel());
        bool held = false;
        EXPECT_TRUE(until(
            [&] {
                const bool ride = barriers.Clear(follower->distance());
                if (ride != held) (ride ? device.TouchDown(3, World()) : device.TouchUp(3, World()));
                held = ride;
                return bike->isEndReached();
            },
            60.0f))
            << "the bike never reached the end";
        if (held) device.TouchUp(3, World());
        out.endFrame = frames;
        Game::Scripts::VehicleStorage* load = bike->vehicleStorage.Get();
        out.pizzas = load->pizzaCount();
        out.money = load->moneyCount();
        out.diamonds = load->diamondCount();
        return out;
    }

    static engine::Vector2 PicturePoint(const engine::Vector3& world) {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        const float sx = static_cast<float>(kWidth) / static_cast<float>(engine::Camera::screenWidth());
        const float sy = static_cast<float>(kHeight) / static_cast<float>(engine::Camera::screenHeight());
        return {s.x * sx, (static_cast<float>(engine::Camera::screenHeight()) - s.y) * sy};
    }
    // The pixels round a point that pass the test.
    static int Around(const engine::Picture& picture, engine::Vector2 at,
                      const std::function<bool(engine::Rgba8)>& test) {
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        return CountIn(
            picture, {std::max(x - 3, 0), std::max(y - 3, 0), std::min(x + 4, kWidth), std::min(y + 4, kHeight)}, test);
    }
};

TEST_F(MotorbikePlaythrough, TheFirstRideIsPlayedThroughAndReckonedToTheUnit) {
    int moneyAfter = 0, diamondsAfter = 0;
    {
        Boot boot(folder);
        Enter(boot);
        engine::Random::InitState(kSeed);
        MotorMiniGameManager* mode = Mode();
        ASSERT_NE(mode, nullptr);
        auto* progress = engine::FindObjectOfType<Game::Scripts::BuildingManager>();
        auto* brain = engine::FindObjectOfType<Game::Scripts::PlayerBrain>();
        const int pointsBefore = progress->currentPoint();
        Bot bot(*boot.engine, &boot.log);
        PayAndRideIn(boot, bot, *mode);
        ASSERT_TRUE(mode->IsInGame());

        // The ride opens alone on the screen.
        EXPECT_FALSE(engine::GameObject::Find("HudCanvas")->GetComponent<engine::Canvas>()->enabled());
        EXPECT_FALSE(Bot::StickLive());
        const auto ridden = mode->currentLevelData;
        PlayerVehicleController* bike = mode->playerVehicleController.Get();
        Game::Scripts::VehicleStorage* load = bike->vehicleStorage.Get();

        RideTally tally(*mode);
        bool pictured = false;
        const RideOutcome out = Ride(boot, bot, *mode, tally, [&](long) {
            // Mid-ride, riding with a load of seven or more: the bike and the pizzas on its chain.
            if (pictured || tally.crashes > 0 || bike->currentSpeed < 10.0f || load->pizzaCount() < 7) return;
            pictured = true;
            const engine::Picture picture = renderer.Render(kWidth, kHeight);
            const engine::Vector2 body = PicturePoint(bike->transform()->TransformPoint({0.0f, 0.65f, 0.0f}));
            EXPECT_GT(Around(picture, body, [](engine::Rgba8 p) { return p.r > 120 && p.g < 90 && p.b < 90; }), 10)
                << "no bike colour at " << body.x << ", " << body.y;
            engine::Transform* slot = load->slots[3].Get();
            const engine::Vector2 pizza = PicturePoint(slot->position());
            EXPECT_LT(pizza.y, body.y) << "the chain stands over the bike";
            EXPECT_GT(Around(picture, pizza,
                             [](engine::Rgba8 p) {
                                 return p.r > 110 && p.g > 0.35f * p.r && p.g < 0.65f * p.r && p.b < 0.5f * p.g;
                             }),
                      6)
                << "no pizza colour at " << pizza.x << ", " << pizza.y;
            // No counter of the level's screens over the ride.
            auto* counter = dynamic_cast<engine::RectTransform*>(engine::GameObject::Find("ShopMoney")->transform());
            EXPECT_FALSE(counter->gameObject()->activeInHierarchy() &&
                         counter->GetComponentInParent<engine::Canvas>()->enabled() &&
                         Bright(picture, BoxOf(*counter, picture)) > 0);
        });
        EXPECT_TRUE(pictured);
        EXPECT_GE(tally.crashes, 1);
        EXPECT_GT(tally.pickedPizzas, 0);
        EXPECT_GT(tally.pickedMoney, 0);
        EXPECT_GT(tally.served, 0) << "no customer served";
        EXPECT_GT(tally.thrownPizzas, 0);
        // The storage holds what the test saw happen.
        EXPECT_EQ(out.pizzas, tally.loaded + tally.pickedPizzas - tally.thrownPizzas - tally.served);
        EXPECT_EQ(out.money, tally.pickedMoney + tally.served - tally.thrownMoney);
        EXPECT_EQ(out.diamonds, tally.diamonds);

        // The claim opens 2.0 s after the end point; its button is tapped at 2.15 s.
        Game::Scripts::MotorClaimPanel* claim = mode->claimPanel.Get();
        auto shown = [&] { return claim->popup->state == ZorvStudio::Popup::State::Showing; };
        bot.Wait(shown, 1.95f);
        EXPECT_FALSE(shown());
        bot.Wait(shown, 0.1f);
        EXPECT_TRUE(shown());
        EXPECT_FALSE(claim->isClaimable());
        EXPECT_TRUE(bot.Wait([&] { return claim->isClaimable(); }, 0.2f));  // at 2.15 s
        EXPECT_EQ(claim->moneyAmount(), out.pizzas * ridden.pizzaMultiplier + out.money * ridden.moneyMultiplier);
        EXPECT_EQ(claim->diamondAmount(), out.diamonds * ridden.diamondMultiplier);
        {
            const engine::Picture picture = renderer.Render(kWidth, kHeight);
            auto* row = engine::GameObject::Find("MotorClaimMoneyText");
            ASSERT_NE(row, nullptr);
            EXPECT_GT(Bright(picture, BoxOf(*row->GetComponent<engine::TextMeshProUGUI>(), picture)), 20)
                << "the money row shows no text";
        }
        const int money = IdleInventory::TotalMoney(), diamonds = IdleInventory::TotalDiamond();
        ASSERT_TRUE(TapRect(Device(boot), *static_cast<engine::RectTransform*>(claim->claimButton->transform()),
                            [&] { bot.Step(); }));
        bot.Wait([] { return false; }, 3.0f);
        EXPECT_EQ(IdleInventory::TotalMoney(), money + claim->moneyAmount());
        EXPECT_EQ(IdleInventory::TotalDiamond(), diamonds + claim->diamondAmount());
        moneyAfter = IdleInventory::TotalMoney();
        diamondsAfter = IdleInventory::TotalDiamond();

        EXPECT_EQ(Game::Scripts::Managers::PersistManager::Instance()->motorMiniGamePlayedCount(), 1);
        EXPECT_EQ(mode->currentIndex(), 2);
        EXPECT_FALSE(mode->isReady());
        EXPECT_TRUE(Bot::Find("Player")->gameObject()->activeInHierarchy());
        EXPECT_TRUE(brain->visibilityGroup ? brain->visibilityGroup->activeSelf() : true);
        EXPECT_TRUE(Bot::StickLive());
        EXPECT_TRUE(engine::Camera::main()->orthographic());
        EXPECT_EQ(progress->currentPoint(), pointsBefore + mode->motorLevels[0]->pointAmount);
        EXPECT_EQ(boot.log.CountLevel(engine::LogLevel::Error), 0);
        EXPECT_EQ(bot.fault(), "");
    }
    // A second launch on the folder offers level 2 unfed, with the wallet as the claim left it.
    server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot second(folder);
    Enter(second);
    MotorMiniGameManager* mode = Mode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->currentIndex(), 2);
    EXPECT_FALSE(mode->isReady());
    EXPECT_EQ(mode->requestText->text(), std::to_string(mode->currentLevelData.requiredAmount));
    EXPECT_EQ(IdleInventory::TotalMoney(), moneyAfter);
    EXPECT_EQ(IdleInventory::TotalDiamond(), diamondsAfter);
}

TEST_F(MotorbikePlaythrough, OneSeedRidesToTheSameEndTwice) {
    std::vector<RideOutcome> runs;
    for (int run = 0; run < 2; ++run) {
        engine::testing::TempFolder fresh;
        std::filesystem::copy(folder.path() / "account.json", fresh.path() / "account.json");
        std::filesystem::copy(folder.path() / "platform.json", fresh.path() / "platform.json");
        if (run > 0) server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
        Boot boot(fresh);
        Enter(boot);
        engine::Random::InitState(kSeed);
        MotorMiniGameManager* mode = Mode();
        ASSERT_NE(mode, nullptr);
        Bot bot(*boot.engine, &boot.log);
        PayAndRideIn(boot, bot, *mode);
        RideTally tally(*mode);
        runs.push_back(Ride(boot, bot, *mode, tally));
    }
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_GT(runs[0].endFrame, 0);
    EXPECT_EQ(runs[0].endFrame, runs[1].endFrame);
    EXPECT_EQ(runs[0].pizzas, runs[1].pizzas);
    EXPECT_EQ(runs[0].money, runs[1].money);
    EXPECT_EQ(runs[0].diamonds, runs[1].diamonds);
}

}  // namespace
