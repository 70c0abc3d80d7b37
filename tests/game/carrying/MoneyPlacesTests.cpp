#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/platform/HapticsService.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/pools/MyPooling.h"
#include "framework/core/pools/ZObjectPool.h"
#include "game/carrying/items/SimpleItem.h"
#include "game/carrying/money/CurrencySender.h"
#include "game/carrying/money/CurrencyStorage.h"
#include "game/carrying/money/PointRandomizer.h"
#include "game/state/managers/ManagerSeams.h"
#include "tests/game/carrying/CarryingTestSupport.h"

namespace carrying_testing {
namespace {

class MoneyPlaceHub : public FakeHub {
public:
    engine::Ref<engine::Transform> point;
    float multiplier = 1.0f;
    MoneyCollectType moneyCollectType() const override { return MoneyCollectType::Jump; }
    engine::Transform* moneyPoint() const override { return point.Get(); }
    float MoneyMultiplier() const override { return multiplier; }
};

class FakeMenu : public engine::Behaviour, public ICurrencyMenu {
public:
    engine::Ref<engine::RectTransform> canvas;
    engine::Ref<engine::Transform> money;
    CurrencyFloater* GetCurrencyFloater(const std::shared_ptr<Currency>&) override { return nullptr; }
    engine::RectTransform* moneyCanvas() const override { return canvas.Get(); }
    engine::Transform* moneyIcon() const override { return money.Get(); }
    engine::Transform* diamondIcon() const override { return nullptr; }
    engine::Transform* ticketIcon() const override { return nullptr; }
    bool InitTicketCounter(const std::shared_ptr<Currency>&) override { return false; }
};

class MoneyPlacesTest : public CarryingTest {
protected:
    MoneyPlaceHub* placeHub = nullptr;

    void SetUp() override {
        MakeWallet();
        player->transform()->SetPosition(Vector3(100, 0, 0));
        auto* level = engine::FindObjectOfType<Game::Scripts::Managers::Level>();
        placeHub = level->gameObject()->AddComponent<MoneyPlaceHub>();
        placeHub->point = GameObject::Create("money point")->transform();
        level->playerRefs = placeHub;
    }
    int Money() { return IdleInventory::TotalMoney(); }
};

TEST_F(MoneyPlacesTest, ACurrencyStorageThrowsOnlyItsFirstNoteOnce) {
    GameObject* go = GameObject::Create("money storage");
    go->SetActive(false);
    auto* storage = go->AddComponent<CurrencyStorage>();
    for (int i = 0; i < 3; ++i) storage->slots.push_back(GameObject::Create("note", go->transform())->transform());
    engine::Ref<engine::Transform> first = storage->slots[0];
    go->SetActive(true);
    Frame();
    storage->ThrowAllMoney();
    storage->ThrowAllMoney();
    Frame(20);  // landed (0.25 s)
    EXPECT_EQ(Money(), 5);
    EXPECT_TRUE(first);
    Frame(8);  // gone 0.1 s later
    EXPECT_FALSE(first);
    storage->ThrowAllMoney();
    Frame(30);
    EXPECT_EQ(Money(), 5);
    EXPECT_TRUE(storage->slots[1]);
    EXPECT_EQ(engine::PlatformSystem::Current().haptics().played().size(), 3u);
}

TEST_F(MoneyPlacesTest, ThePointRandomizerScattersPickupsThatTurnOnWhenTheyLand) {
    auto diamond = IdleInventory::GetCurrencyByType(CurrencyType::Diamond);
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
    scatter->SpawnCurrency(Vector3(5, 2, 5), 3, CurrencyType::Diamond, 0);
    EXPECT_EQ(engine::FindObjectsOfType<SimpleItem>().size(), 0u);
    scatter->SpawnCurrency(Vector3(5, 2, 5), 3, CurrencyType::Diamond, 4);
    auto items = engine::FindObjectsOfType<SimpleItem>();
    ASSERT_EQ(items.size(), 4u);
    for (SimpleItem* item : items) {
        EXPECT_EQ(item->value, 3);
        EXPECT_FALSE(item->collider->enabled());
    }
    Frame(20);
    for (SimpleItem* item : items) {
        const Vector3 at = item->transform()->position();
        EXPECT_LE(std::abs(at.x - 5.0f), 3.0f);
        EXPECT_LE(std::abs(at.z - 5.0f), 3.0f);
        EXPECT_NEAR(at.y, 2.0f, 1e-4f);
        EXPECT_TRUE(item->collider->enabled());
    }
}

class SenderTest : public MoneyPlacesTest {
protected:
    CurrencySender* sender = nullptr;
    ZorvStudio::ZObjectPool* pool = nullptr;
    FakeMenu* menu = nullptr;
    engine::Prefab icon{"money icon", [](engine::Transform* parent) {
                            return GameObject::CreateWith<engine::RectTransform>("money icon", parent);
                        }};
    void SetUp() override {
        MoneyPlacesTest::SetUp();
        GameObject* cam = GameObject::Create("camera");
        cam->transform()->SetPosition(Vector3(0, 0, -10));
        cam->AddComponent<engine::Camera>();
        cam->SetTag("MainCamera");
        menu = GameObject::Create("menu")->AddComponent<FakeMenu>();
        menu->canvas = static_cast<engine::RectTransform*>(GameObject::CreateWith<engine::RectTransform>("money canvas")->transform());
        menu->canvas->SetSizeDelta({1080, 1920});
        Game::Scripts::Managers::ManagerSeams::Current()->menuManager = menu;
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
    sender->SendMoneyToUI(*from->transform(), 2, 3);
    Frame(10);
    EXPECT_EQ(Money(), 0);
    Frame(25);
    EXPECT_EQ(Money(), 8);  // 2 x 4 (4.5 truncated)
    EXPECT_EQ(pool->freeCount(icon), 2);
    sender->SendMoneyToUI(*from->transform(), 1, 0);
    Frame(40);
    EXPECT_EQ(Money(), 8);
    sender->SetMoneySending(true);
    sender->SendMoneyToUI(*from->transform(), 3, 3);
    EXPECT_EQ(Money(), 12);  // one icon's worth, at once
}

TEST_F(SenderTest, IconsStartNearTheObjectsCanvasPointAsFirstSiblings) {
    GameObject* from = GameObject::Create("from");
    sender->SendMoneyToUI(*from->transform(), 1, 1);
    engine::Transform* first = menu->canvas->GetChild(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "money icon(Clone)");
    const engine::Vector2 sample = sender->CalculateUIMoneyTransform(*from->transform())->anchoredPosition();
    const engine::Vector2 at = static_cast<engine::RectTransform*>(first)->anchoredPosition();
    EXPECT_LE((at - sample).magnitude(), 55.0f + 1e-3f);
}

TEST_F(SenderTest, AnIconDestroyedOnTheWayStillCredits) {
    GameObject* from = GameObject::Create("from");
    sender->SendMoneyToUI(*from->transform(), 1, 7);
    Frame(5);
    for (engine::Transform* t : menu->canvas->children())
        if (t->gameObject()->name() == "money icon(Clone)") engine::Object::Destroy(t->gameObject());  // an unload
    Frame(5);
    EXPECT_EQ(Money(), 7);
    Frame(40);
    EXPECT_EQ(Money(), 7);
}

}  // namespace
}  // namespace carrying_testing
