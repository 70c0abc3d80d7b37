// The chef brushing the hired hall worker in the first level: it walks on the floor past it and
// never ends up standing on it, so the zones it walks onto afterwards still answer.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/storage/SaveSystem.h"
#include "game/buildings/Building.h"
#include "game/carrying/zones/DropZone.h"
#include "game/characters/staff/AIWorkerEasyBrain.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/state/saved/PersistManager.h"
#include "game/state/wallet/IdleInventory.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"

namespace content_testing {

namespace {

using namespace Game::Scripts;

class ChefFloor : public PreparedGame {};

TEST_F(ChefFloor, TheChefChasingTheHiredWorkerStaysOnTheFloorAndZonesStillAnswer) {
    Prepare({"DoughTable", "SauceWorker1", "WorkerHire"});
    Boot boot(folder);
    Enter(boot);
    Bot bot(*boot.engine, &boot.log);
    AIWorkerEasyBrain* worker = nullptr;
    for (auto* w : engine::FindObjectsOfType<AIWorkerEasyBrain>())
        if (w->workerType == WorkerType::Factory) worker = w;
    ASSERT_NE(worker, nullptr);
    engine::Transform* chef = Bot::Find("Player");
    ASSERT_NE(chef, nullptr);
    const float floor = chef->position().y;

    // The stick keeps pushing the chef at the worker, wherever it walks, for a while.
    engine::Vector3 at = worker->transform()->position();
    float highest = floor;
    int touching = 0;
    bot.WalkToPoint(
        at,
        [&] {
            at = worker->transform()->position();
            highest = std::max(highest, chef->position().y);
            engine::Vector3 d = at - chef->position();
            d.y = 0.0f;
            if (d.magnitude() < 0.8f) ++touching;
            return false;
        },
        15.0f);
    EXPECT_GT(touching, 0) << "the chef never reached the worker";
    EXPECT_LT(highest - floor, 0.05f) << "the chef climbed onto the worker";
    EXPECT_NEAR(chef->position().y, floor, 0.01f);

    // The next building's buy zone still takes the chef's money.
    ZorvStudio::ArcadeIdleSystem::IdleInventory::EarnMoney(5000);
    Building* next = BuildingNamed("SauceWorker2");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(
        bot.Wait([&] { return next->dropZone.Get() && next->dropZone->gameObject()->activeInHierarchy(); }, 10.0f));
    const engine::Vector3 zone = next->dropZone->transform()->position();
    EXPECT_TRUE(bot.WalkToPoint(
        zone, [] { return Unlocked("SauceWorker2"); }, 40.0f))
        << "the chef stands at " << chef->position().y << " over a floor at " << floor;
    EXPECT_EQ(bot.fault(), "");
}

}  // namespace
}  // namespace content_testing
