// A bot plays into the café from a fresh save by stick and taps alone: the hall up to the hire, the
// café, its first table, customers seated and paid, the second table with its queue branch, a café
// worker hired on the staff screen and the first car served at the window, checking the level's
// invariants on every frame; a restart after the hire, with a customer eating, finds the café as
// saved.
#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <set>

#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/storage/SaveSystem.h"
#include "engine/view/FrameRenderer.h"
#include "engine/view/PngFile.h"
#include "game/buildings/Building.h"
#include "game/buildings/cafe/CafeUnlocker.h"
#include "game/buildings/cafe/Plate.h"
#include "game/buildings/cafe/RoomChecker.h"
#include "game/buildings/machine/Machine.h"
#include "game/buildings/machine/Saucer.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/carrying/money/MoneyLauncher.h"
#include "game/carrying/money/MoneySpawner.h"
#include "game/characters/cafe/BranchSpline.h"
#include "game/characters/cafe/CafeCustomerManager.h"
#include "game/characters/cafe/RoomCustomerBrain.h"
#include "game/characters/customers/CustomerStacker.h"
#include "game/characters/staff/AIWorkerEasyBrain.h"
#include "game/shell/onboarding/OnBoarding.h"
#include "game/shell/world/Fader.h"
#include "game/state/managers/GameManager.h"
#include "game/state/saved/PersistManager.h"
#include "tests/content/BootSupport.h"
#include "tests/content/BotSupport.h"

using namespace content_testing;
using Game::Scripts::Managers::RoomType;
using ZorvStudio::ArcadeIdleSystem::IdleInventory;

namespace {

using content_testing::route::Go;
using content_testing::route::InCafe;

using content_testing::route::Earn;
using content_testing::route::FetchPizzas;
using content_testing::route::Pile;
using content_testing::route::TakePile;
Game::Scripts::CafeCustomerManager* Manager() { return engine::FindObjectOfType<Game::Scripts::CafeCustomerManager>(); }
std::vector<Game::Scripts::Plate*> Seats(const std::string& table) {
    std::vector<Game::Scripts::Plate*> out;
    for (auto* plate : engine::FindObjectsOfType<Game::Scripts::Plate>(true))
        if (plate->gameObject()->name().rfind(table + "Seat", 0) == 0) out.push_back(plate);
    return out;
}
int Seated(const std::string& table) {
    int n = 0;
    for (auto* plate : Seats(table)) n += plate->hasCustomer ? 1 : 0;
    return n;
}
bool AnyEating() {
    for (auto* c : engine::FindObjectsOfType<Game::Scripts::RoomCustomerBrain>())
        if (c->customerBehaviour == Game::Scripts::RoomCustomerBrain::CustomerBehaviour::Eating) return true;
    return false;
}
// Loose café money still to pick up.
int CafePickups() {
    int n = 0;
    for (auto* item : engine::FindObjectsOfType<ZorvStudio::ArcadeIdleSystem::SimpleItem>())
        if (item->gameObject()->activeInHierarchy() && item->value > 0 && item->transform()->position().x < -15.0f) ++n;
    return n;
}
int CafeWorkers() {
    int n = 0;
    for (auto* w : engine::FindObjectsOfType<Game::Scripts::AIWorkerEasyBrain>(true))
        n += w->workerType == Game::Scripts::WorkerType::Cafe ? 1 : 0;
    return n;
}
RoomType CurrentRoom() { return Game::Scripts::Managers::GameManager::Instance()->currentRoom; }

// Pizzas the table's seated customers still want beyond what lies on the table and their plates.
int Wanted(const std::string& table) {
    int wanted = 0;
    for (auto* plate : Seats(table)) {
        if (!plate->hasCustomer || !plate->RoomCustomer()) continue;
        if (auto* c = dynamic_cast<Game::Scripts::RoomCustomerBrain*>(plate->RoomCustomer()))
            wanted += c->pizzaAmount() - (plate->pizza() ? 1 : 0);
    }
    return wanted - Stored(table + "Input");
}
// Dough and pizzas on their way through the line.
int InTheLine() {
    int n = Stored("PizzaMachineInput");
    if (auto* machine = route::TheMachine())
        for (const auto& slot : machine->machineSlots) n += slot && slot->IsBusy() ? 1 : 0;
    return n;
}
// One café round: pizzas to the table, the money its customers left picked up.
bool CafeTrip(Bot& bot, const std::string& drop, bool quick = false) {
    // The table's last few pizzas: one feed of the line, and off as soon as they are taken. What
    // the table still wants is known only once every seat has been taken.
    const std::vector<Game::Scripts::Plate*> seats = Seats("CafeTable1");
    const bool full =
        std::all_of(seats.begin(), seats.end(), [](auto* p) { return p->hasCustomer || p->readyToLaunch; });
    const int want = drop == "CafeTable1Input" && full ? Wanted("CafeTable1") : 0;
    if (want > 0 && want < route::Capacity()) {
        route::LineSpots s;
        if (!route::Spots(s)) return false;
        if (Stored("PizzaMachineOutput") + InTheLine() < want && !route::FeedLine(bot, s)) return false;
        bot.WalkToPoint(
            s.laneEnd, [at = s.laneEnd] { return route::Reached(at); }, 10.0f);
        if (!bot.WalkToPoint(
                s.atOutput, [want] { return Carried("pizza") >= want; }, 60.0f))
            return false;
    } else if (quick) {
        // One feed, taken as it comes out: the round is shorter and the hall's worker gets less.
        route::LineSpots s;
        if (!route::Spots(s) || !route::FeedLine(bot, s) || !route::TakeOutput(bot, s, -1.0f)) return false;
    } else if (!route::FetchFullStack(bot)) {
        return false;
    }
    if (!Go(
            bot, drop, [] { return Carried("pizza") == 0; }, 40.0f))
        return false;
    return true;
}
bool PickUpCafeMoney(Bot& bot, const std::string& table) {
    if (CafePickups() == 0) return false;
    return Go(
        bot, table + "MoneyArea", [] { return CafePickups() == 0; }, 15.0f);
}

struct Route {
    float cafe = -1, table1 = -1, seated = -1, money = -1, table2 = -1, worker = -1, eating = -1;
    int wallet = -1;
    int tutorialDone = -1;
};

float Now(const Bot& bot, float offset) { return offset + bot.time(); }

// Table 1's rounds until its first customers' money is picked up.
float PlayToTheFirstCafeMoney(Bot& bot, float start, float until) {
    while (Now(bot, start) < until) {
        if (!CafeTrip(bot, "CafeTable1Input", true)) return -1;
        // The last plates are on the table: the money comes soon, so the chef waits by it.
        if (Seated("CafeTable1") > 0 && Wanted("CafeTable1") <= 0)
            Go(
                bot, "CafeTable1MoneyArea", [] { return CafePickups() > 0; }, 30.0f);
        const int had = IdleInventory::TotalMoney();
        if (PickUpCafeMoney(bot, "CafeTable1") && IdleInventory::TotalMoney() > had) return Now(bot, start);
    }
    return -1;
}

// From a fresh save through table 1's first meals, table 2 and a café worker, stopped with a
// customer eating.
Route PlayToTheCafeWorker(const engine::testing::TempFolder& folder) {
    Route r;
    Boot boot(folder);
    EXPECT_TRUE(boot.RunUntilInLevel(600));
    for (int i = 0; i < 300 && !Bot::StickLive(); ++i) boot.Step();
    Bot bot(*boot.engine, &boot.log);
    auto* launcher = engine::FindObjectOfType<ZorvStudio::ArcadeIdleSystem::MoneyLauncher>();
    if (!launcher) {
        ADD_FAILURE() << "no starting pile";
        return r;
    }
    bot.WalkTo(
        "StartMoney", [launcher] { return launcher->isDone(); }, 5.0f);
    if (!bot.WalkTo(
            "DoughTableBuy", [] { return Unlocked("DoughTable"); }, 30.0f))
        return r;
    if (!route::Buy(bot, "SauceWorker1", 600.0f)) return r;
    auto* first = BuildingNamed("SauceWorker1")->GetComponentInChildren<Game::Scripts::Saucer>(true);
    bot.Wait([first] { return first->isSleeping; }, 5.0f);
    if (!bot.WalkTo(
            "SauceWorker1Chef", [first] { return !first->isSleeping; }, 20.0f))
        return r;
    if (!route::Buy(bot, "WorkerHire", 600.0f)) return r;
    EXPECT_EQ(CurrentRoom(), RoomType::Factory);
    if (!route::Buy(bot, "Cafe", 600.0f, "CafeBuy")) return r;
    r.cafe = bot.time();
    std::cout << "[cafe] bought at " << r.cafe << " s" << std::endl;
    // Table 1's price earned, the last round's pizzas come along: its first customer eats as it sits.
    while (!Unlocked("CafeTable1") && route::Money() < route::Owed("CafeTable1")) {
        bot.wanted = route::Owed("CafeTable1");
        if (!route::HallTrip(bot)) return r;
    }
    route::LineSpots spots;
    if (!route::Spots(spots)) return r;
    if (Stored("PizzaMachineOutput") == 0 && !route::FeedLine(bot, spots)) return r;
    if (!route::TakeOutput(bot, spots, 0.3f)) return r;
    // The opening tour, then in through the doorway: the chef is in the café.
    if (!route::Buy(bot, "CafeTable1", 600.0f, "CafeTable1Buy")) return r;
    r.table1 = bot.time();
    EXPECT_EQ(CurrentRoom(), RoomType::Cafe);
    std::cout << "[cafe] table 1 at " << r.table1 << " s" << std::endl;
    // The rounds start at once; the first customer's seating is noted as it happens.
    bot.onStep = [&r, &bot] {
        if (r.seated < 0 && Seated("CafeTable1") > 0) {
            r.seated = bot.time();
            std::cout << "[cafe] first customer seated at " << r.seated << " s" << std::endl;
        }
    };
    bot.Wait([] { return Bot::Find("CafeTable1Input") != nullptr; }, 5.0f);  // the table opening
    if (Carried("pizza") > 0)
        Go(
            bot, "CafeTable1Input", [] { return Carried("pizza") == 0; }, 40.0f);
    r.tutorialDone = engine::SaveSystem::Store().Load<bool>("isCustomerTutorialDone", false) ? 1 : 0;
    r.money = PlayToTheFirstCafeMoney(bot, 0.0f, 700.0f);
    bot.onStep = nullptr;
    if (r.money < 0) {
        ADD_FAILURE() << "no café money was picked up";
        return r;
    }
    std::cout << "[cafe] first cafe money at " << r.money << " s" << std::endl;
    if (!route::Buy(bot, "CafeTable2", 600.0f, "CafeTable2Buy")) return r;
    r.table2 = bot.time();
    std::cout << "[cafe] table 2 at " << r.table2 << " s" << std::endl;
    EXPECT_TRUE(engine::SaveSystem::Store().Load<bool>("CafeBranch3", false));
    EXPECT_NE(Bot::Find("CafeBranch3"), nullptr) << "the third queue branch is open";
    if (!Earn(bot, 120, 900.0f) || !route::HireOnStaffScreen(bot, "CAFE", 0, [] { return CafeWorkers() == 1; }))
        return r;
    r.worker = bot.time();
    std::cout << "[cafe] cafe worker at " << r.worker << " s" << std::endl;
    // A round for whoever sits next, stopped while one of them eats.
    while (!AnyEating() && bot.time() < r.worker + 60.0f)
        if (!CafeTrip(bot, Seated("CafeTable2") > 0 ? "CafeTable2Input" : "CafeTable1Input")) return r;
    if (!bot.Wait([] { return AnyEating(); }, 10.0f)) {
        ADD_FAILURE() << "nobody ate after the café worker came";
        return r;
    }
    r.eating = bot.time();
    bot.Wait([] { return false; }, 0.5f);  // the records settle
    r.wallet = IdleInventory::TotalMoney();
    EXPECT_EQ(bot.fault(), "");
    return r;
}

class CafeBot : public BootedGame {};

TEST_F(CafeBot, TheCafeIsPlayedFromAFreshSaveToTheFirstCarAndResumesWithACustomerEating) {
    const Route r = PlayToTheCafeWorker(folder);
    ASSERT_GT(r.eating, 0.0f);
    // In order, and each in the time a player of the level takes.
    EXPECT_LE(r.cafe, 160.0f);
    EXPECT_LE(r.table1, 185.0f);
    EXPECT_GT(r.table1, r.cafe);
    EXPECT_LE(r.seated, 200.0f);
    EXPECT_LE(r.seated, r.table1 + 15.0f);
    EXPECT_EQ(r.tutorialDone, 1) << "the first customer leaving the queue ends its hint";
    EXPECT_LE(r.money, 280.0f);
    EXPECT_LE(r.table2, 360.0f);
    EXPECT_LE(r.worker, 420.0f);

    // The restart: open without tweens, both tables' seats free, everything else as saved.
    server.Push(engine::testing::LoopbackHttpServer::Status(200, OpenAnswer()));
    Boot again(folder);
    ASSERT_TRUE(again.RunUntilInLevel(600));
    again.Run(3);
    auto* unlocker = engine::FindObjectOfType<Game::Scripts::CafeUnlocker>();
    ASSERT_NE(unlocker, nullptr);
    for (const auto& group : unlocker->enableGroups) {
        ASSERT_TRUE(group.model);
        EXPECT_TRUE(group.model->gameObject()->activeInHierarchy()) << group.model->gameObject()->name();
        EXPECT_EQ(group.model->localScale(), engine::Vector3::one) << group.model->gameObject()->name();
    }
    EXPECT_TRUE(Manager()->isInitialized());
    for (const char* name : {"Cafe", "CafeTable1", "CafeTable2"}) EXPECT_TRUE(Unlocked(name)) << name;
    EXPECT_TRUE(engine::SaveSystem::Store().Load<bool>("CafeBranch3", false));
    EXPECT_NE(Bot::Find("CafeBranch3"), nullptr);
    EXPECT_TRUE(Manager()->isCustomerTutorialDone());
    EXPECT_EQ(IdleInventory::TotalMoney(), r.wallet);
    EXPECT_EQ(CafeWorkers(), 1);
    for (const char* table : {"CafeTable1", "CafeTable2"})
        for (auto* plate : Seats(table))
            EXPECT_FALSE(plate->hasCustomer || plate->hasItem || plate->readyToLaunch) << table;
    again.Run(67);

    // On with the second engine: the window fed until a car pays.
    Bot bot(*again.engine, &again.log);
    const float start = r.eating;
    float car = -1, workerMoved = -1;
    Game::Scripts::AIWorkerEasyBrain* hired = nullptr;
    for (auto* w : engine::FindObjectsOfType<Game::Scripts::AIWorkerEasyBrain>())
        if (w->workerType == Game::Scripts::WorkerType::Cafe) hired = w;
    ASSERT_NE(hired, nullptr);
    // While the chef is in the hall the café worker stands; the hall's worker works.
    const engine::Vector3 stood = hired->transform()->position();
    bot.Wait([] { return false; }, 3.0f);
    EXPECT_EQ(CurrentRoom(), RoomType::Factory);
    EXPECT_LT((hired->transform()->position() - stood).magnitude(), 0.3f)
        << "the café worker walked while the chef was in the hall";

    // Play on: the window fed until a car pays; the tables' money picked up on the way.
    auto* window = Pile("CafeCarRoadMoney");
    ASSERT_NE(window, nullptr);
    while (Now(bot, start) < 1000.0f && (car < 0 || workerMoved < 0)) {
        const engine::Vector3 before = hired->transform()->position();
        ASSERT_TRUE(CafeTrip(bot, car < 0 ? "CafeWindowPizzas" : "CafeTable1Input"));
        if (workerMoved < 0 && CurrentRoom() == RoomType::Cafe) {
            bot.Wait([] { return false; }, 2.0f);
            if ((hired->transform()->position() - before).magnitude() > 0.5f) workerMoved = Now(bot, start);
        }
        for (const char* table : {"CafeTable1", "CafeTable2"}) PickUpCafeMoney(bot, table);
        if (car < 0 && window->hasItem()) {
            car = Now(bot, start);
            std::cout << "[cafe] first car paid at " << car << " s" << std::endl;
            TakePile(bot, "CafeCarRoadMoney");
        }
    }
    EXPECT_GT(workerMoved, 0.0f) << "the café worker never worked while the chef was in the café";
    EXPECT_GT(car, r.worker);
    EXPECT_LE(car, 450.0f);
    EXPECT_EQ(bot.fault(), "");
}

// ---- the room

class CafeRoom : public BootedGame {};

TEST_F(CafeRoom, TheDoorwayJoinsTheMeshFromTheCheckoutToEverySeatAndTheBorderTellsTheRooms) {
    Boot boot(folder);
    Enter(boot);
    // Every staff row has its workers now.
    EXPECT_EQ(boot.log.Count("WorkerManager: staff row"), 0);
    const engine::Vector3 checkout = Bot::Find("CheckoutCounter")->position();
    std::vector<engine::Transform*> seats;
    for (const char* table : {"CafeTable1", "CafeTable2"})
        for (auto* plate : Seats(table)) seats.push_back(plate->sitTransform.Get());
    for (auto& branch : Manager()->startingBranchSplines) seats.push_back(branch->look.Get());
    ASSERT_EQ(seats.size(), 10u);
    for (engine::Transform* seat : seats) {
        for (auto [from, to] : {std::pair{checkout, seat->position()}, std::pair{seat->position(), checkout}}) {
            engine::NavMeshPath path;
            ASSERT_TRUE(engine::NavMesh::CalculatePath(from, to, path)) << seat->gameObject()->name();
            EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete) << seat->gameObject()->name();
        }
    }
    // No car comes while the café is locked.
    boot.Run(12 * 60);
    for (auto* c : engine::FindObjectsOfType<Game::Scripts::CustomerStacker>(true))
        EXPECT_NE(c->customerType, Game::Scripts::Stack::CustomerType::Car) << c->gameObject()->name();
    // The border: through it is the café, back out the hall; leaving exactly midway is the hall.
    auto* border = Bot::Find("CafeBorder");
    auto* checker = border->gameObject()->GetComponent<Game::Scripts::RoomChecker>();
    ASSERT_NE(checker, nullptr);
    auto* game = Game::Scripts::Managers::GameManager::Instance();
    engine::Transform* player = Bot::Find("Player");
    const std::vector<std::pair<engine::Vector3, RoomType>> leaves = {{{-16.5f, 0.52f, -5.0f}, RoomType::Cafe},
                                                                      {{-13.5f, 0.52f, -5.0f}, RoomType::Factory},
                                                                      {{-15.5f, 0.52f, -5.0f}, RoomType::Factory}};
    for (const auto& [at, room] : leaves) {
        game->SetCurrentRoom(room == RoomType::Cafe ? RoomType::Factory : RoomType::Cafe,
                             ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza);
        player->SetPosition(at);
        checker->OnStateChange(ZorvStudio::ColliderStateBehaviour::State::TriggerExit);
        EXPECT_EQ(game->currentRoom, room) << at.x;
    }
}

// Everything of the café bought, seen from the camera following the chef inside: a picture of
// many colours in which both tables, their eight seats, the three waiting seats, the reception
// desk, the window and a seated customer stand inside the frame, each its own colour at its centre.
TEST_F(CafeRoom, ThePictureOfTheCafeShowsItsFurnitureAndASeatedCustomer) {
    Boot boot(folder);
    Enter(boot);
    IdleInventory::EarnMoney(2000);
    for (const char* name : {"SauceWorker1", "WorkerHire", "Cafe", "CafeTable1", "CafeTable2"}) {
        BuildingNamed(name)->UnlockBuilding(true);
        boot.Run(90);
    }
    engine::Transform* chef = Bot::Find("Player");
    chef->SetPosition(engine::Vector3(-24.5f, chef->position().y, -7.0f));
    Game::Scripts::Managers::GameManager::Instance()->SetCurrentRoom(
        RoomType::Cafe, ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza);
    for (int i = 0; i < 40 * 60 && Seated("CafeTable1") + Seated("CafeTable2") == 0; ++i) boot.Step();
    boot.Run(600);  // seated, and the camera's shows over
    ASSERT_GT(Seated("CafeTable1") + Seated("CafeTable2"), 0);
    engine::FrameRenderer renderer;
    const engine::Picture picture = renderer.Render(540, 960);
    if (const char* out = std::getenv("ZS_CAFE_PICTURE")) engine::PngFile::Write(picture, out);
    std::set<uint32_t> colours;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const engine::Rgba8 p = picture.At(x, y);
            colours.insert((static_cast<uint32_t>(p.r) << 16) | (static_cast<uint32_t>(p.g) << 8) | p.b);
        }
    EXPECT_GE(colours.size(), 10u);
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    // Where the object's first look projects: inside the frame, and of the hue of one of its looks
    // there (a seat may hold its customer, who hides the chair).
    auto seen = [&](engine::Transform& t) -> std::string {
        std::vector<engine::MeshRenderer*> looks;
        for (engine::MeshRenderer* r : t.gameObject()->GetComponentsInChildren<engine::MeshRenderer>())
            if (r->gameObject()->activeInHierarchy()) looks.push_back(r);
        if (looks.empty()) return "no look";
        const engine::Vector3 s = camera->WorldToScreenPoint(looks.front()->transform()->position());
        const float x = s.x * 540.0f / static_cast<float>(engine::Camera::screenWidth());
        const float y = (static_cast<float>(engine::Camera::screenHeight()) - s.y) * 960.0f /
                        static_cast<float>(engine::Camera::screenHeight());
        if (x < 0 || y < 0 || x >= 540 || y >= 960)
            return "outside the frame at " + std::to_string(x) + ", " + std::to_string(y);
        const engine::Rgba8 p = picture.At(static_cast<int>(x), static_cast<int>(y));
        const float sum = static_cast<float>(p.r + p.g + p.b) + 1e-3f;
        for (engine::MeshRenderer* look : looks) {
            const engine::Color own = look->color;
            const float ownSum = own.r + own.g + own.b;
            const float d = std::abs(p.r / sum - own.r / ownSum) + std::abs(p.g / sum - own.g / ownSum) +
                            std::abs(p.b / sum - own.b / ownSum);
            if (d < 0.15f) return "";
        }
        return "another colour there (" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " +
               std::to_string(p.b) + ")";
    };
    std::vector<std::string> names = {"CafeTable1Open", "CafeTable2Open", "CafeReceptionDesk", "CafeWindow"};
    for (int k = 1; k <= 3; ++k) names.push_back("CafeWaitingSeat" + std::to_string(k));
    for (const char* table : {"CafeTable1", "CafeTable2"})
        for (int k = 1; k <= 4; ++k) names.push_back(table + std::string("Seat") + std::to_string(k));
    for (const std::string& name : names) {
        engine::Transform* t = Bot::Find(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(seen(*t), "") << name;
    }
    Game::Scripts::RoomCustomerBrain* sitter = nullptr;
    for (auto* plate : engine::FindObjectsOfType<Game::Scripts::Plate>())
        if (plate->hasCustomer && plate->RoomCustomer())
            sitter = dynamic_cast<Game::Scripts::RoomCustomerBrain*>(plate->RoomCustomer());
    ASSERT_NE(sitter, nullptr);
    engine::Transform* body = nullptr;
    for (engine::Transform* child : sitter->transform()->children())
        if (child->gameObject()->name().find("Look") != std::string::npos && child->gameObject()->activeSelf())
            body = child;
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(seen(*body), "") << "the seated customer";
    // The café's front wall is faded while the camera looks through it; the hall's is not.
    for (auto* fader : engine::FindObjectsOfType<Game::Scripts::Fader>()) {
        if (fader->renderers().empty()) continue;
        const float alpha = fader->renderers()[0]->color.a;
        if (fader->gameObject()->name() == "CafeFrontWall") {
            EXPECT_NEAR(alpha, Game::Scripts::Fader::kFadedAlpha, 1e-3f);
        } else if (fader->gameObject()->name() == "FrontWall") {
            EXPECT_NEAR(alpha, 1.0f, 1e-3f);
        }
    }
}

// The purchase: the furniture scales in over 0.7 s, the customer manager starts with every link
// but the VIP and receptionist offers set, and the chef's first entry into the café (only the first) points the
// arrows at the first table.
TEST_F(CafeRoom, TheCafePurchaseScalesTheFurnitureInAndGuidesTheFirstEntryOnly) {
    Boot boot(folder);
    Enter(boot);
    IdleInventory::EarnMoney(500);
    for (const char* name : {"SauceWorker1", "WorkerHire"}) {
        BuildingNamed(name)->UnlockBuilding(true);
        boot.Run(90);
    }
    auto* unlocker = engine::FindObjectOfType<Game::Scripts::CafeUnlocker>();
    ASSERT_NE(unlocker, nullptr);
    ASSERT_FALSE(unlocker->enableGroups.empty());
    for (const auto& group : unlocker->enableGroups) EXPECT_FALSE(group.model->gameObject()->activeSelf());
    boot.log.Clear();
    BuildingNamed("Cafe")->UnlockBuilding(true);
    boot.Run(1);
    const auto& reception =
        *std::find_if(unlocker->enableGroups.begin(), unlocker->enableGroups.end(),
                      [](const auto& g) { return g.model->gameObject()->name() == "CafeReceptionDesk"; });
    EXPECT_TRUE(reception.model->gameObject()->activeSelf());
    boot.Run(20);
    const float midway = reception.model->localScale().x;
    EXPECT_GT(midway, 0.05f);
    EXPECT_LT(midway, 0.95f);
    boot.Run(60);
    for (const auto& group : unlocker->enableGroups)
        EXPECT_EQ(group.model->localScale(), engine::Vector3::one) << group.model->gameObject()->name();
    EXPECT_TRUE(Manager()->isInitialized());
    int notSet = 0;
    for (const engine::LogEntry& e : boot.log.entries())
        if (e.message.find("not set") != std::string::npos || e.message.find(" set;") != std::string::npos) {
            // The VIP offer, the receptionist and the vacuum robot are all linked now.
            ADD_FAILURE() << e.message;
            ++notSet;
        }
    EXPECT_EQ(notSet, 0);

    boot.Run(300);  // the opening tour
    auto* onboarding = Game::Scripts::OnBoarding::Instance();
    onboarding->SetAllArrowsActivity(false);
    auto* game = Game::Scripts::Managers::GameManager::Instance();
    game->SetCurrentRoom(RoomType::Cafe, ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza);
    EXPECT_TRUE(onboarding->playerArrowActive());
    EXPECT_EQ(onboarding->playerArrowTarget(), Bot::Find("CafeTable1"));
    onboarding->SetAllArrowsActivity(false);
    game->SetCurrentRoom(RoomType::Factory, ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza);
    game->SetCurrentRoom(RoomType::Cafe, ZorvStudio::ArcadeIdleSystem::GameAreaLevel::Pizza);
    EXPECT_FALSE(onboarding->playerArrowActive());
}

// The café hint: the first customer leaving the queue points the arrows at the machine's output,
// a pizza taken there points them at the first table, a pizza put on it hides them and arms the
// output for the staff hint, whose take tours the staff zone. The opening tour frames the door,
// the first table's buy zone and the waiting seats.
TEST_F(CafeRoom, TheCafeHintLeadsFromTheQueueToTheOutputToTheTableAndOnToTheStaffHint) {
    Boot boot(folder);
    Enter(boot);
    auto* onboarding = Game::Scripts::OnBoarding::Instance();
    ASSERT_GE(onboarding->tutorialTargets.size(), 1u);
    std::vector<std::string> tour;
    for (const auto& t : onboarding->tutorialTargets[0].targets) tour.push_back(t ? t->gameObject()->name() : "");
    EXPECT_EQ(tour, (std::vector<std::string>{"CafeDoor", "CafeTable1Buy", "CafeWaitingSeats"}));
    IdleInventory::EarnMoney(500);
    for (const char* name : {"SauceWorker1", "WorkerHire", "Cafe", "CafeTable1"}) {
        BuildingNamed(name)->UnlockBuilding(true);
        boot.Run(90);
    }
    for (int i = 0; i < 30 * 60 && !Manager()->isCustomerTutorialDone(); ++i) boot.Step();
    ASSERT_TRUE(Manager()->isCustomerTutorialDone());
    EXPECT_TRUE(engine::SaveSystem::Store().Load<bool>("isCustomerTutorialDone", false));
    EXPECT_TRUE(onboarding->playerArrowActive());
    EXPECT_EQ(onboarding->playerArrowTarget(), Bot::Find("PizzaMachineOutput"));
    auto* output = Bot::Find("PizzaMachineOutput")->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::Storage>();
    auto* desk = Bot::Find("CafeTable1Input")->gameObject()->GetComponent<ZorvStudio::ArcadeIdleSystem::Storage>();
    ASSERT_TRUE(output->hasTutorial());
    output->onTakeItem.Raise(nullptr);
    EXPECT_EQ(onboarding->playerArrowTarget(), Bot::Find("CafeTable1"));
    ASSERT_TRUE(desk->hasTutorial());
    desk->onAddItem.Raise(nullptr);
    EXPECT_FALSE(onboarding->playerArrowActive());
    EXPECT_FALSE(onboarding->zoneArrowActive());
    EXPECT_TRUE(output->hasTutorial());
    EXPECT_EQ(output->tutorialIndex, 2);
    output->onTakeItem.Raise(nullptr);
    EXPECT_FALSE(output->hasTutorial());
    // A second pizza on the table changes nothing.
    desk->onAddItem.Raise(nullptr);
    EXPECT_FALSE(output->hasTutorial());
}

}  // namespace
