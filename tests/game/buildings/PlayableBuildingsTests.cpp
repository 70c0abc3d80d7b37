// Playable check: the real player walks into real buy zones on a floor; headless, 1/60 s frames.
#include "BuildingTestSupport.h"

namespace building_testing {
namespace {

class PlayableBuildings : public BuildingTest {
protected:
    void AddTrigger(DropZone& zone) {
        auto* box = zone.gameObject()->AddComponent<engine::BoxCollider>();
        box->SetSize({2.0f, 1.0f, 2.0f});
        box->SetIsTrigger(true);
    }
    void PlacePlayer(engine::Vector3 at) { brain->transform()->SetPosition(at); }
};

TEST_F(PlayableBuildings, PayForOneBuildingThenPartOfTheNext) {
    engine::GameObject* floor = engine::GameObject::Create("Floor");
    floor->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    floor->AddComponent<engine::BoxCollider>()->SetSize({40.0f, 1.0f, 40.0f});
    MakeWorld();
    IdleInventory::SpendMoney(850);  // a wallet of 150
    fridge->cost.amount = 100;
    MakeBuildings();
    a.building->tutorialTarget = engine::GameObject::Create("Target")->transform();
    b.root->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    AddTrigger(*a.buy);
    AddTrigger(*b.buy);
    a.buy->actionStartDuration = 0.5f;
    b.buy->actionStartDuration = 0.5f;
    PlacePlayer({0.0f, 0.5f, 0.0f});
    BuildAll();

    // A's zone fills in 0.5 s, then 100 is paid over 1 s.
    float unlockedAt = -1.0f, openedAt = -1.0f, bShownAt = -1.0f;
    bool overshot = false;
    float t = kFrame;
    for (; t < 3.0f; t += kFrame) {
        Step();
        if (unlockedAt < 0 && RecordOf(a).unlocked) unlockedAt = t;
        const float scale = a.openObject->transform()->localScale().x;
        overshot = overshot || scale > 1.01f;  // the pop-in eases out past its size
        if (overshot && openedAt < 0 && std::abs(scale - 1.0f) < 1e-4f) openedAt = t;
        if (bShownAt < 0 && b.buy->gameObject()->activeInHierarchy()) bShownAt = t;
    }
    EXPECT_NEAR(unlockedAt, 1.5f, 0.1f);
    EXPECT_EQ(IdleInventory::TotalMoney(), 50);
    EXPECT_NEAR(openedAt - unlockedAt, 0.25f, 0.04f);  // popped in over 0.25 s from the next frame
    EXPECT_NEAR(bShownAt - unlockedAt, 0.75f, 0.04f);  // B's zone waits the zone delay
    EXPECT_TRUE(RecordOf(b).available);

    // Set into B's zone: 50 is all the wallet holds.
    PlacePlayer({10.0f, 0.5f, 0.0f});
    for (; t < 5.0f; t += kFrame) Step();
    EXPECT_EQ(RecordOf(b).cost.paidAmount, 50);
    EXPECT_EQ(menu->shakes, 1);
    PlacePlayer({-10.0f, 0.5f, 0.0f});
    for (; t < 6.0f; t += kFrame) Step();
    engine.reset();

    engine::Engine later{engine::EngineSettings{folder.path().string()}};
    engine::SaveStore& store = engine::SaveSystem::Store();
    Record savedA = store.Load<Record>("a", IdleFiles::Buildings(), Record{});
    Record savedB = store.Load<Record>("b", IdleFiles::Buildings(), Record{});
    IdleState wallet = store.Load<IdleState>(IdleFiles::Inventory(), IdleFiles::Inventory(), IdleState{});
    EXPECT_TRUE(savedA.unlocked);
    EXPECT_TRUE(savedB.available);
    EXPECT_FALSE(savedB.unlocked);
    EXPECT_EQ(savedB.cost.paidAmount, 50);
    const int* total = wallet.currencies.Find("money");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(*total, 0);
}

}  // namespace
}  // namespace building_testing
