/*
 * Checks the ways money reaches the inventory: thrown notes, scattered pickups, icons flying over
 * the canvas, floater pieces on a spline and the magnet that pulls pickups in. The fixtures build
 * on each other: the hub comes first, then camera, menu, icon pool and sender, then the floater,
 * then the magnet. Most tests compare the total before and after a flight, so they also show when
 * a credit happens. A recurring rule is that a share is credited exactly once, even if its flight
 * is killed, destroyed or disabled. Frames are 1/60 s.
 */
#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/platform/HapticsService.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/pools/MyPooling.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/carrying/money/CurrencyFloater.h"
#include "game/carrying/money/CurrencyMagnet.h"
#include "game/carrying/money/CurrencySender.h"
#include "game/carrying/money/CurrencyStorage.h"
#include "game/carrying/money/FloaterCurrency.h"
#include "game/carrying/money/MoneyLauncher.h"
#include "game/carrying/money/MoneyMagnet.h"
#include "game/carrying/money/PointRandomizer.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/state/managers/ManagerSeams.h"
#include "tests/game/carrying/CarryingTestSupport.h"

namespace carrying_testing {
namespace {

// Stands in for the menu that supplies the canvas, the target icons and the floater. It returns
// what a test has put in its fields, counts the ticket calls and can answer that there is no
// ticket counter.
class FakeMenu : public engine::Behaviour, public ICurrencyMenu {
public:
    engine::Ref<engine::RectTransform> canvas;
    engine::Ref<engine::Transform> money, diamond, ticket;
    int ticketInits = 0;
    bool hasTicketCounter = true;
    engine::Ref<CurrencyFloater> floater;
    // The currency is ignored: whichever one is asked for, the caller gets the same floater.
    CurrencyFloater* GetCurrencyFloater(const std::shared_ptr<Currency>&) override { return floater.Get(); }
    engine::RectTransform* moneyCanvas() const override { return canvas.Get(); }
    engine::Transform* moneyIcon() const override { return money.Get(); }
    engine::Transform* diamondIcon() const override { return diamond.Get(); }
    engine::Transform* ticketIcon() const override { return ticket.Get(); }
    bool InitTicketCounter(const std::shared_ptr<Currency>&) override {
        ++ticketInits;
        return hasTicketCounter;
    }
};

class MoneyPlacesTest : public CarryingTest {
protected:
    MoneyHub* placeHub = nullptr;

    // Fixtures further down that override SetUp call their base first, so the hub exists before
    // anything that reads its mode or multiplier.
    void SetUp() override { placeHub = UseMoneyHub(); }
    int Money() { return IdleInventory::TotalMoney(); }
};

TEST_F(MoneyPlacesTest, ACurrencyStorageThrowsOnlyItsFirstNoteOnce) {
    GameObject* go = GameObject::Create("money storage");
    go->SetActive(false);
    auto* storage = go->AddComponent<CurrencyStorage>();
    for (int i = 0; i < 3; ++i) storage->slots.push_back(GameObject::Create("note", go->transform())->transform());
    // Held as a Ref because this note is destroyed during the test and must still be testable
    // afterwards.
    engine::Ref<engine::Transform> first = storage->slots[0];
    go->SetActive(true);
    Frame();
    storage->ThrowAllMoney();
    storage->ThrowAllMoney();
    // 20 frames are 0.33 s, past the landing at 0.25 s but before the removal at 0.35 s. The 8
    // frames after that bring it to 0.47 s.
    Frame(20);  // landed (0.25 s)
    EXPECT_EQ(Money(), 5);
    EXPECT_TRUE(first);
    Frame(8);  // gone 0.1 s later
    EXPECT_FALSE(first);
    storage->ThrowAllMoney();
    Frame(30);
    EXPECT_EQ(Money(), 5);
    EXPECT_TRUE(storage->slots[1]);
    // Three calls leave three haptics, although just the first one brought money.
    EXPECT_EQ(engine::PlatformSystem::Current().haptics().played().size(), 3u);
}

TEST_F(MoneyPlacesTest, ThePointRandomizerScattersPickupsThatTurnOnWhenTheyLand) {
    auto diamond = IdleInventory::GetCurrencyByType(CurrencyType::Diamond);
    // The currency is captured by value, so the template keeps its own share of it for as long as
    // the pool may build copies.
    engine::Prefab pickup{"diamond pickup", [diamond](engine::Transform* parent) {
                              GameObject* g = GameObject::Create("diamond pickup", parent);
                              auto* item = g->AddComponent<SimpleItem>();
                              item->currency = diamond;
                              item->collider = g->AddComponent<engine::BoxCollider>();
                              return g;
                          }};
    GameObject* poolObject = GameObject::Create("MyPooling");
    poolObject->SetActive(false);
    poolObject->AddComponent<ZorvStudio::MyPooling>()->poolItems.push_back({"diamond", pickup, 0, 0, {}});
    poolObject->SetActive(true);
    auto* scatter = GameObject::Create("scatter")->AddComponent<PointRandomizer>();
    scatter->mainPoint = GameObject::Create("main")->transform();
    scatter->moneySpawnPoint = GameObject::Create("spawn")->transform();
    engine::Random::InitState(9);
    // A count of 0 must spawn nothing. The same call with 4 then makes four pickups worth 3 each,
    // so the value is given per pickup and is not split among them.
    scatter->SpawnCurrency(Vector3(5, 2, 5), 3, CurrencyType::Diamond, 0);
    EXPECT_EQ(engine::FindObjectsOfType<SimpleItem>().size(), 0u);
    scatter->SpawnCurrency(Vector3(5, 2, 5), 3, CurrencyType::Diamond, 4);
    auto items = engine::FindObjectsOfType<SimpleItem>();
    ASSERT_EQ(items.size(), 4u);
    for (SimpleItem* item : items) {
        EXPECT_EQ(item->value, 3);
        // The collider is off during the flight, which keeps a pickup from being collected before
        // it has landed.
        EXPECT_FALSE(item->collider->enabled());
    }
    Frame(20);
    for (SimpleItem* item : items) {
        const Vector3 at = item->transform()->position();
        // Around a centre of 5, x and z may end anywhere from 2 to 8, while the height must match
        // the given position.
        EXPECT_LE(std::abs(at.x - 5.0f), 3.0f);
        EXPECT_LE(std::abs(at.z - 5.0f), 3.0f);
        EXPECT_NEAR(at.y, 2.0f, 1e-4f);
        EXPECT_TRUE(item->collider->enabled());
    }
}

// Adds what an icon flight needs: a main camera, a canvas of known size, a pool for the icons and
// a counter to fly to. The camera and menu come before the sender is activated.
class SenderTest : public MoneyPlacesTest {
protected:
    CurrencySender* sender = nullptr;
    ZorvStudio::ZObjectPool* pool = nullptr;
    FakeMenu* menu = nullptr;
    engine::Prefab icon{"money icon", [](engine::Transform* parent) {
                            // The icon is created with a RectTransform, as it is placed by its
                            // anchored position on the canvas.
                            return GameObject::CreateWith<engine::RectTransform>("money icon", parent);
                        }};
    void SetUp() override {
        MoneyPlacesTest::SetUp();
        GameObject* cam = GameObject::Create("camera");
        cam->transform()->SetPosition(Vector3(0, 0, -10));
        cam->AddComponent<engine::Camera>();
        // The tag is what lets Camera::main find this camera, which the magnet tests use later.
        cam->SetTag("MainCamera");
        menu = GameObject::Create("menu")->AddComponent<FakeMenu>();
        // The cast is valid because CreateWith built the object with a RectTransform as its
        // transform.
        menu->canvas = static_cast<engine::RectTransform*>(
            GameObject::CreateWith<engine::RectTransform>("money canvas")->transform());
        menu->canvas->SetSizeDelta({1080, 1920});
        CarryingSeams::Current()->currencyMenu = menu;
        GameObject* poolObject = GameObject::Create("ZObjectPool");
        poolObject->SetActive(false);
        pool = poolObject->AddComponent<ZorvStudio::ZObjectPool>();
        pool->initObjects.push_back({icon, 0});
        poolObject->SetActive(true);
        GameObject* go = GameObject::Create("CurrencySender");
        go->SetActive(false);
        sender = go->AddComponent<CurrencySender>();
        sender->moneyUI = icon;
        sender->moneyTransform = GameObject::Create("counter")->transform();
        go->SetActive(true);
        Frame();
    }
};

TEST_F(SenderTest, EachIconCreditsItsTruncatedShareOnArrivalAndGoesBack) {
    placeHub->multiplier = 1.5f;
    GameObject* from = GameObject::Create("from");
    // Two icons worth 3 each at a multiplier of 1.5: each share is 4.5, cut to 4, so 8 arrive.
    // Multiplying the total first would give 9.
    sender->SendMoneyToUI(*from->transform(), 2, 3);
    Frame(10);
    EXPECT_EQ(Money(), 0);
    // 35 frames are 0.58 s, past the 0.5 s flight; the earlier check at 10 frames falls inside it.
    Frame(25);
    EXPECT_EQ(Money(), 8);  // 2 x 4 (4.5 truncated)
    EXPECT_EQ(pool->freeCount(icon), 2);
    sender->SendMoneyToUI(*from->transform(), 1, 0);
    Frame(40);
    EXPECT_EQ(Money(), 8);
    // Passing true switches the flights off. The request is then settled in the call itself, and
    // the three icons asked for count as one share of 4, which takes 8 to 12.
    sender->SetMoneySending(true);
    sender->SendMoneyToUI(*from->transform(), 3, 3);
    EXPECT_EQ(Money(), 12);  // one icon's worth, at once
}

TEST_F(SenderTest, IconsStartNearTheObjectsCanvasPointAsFirstSiblings) {
    GameObject* from = GameObject::Create("from");
    sender->SendMoneyToUI(*from->transform(), 1, 1);
    // New icons go in front of the canvas's other children, so the one just sent is child 0.
    engine::Transform* first = menu->canvas->GetChild(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "money icon(Clone)");
    const engine::Vector2 sample = sender->CalculateUIMoneyTransform(*from->transform())->anchoredPosition();
    const engine::Vector2 at = static_cast<engine::RectTransform*>(first)->anchoredPosition();
    // The start is scattered around the sampled canvas point, so the test checks the distance of
    // at most 55 and not an exact position.
    EXPECT_LE((at - sample).magnitude(), 55.0f + 1e-3f);
}

TEST_F(SenderTest, IconsGrowEasingInQuartWhileTheyMoveEasingInQuad) {
    GameObject* from = GameObject::Create("from");
    from->transform()->SetPosition(Vector3(3, 1, 0));
    sender->moneyTransform->SetPosition(Vector3(-4, 6, 0));
    sender->SendMoneyToUI(*from->transform(), 1, 1);
    // This local hides the fixture's prefab of the same name for the rest of the test.
    engine::Transform* icon = menu->canvas->GetChild(0);
    ASSERT_NE(icon, nullptr);
    // Read before any frame runs, so the random offset of the start is part of the measured way.
    const Vector3 start = icon->position();
    const Vector3 end = sender->moneyTransform->position();
    Frame(15);  // half of the 0.5 s flight
    // Linear would give a scale of 1.89 and half the way; InQuart gives 1.11, InQuad a quarter.
    EXPECT_NEAR(icon->localScale().x, 1.0f + (sender->spriteScaleSize - 1.0f) * 0.0625f, 0.06f);
    // The ratio of distance covered to full distance does not depend on where the icon happened to
    // start. InQuad at half time gives 0.5 squared, or 0.25.
    const float travelled = (icon->position() - start).magnitude() / (end - start).magnitude();
    EXPECT_NEAR(travelled, 0.25f, 0.05f);
    // 29 of 30 frames are done. InQuart gives 0.967 to the fourth, about 0.87, so the scale is
    // still a little short of its end value, hence the wide tolerance. One frame more could
    // already send the icon back to the pool.
    Frame(14);
    EXPECT_NEAR(icon->localScale().x, sender->spriteScaleSize, 0.5f);
    EXPECT_GT(icon->localScale().x, 2.0f);
}

TEST_F(SenderTest, AnIconDestroyedOnTheWayStillCredits) {
    GameObject* from = GameObject::Create("from");
    sender->SendMoneyToUI(*from->transform(), 1, 7);
    Frame(5);
    // Matched by name, so that other children of the canvas stay.
    for (engine::Transform* t : menu->canvas->children())
        if (t->gameObject()->name() == "money icon(Clone)") engine::Object::Destroy(t->gameObject());  // an unload
    Frame(5);
    // Just 10 of the 30 flight frames have passed, so the credit comes from the destruction and
    // not from an arrival. The 40 frames that follow would show a second payment.
    EXPECT_EQ(Money(), 7);
    Frame(40);
    EXPECT_EQ(Money(), 7);
}

TEST_F(SenderTest, InUIFloaterModeEachLauncherNoteAlsoFliesItsIcon) {
    placeHub->type = MoneyCollectType::UIFloater;
    placeHub->multiplier = 2.0f;
    GameObject* go = GameObject::Create("launcher");
    go->SetActive(false);
    auto* launcher = go->AddComponent<MoneyLauncher>();
    for (int i = 0; i < launcher->amount; ++i)
        launcher->slots.push_back(GameObject::Create("note", go->transform())->transform());
    go->SetActive(true);
    Frame();
    launcher->ThrowMoney();
    Frame(200);
    // The pile's own 150 is credited without the multiplier. Each of the 20 notes also sends an
    // icon worth 5 x 2 = 10, which adds 200 and makes 350.
    EXPECT_EQ(Money(), 150 + 20 * 5 * 2);
}

TEST_F(SenderTest, InUIFloaterModeTheCurrencyMagnetCreditsValueTimesTheMultiplierThroughIcons) {
    placeHub->type = MoneyCollectType::UIFloater;
    placeHub->multiplier = 1.5f;
    GameObject* go = GameObject::Create("currency magnet");
    go->transform()->SetPosition(Vector3(500, 0, 0));  // the test calls its hooks
    go->SetActive(false);
    auto* magnet = go->AddComponent<CurrencyMagnet>();
    magnet->collectibleCurrencies = {money};
    // No player definition is set here, so the take interval is given directly. Four steps of 0.02
    // s are 0.08 s, enough for one take at 0.05 s.
    magnet->collectDuration = 0.05f;
    go->SetActive(true);
    auto* bank = MakeStorage<OutputStorage>("bank", money, 5);
    bank->trigger = bank->gameObject()->AddComponent<engine::BoxCollider>();
    Frame();
    ResourceItem* note = MakeItem(money);
    note->value = 3;
    Add(*bank, note, 0.02f);
    Frame(4);
    magnet->OnTriggerEnter(*bank->trigger.Get());
    for (int i = 0; i < 4; ++i) magnet->OnTriggerStay(*bank->trigger.Get());
    Frame(60);
    EXPECT_EQ(Money(), 4);  // 3 x 1.5 truncated, on the icon's arrival
}

// Adds a floater whose pieces fly along a three-point spline to one of the menu's icons. The three
// icons stand at different places, so the end of a path tells which one was chosen.
class FloaterTest : public SenderTest {
protected:
    CurrencyFloater* floater = nullptr;
    std::shared_ptr<Currency> pieceCurrency;
    // Read when a piece is built, not when the test ends, so it has to be set before EarnCurrency
    // and kept until the last piece has started.
    bool slow = false;
    engine::Prefab piece{"piece", [this](engine::Transform* parent) {
                             GameObject* go = GameObject::Create("piece", parent);
                             auto* path = go->AddComponent<engine::Spline>();
                             // The three points are start, half point and end. They are
                             // placeholders at zero; the positions the tests read are filled in
                             // when a piece is sent.
                             path->SetPoints({Vector3::zero, Vector3::zero, Vector3::zero});
                             auto* follower = go->AddComponent<engine::SplineFollower>();
                             follower->SetSpline(path);
                             follower->applyRotation = false;
                             auto* p = go->AddComponent<FloaterCurrency>();
                             p->splineController = follower;
                             p->currency = pieceCurrency;
                             p->halfPointDistance = 10.0f;
                             p->firstSpeed = slow ? 0.01f : 400.0f;
                             p->secondSpeed = slow ? 0.01f : 800.0f;
                             return go;
                         }};
    void SetUp() override {
        SenderTest::SetUp();
        // Also read by the template at build time. A test can change it afterwards to give pieces
        // another currency than the floater's own.
        pieceCurrency = money;
        menu->money = GameObject::Create("money icon")->transform();
        menu->money->SetPosition(Vector3(100, 200, 0));
        menu->diamond = GameObject::Create("diamond icon")->transform();
        menu->diamond->SetPosition(Vector3(-100, 200, 0));
        menu->ticket = GameObject::Create("ticket icon")->transform();
        menu->ticket->SetPosition(Vector3(0, 300, 0));
        floater = GameObject::Create("money floater")->AddComponent<CurrencyFloater>();
        floater->floaterCurrencyTemplate = piece;
        floater->currency = money;
    }
    // Lists the values of the pieces now in flight. A piece disappears on arrival, so an empty
    // list means that none is under way.
    std::vector<int> Shares() {
        std::vector<int> out;
        for (FloaterCurrency* p : engine::FindObjectsOfType<FloaterCurrency>()) out.push_back(p->value());
        return out;
    }
};

TEST_F(FloaterTest, AnAmountSplitsIntoAtMostTwentyPiecesAddingUpToIt) {
    struct Case {
        int amount;
        float multiplier;
        int pieces;
        int last;
    };
    // The total is cut to a whole number and split over at most 20 pieces, with the remainder on
    // the last. 47 gives 19 pieces of 2, which is 38, and a last one of 9. 21 gives 19 of 1 and a
    // last one of 2. 3 x 1.5 is 4.5, cut to 4 pieces of 1.
    for (const Case& c :
         std::vector<Case>{{5, 1, 5, 1}, {20, 1, 20, 1}, {21, 1, 20, 2}, {47, 1, 20, 9}, {3, 1.5f, 4, 1}}) {
        placeHub->multiplier = c.multiplier;
        const int before = Money();
        // Nearly stopped pieces stay alive long enough to be counted together.
        slow = true;
        floater->EarnCurrency(Vector3(10, 10, 0), c.amount, true, 99);
        Frame(20);  // all started (0.2 s of real time), none arrived
        std::vector<int> shares = Shares();
        ASSERT_EQ(static_cast<int>(shares.size()), c.pieces) << c.amount;
        EXPECT_EQ(shares.back(), c.last) << c.amount;
        for (FloaterCurrency* p : engine::FindObjectsOfType<FloaterCurrency>()) {
            // Both speeds are raised: ChangeSpeed acts on the current one, but at the half point
            // the piece switches to secondSpeed, which would slow it to 0.01 again.
            p->secondSpeed = 2000.0f;
            p->ChangeSpeed(2000.0f);
        }
        slow = false;
        Frame(120);
        EXPECT_TRUE(Shares().empty());
        // The difference is used because the money adds up over the cases.
        EXPECT_EQ(Money() - before, static_cast<int>(static_cast<float>(c.amount) * c.multiplier)) << c.amount;
    }
    // An amount of 0 must not send a piece worth nothing.
    floater->EarnCurrency(Vector3::zero, 0, false, 1);
    EXPECT_TRUE(Shares().empty());
}

TEST_F(FloaterTest, PiecesStartInRealTimeEvenWhileTheGameIsPaused) {
    engine.time().timeScale = 0.0f;
    floater->EarnCurrency(Vector3::zero, 4, false, 4);
    EXPECT_EQ(Shares().size(), 1u);
    // Four pieces share the 0.2 s start window, which puts them 0.05 s apart. The first starts in
    // the call, the second after 3 frames, and by 12 frames all four are out. With scaled time at
    // 0, just the first would appear.
    Frame(3);  // 0.05 s apart
    EXPECT_EQ(Shares().size(), 2u);
    Frame(9);
    EXPECT_EQ(Shares().size(), 4u);
    // Set back to normal so the pause does not outlast the test.
    engine.time().timeScale = 1.0f;
}

TEST_F(FloaterTest, TheDelayedFormWaitsScaledTimeWithoutTheMultiplier) {
    placeHub->multiplier = 2.0f;
    floater->EarnCurrencyWithDelay(0.5f, Vector3::zero, 3, 3);
    engine.time().timeScale = 0.0f;
    // 60 frames are a full second of real time, twice the delay, yet nothing may start while the
    // game is paused.
    Frame(60);
    EXPECT_TRUE(Shares().empty());
    engine.time().timeScale = 1.0f;
    Frame(160);
    // The hub's multiplier of 2 would have made this 6.
    EXPECT_EQ(Money(), 3);
}

TEST_F(FloaterTest, DisabledSendingCreditsTheFloatersCurrencyAtOnce) {
    auto diamond = IdleInventory::GetCurrencyByType(CurrencyType::Diamond);
    // The floater's currency is changed but the pieces still carry money. Credited diamonds
    // therefore show that the floater's own currency is used when no piece is sent.
    floater->currency = diamond;
    floater->SetMoneySending(true);
    floater->EarnCurrency(Vector3::zero, 7, false, 7);
    EXPECT_EQ(IdleInventory::TotalDiamond(), 7);
    EXPECT_TRUE(Shares().empty());
}

TEST_F(FloaterTest, APieceTurnsAtItsHalfPointAndCreditsItsOwnCurrencyOnArrival) {
    // Here it is the other way round: the floater stays on money and the piece carries diamonds.
    // The credit must follow the piece.
    pieceCurrency = IdleInventory::GetCurrencyByType(CurrencyType::Diamond);
    engine::Random::InitState(3);
    floater->EarnCurrency(Vector3(10, 20, 0), 1, false, 1);
    FloaterCurrency* p = engine::FindObjectOfType<FloaterCurrency>();
    ASSERT_NE(p, nullptr);
    engine::Spline* path = p->splineController->spline();
    const Vector3 half = path->GetPointPosition(FloaterCurrency::kHalfPoint);
    EXPECT_FLOAT_EQ(half.z, 0.0f);
    // The half point is random but stays flat, with z at 0, and within 15 of the start at (10,
    // 20).
    EXPECT_LE(Vector3(half.x - 10.0f, half.y - 20.0f, 0).magnitude(), 15.0f + 1e-3f);
    EXPECT_EQ(path->GetPointPosition(FloaterCurrency::kEndPoint), menu->diamond->position());
    EXPECT_EQ(engine::PlatformSystem::Current().haptics().played().size(), 1u);
    EXPECT_FLOAT_EQ(p->splineController->followSpeed, 400.0f);
    // Steps until the speed changes, since the frame of the turn depends on the random path. The
    // limit of 120 frames ends the loop if the turn never comes, and the check below then fails.
    for (int i = 0; i < 120 && p->splineController->followSpeed != 800.0f; ++i) Frame();
    EXPECT_FLOAT_EQ(p->splineController->followSpeed, 800.0f);  // past the half point
    // The piece has to be about halfway when it turns; the 0.05 allows for the place where a frame
    // happens to fall.
    EXPECT_GT(p->splineController->percent(), 0.5f - 0.05f);
    Frame(120);
    EXPECT_EQ(IdleInventory::TotalDiamond(), 1);
    EXPECT_EQ(Money(), 0);
    EXPECT_EQ(engine::FindObjectOfType<FloaterCurrency>(), nullptr);
}

TEST_F(FloaterTest, TicketPiecesInitTheirCounterAndMoneyGoesToTheMoneyIcon) {
    pieceCurrency = IdleInventory::GetCurrencyByType(CurrencyType::Ticket);
    floater->EarnCurrency(Vector3::zero, 1, false, 1);
    EXPECT_EQ(menu->ticketInits, 1);
    FloaterCurrency* p = engine::FindObjectOfType<FloaterCurrency>();
    EXPECT_EQ(p->splineController->spline()->GetPointPosition(2), menu->ticket->position());
    EXPECT_EQ(p->GetTarget("money"), menu->money->position());
    // A name without an icon of its own falls back to the money icon.
    EXPECT_EQ(p->GetTarget("gold"), menu->money->position());
    menu->hasTicketCounter = false;
    // Without a counter the ticket icon is still the target, and the gap is reported as a single
    // warning.
    EXPECT_EQ(p->GetTarget("ticket"), menu->ticket->position());
    EXPECT_EQ(log.Count("ticket currency", engine::LogLevel::Warning), 1);
}

TEST_F(FloaterTest, CutShortEveryShareIsCreditedOnce) {
    // 40 splits into 20 pieces of 2, starting 0.01 s apart. After 3 frames (0.05 s) some are
    // flying and the rest have not started.
    floater->EarnCurrency(Vector3::zero, 40, false, 40);
    Frame(3);                                 // a few pieces out
    floater->gameObject()->SetActive(false);  // the rest is credited at once
    // Pieces already out carry their own shares and must credit them when destroyed. Together with
    // the shares settled by the deactivation, this has to make 40 with no share missing or counted
    // twice.
    for (FloaterCurrency* p : engine::FindObjectsOfType<FloaterCurrency>()) engine::Object::Destroy(p->gameObject());
    Frame(2);
    EXPECT_EQ(Money(), 40);
    Frame(120);
    EXPECT_EQ(Money(), 40);
    floater->EarnCurrency(Vector3::zero, 5, false, 5);  // inactive: at once
    EXPECT_EQ(Money(), 45);
}

// Adds the magnet and pickups made by hand. The menu now hands out the floater, and the camera is
// orthographic so that a viewport point converts simply to the world and back.
class MagnetTest : public FloaterTest {
protected:
    MoneyMagnet* magnet = nullptr;
    engine::Camera* camera = nullptr;

    void SetUp() override {
        FloaterTest::SetUp();
        menu->floater = floater;
        camera = engine::Camera::main();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        // The camera stands at z = -10, so a viewport depth of 10 in the tests means the plane z =
        // 0.
        camera->transform()->SetPosition(Vector3(0, 0, -10));
        magnet = GameObject::Create("magnet")->AddComponent<MoneyMagnet>();
        magnet->moneyPoint = GameObject::Create("magnet point")->transform();
        Frame();
    }
    // The defaults make a pickup the magnet may take: the right layer and a value of 4. The
    // collider is stored on the item, and Touch passes that one to the hook.
    SimpleItem* Pickup(int layer = MoneyMagnet::kPickupLayer, int value = 4) {
        GameObject* go = GameObject::Create("pickup");
        go->SetLayer(layer);
        auto* item = go->AddComponent<SimpleItem>();
        item->currency = money;
        item->value = value;
        item->collider = go->AddComponent<engine::BoxCollider>();
        return item;
    }
    MoneyMagnet::CurrencyTweenGroup Group(MoneyMagnet::MyTweenType type) {
        MoneyMagnet::CurrencyTweenGroup group;
        group.currency = money;
        group.canCollect = true;
        // Delay and duration add up to 0.3 s, or 18 frames. Tests look before and after that
        // point.
        group.duration = 0.2f;
        group.delay = 0.1f;
        group.myTweenType = type;
        group.useHaptic = true;
        group.customPoint = GameObject::Create("custom point")->transform();
        return group;
    }
    void Touch(SimpleItem* item) { magnet->OnTriggerEnter(*item->collider.Get()); }
};

TEST_F(MagnetTest, OnlyListedCollectableKindsOnTheirLayerAreTaken) {
    SimpleItem* wrongLayer = Pickup(5);
    SimpleItem* noEntry = Pickup();
    Touch(wrongLayer);
    Touch(noEntry);
    auto off = Group(MoneyMagnet::MyTweenType::Jump);
    off.canCollect = false;
    magnet->currencyTweenGroup = {off};
    Touch(noEntry);
    Frame(40);
    // A pickup that was taken would have its collider off, as the next test shows. These two keep
    // theirs and stay without a parent.
    for (SimpleItem* item : {wrongLayer, noEntry}) {
        EXPECT_EQ(item->transform()->parent(), nullptr);
        EXPECT_TRUE(item->collider->enabled());
    }
    EXPECT_EQ(Money(), 0);
}

TEST_F(MagnetTest, EveryTweenKindCreditsOnItsLastTweenWithAHaptic) {
    placeHub->multiplier = 3.0f;  // never applied here
    for (auto type :
         {MoneyMagnet::MyTweenType::Jump, MoneyMagnet::MyTweenType::Move, MoneyMagnet::MyTweenType::Custom1}) {
        magnet->currencyTweenGroup = {Group(type)};
        // Money and haptics are compared with their values at the start of the pass, as both keep
        // growing over the three kinds.
        const int before = Money();
        const size_t haptics = engine::PlatformSystem::Current().haptics().played().size();
        SimpleItem* item = Pickup();
        Touch(item);
        // The second touch falls into the same flight. It must bring neither another 4 nor a
        // second haptic.
        Touch(item);  // already being collected
        EXPECT_FALSE(item->collider->enabled());
        // 10 frames are 0.17 s, before the last tween has ended. After 50 frames the plain value
        // of 4 must be there, not 12 with the multiplier.
        Frame(10);
        EXPECT_EQ(Money(), before) << static_cast<int>(type);
        Frame(40);
        EXPECT_EQ(Money(), before + 4) << static_cast<int>(type);
        EXPECT_EQ(engine::PlatformSystem::Current().haptics().played().size(), haptics + 1);
    }
}

TEST_F(MagnetTest, OnScreenTheSenderUsesOneFloaterPieceElseCreditsAtOnce) {
    auto group = Group(MoneyMagnet::MyTweenType::Jump);
    group.useCurrencySender = true;
    magnet->currencyTweenGroup = {group};
    placeHub->multiplier = 2.0f;
    // At the screen's right edge exactly: not inside, credited at once.
    Vector3 edge = camera->ViewportToWorldPoint(Vector3(1.0f, 0.5f, 10.0f));
    while (camera->WorldToViewportPoint(edge).x < 1.0f) edge.x += 1e-5f;
    // The conversion can round to slightly under 1, which would count as inside the screen. The
    // loop above therefore moves the point outwards in tiny steps until its viewport x is at least
    // 1.
    magnet->moneyPoint->SetPosition(edge);
    Touch(Pickup());
    Frame(20);
    EXPECT_EQ(Money(), 4);
    EXPECT_TRUE(Shares().empty());
    // In the middle: a note of 1 flies as one piece of the plain value.
    magnet->moneyPoint->SetPosition(camera->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 10.0f)));
    Touch(Pickup(MoneyMagnet::kPickupLayer, 1));
    // After 0.33 s the pickup's own flight is over and the piece it released is still on its way,
    // so the share is visible but not yet credited.
    Frame(20);
    EXPECT_EQ(Shares(), std::vector<int>{1});
    Frame(120);
    // The 4 from the edge plus 1. With the multiplier of 2 the piece would have brought 2 and the
    // total would be 6.
    EXPECT_EQ(Money(), 5);
    // Custom1 never flies a piece.
    auto custom = Group(MoneyMagnet::MyTweenType::Custom1);
    custom.useCurrencySender = true;
    magnet->currencyTweenGroup = {custom};
    // The magnet point is still in the middle of the screen and the sender is allowed, so it is
    // the tween kind that makes the difference: 5 + 4 = 9 with no piece.
    Touch(Pickup());
    Frame(40);
    EXPECT_EQ(Money(), 9);
    EXPECT_TRUE(Shares().empty());
}

TEST_F(MagnetTest, AKilledFlightStillCreditsOnce) {
    magnet->currencyTweenGroup = {Group(MoneyMagnet::MyTweenType::Move)};
    SimpleItem* item = Pickup();
    Touch(item);
    Frame(3);
    // The kill comes after 0.05 s, long before the flight could have ended by itself. The 40
    // frames after it cover the normal end as well, so a late second credit would show as 8.
    engine::Tweens::KillByTarget(item->transform());
    Frame(40);
    EXPECT_EQ(Money(), 4);
}

}  // namespace
}  // namespace carrying_testing
