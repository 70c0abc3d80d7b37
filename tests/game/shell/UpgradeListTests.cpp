/*
 * Checks the upgrade list and the hire row against interface trees built by hand. The fixture
 * wires an UpgradeUI with two segments while its object is inactive, then activates and shows it
 * and runs frames so that rows and button handlers exist. Tests then change a character's record,
 * the money or the selected tab, and read texts, active flags and button states back from the
 * rows. The hire row is tested alone, with its own engine and no list around it.
 */
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/shell/staff/HireItemView.h"
#include "game/shell/staff/UpgradeUI.h"
#include "tests/game/shell/StaffTestSupport.h"

namespace staff_testing {
namespace {

engine::TextMeshProUGUI* MakeText(const std::string& name, engine::Transform* parent) {
    return GameObject::CreateWith<engine::RectTransform>(name, parent)->AddComponent<engine::TextMeshProUGUI>();
}

// Serves both as the prototype already standing in a segment and as the product of the row
// template, so the two carry the same full set of references.
UpgradeItemView* BuildRow(engine::Transform* parent) {
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("Row", parent);
    auto* view = go->AddComponent<UpgradeItemView>();
    view->iconImage =
        GameObject::CreateWith<engine::RectTransform>("Icon", go->transform())->AddComponent<engine::Image>();
    view->progressImage =
        GameObject::CreateWith<engine::RectTransform>("Fill", go->transform())->AddComponent<engine::Image>();
    view->titleText = MakeText("Title", go->transform());
    view->badgeText = MakeText("Badge", go->transform());
    view->priceText = MakeText("Price", go->transform());
    view->buyButton =
        GameObject::CreateWith<engine::RectTransform>("Buy", go->transform())->AddComponent<engine::Button>();
    view->rewardedButton =
        GameObject::CreateWith<engine::RectTransform>("Reward", go->transform())->AddComponent<engine::Button>();
    return view;
}

class UpgradeListTest : public StaffTest {
protected:
    UpgradeUI* list = nullptr;
    GameObject* contents[2] = {};
    engine::Transform* toggleParent = nullptr;

    UpgradeListTest() {
        MakeWorld();
        GameObject* go = GameObject::CreateWith<engine::RectTransform>("UpgradeUI");
        // Kept inactive while the fields are filled in, so the list does not start before its
        // templates, segments and content exist.
        go->SetActive(false);
        list = go->AddComponent<UpgradeUI>();
        list->popupContent = static_cast<engine::RectTransform*>(
            GameObject::CreateWith<engine::RectTransform>("Content", go->transform())->transform());
        toggleParent = GameObject::CreateWith<engine::RectTransform>("Tabs", list->popupContent.Get())->transform();
        toggleParent->gameObject()->AddComponent<engine::ToggleGroup>();
        GameObject* prototype = GameObject::CreateWith<engine::RectTransform>("TabPrototype", toggleParent);
        auto* protoToggle = prototype->AddComponent<engine::Toggle>();
        // Only the prototype is put in the group here; tabs made from the template below come
        // without one.
        protoToggle->SetGroup(toggleParent->gameObject()->GetComponent<engine::ToggleGroup>());
        list->togglePrototype = protoToggle;
        list->toggleTemplate = engine::Prefab("Tab", [](engine::Transform* parent) {
            GameObject* tab = GameObject::CreateWith<engine::RectTransform>("Tab", parent);
            tab->AddComponent<engine::Toggle>();
            // The label must be a child of the tab: the first test finds the caption through
            // GetComponentInChildren.
            MakeText("Label", tab->transform());
            return tab;
        });
        list->itemViewTemplate =
            engine::Prefab("UpgradeRow", [](engine::Transform* parent) { return BuildRow(parent)->gameObject(); });
        // The segment index doubles as the character number: 0 is the chef and 1 the worker, which
        // is why the first segment's rows have names starting with "0_" and the second tab is
        // named "1".
        for (int i = 0; i < 2; ++i) {
            contents[i] =
                GameObject::CreateWith<engine::RectTransform>("Segment" + std::to_string(i), list->popupContent.Get());
            auto& segment = list->segments[i];
            segment.title = i == 0 ? "Chef" : "Worker";
            segment.content = contents[i];
            segment.prototypeItemView = BuildRow(contents[i]->transform());
        }
        go->SetActive(true);
        list->Show(false);
        Frame(2);  // the list's start builds the rows; theirs binds the buttons
    }
    // Returns the rows in list order, so an index stands for a kind: 0 is CollectCapacity, 1
    // MovementSpeed and 4 Count. The pointers are plain copies of the list's references and last
    // only as long as the rows do.
    std::vector<UpgradeItemView*> Rows(int segment) {
        std::vector<UpgradeItemView*> rows;
        for (auto& r : list->segments[segment].items) rows.push_back(r.Get());
        return rows;
    }
};

TEST_F(UpgradeListTest, OneRowPerTableNamedByCharacterNumberAndKind) {
    auto rows = Rows(0);
    ASSERT_EQ(rows.size(), 5u);
    const char* names[] = {"0_CollectCapacity", "0_MovementSpeed", "0_CollectDuration", "0_DropDuration", "0_Count"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i]->gameObject()->name(), names[i]);
        EXPECT_TRUE(rows[i]->gameObject()->activeSelf());
        EXPECT_EQ(rows[i]->transform()->parent(), contents[0]->transform());
    }
    // The prototypes stay in the tree but are switched off, so just the built rows and tabs show.
    EXPECT_FALSE(list->segments[0].prototypeItemView->gameObject()->activeSelf());
    EXPECT_FALSE(list->togglePrototype->gameObject()->activeSelf());
    ASSERT_TRUE(list->segments[1].toggle);
    EXPECT_EQ(list->segments[1].toggle->gameObject()->name(), "1");
    EXPECT_EQ(list->segments[1].toggle->GetComponentInChildren<engine::TextMeshProUGUI>()->text(), "Worker");
    EXPECT_TRUE(list->segments[0].toggle->isOn());
    EXPECT_FALSE(list->segments[1].toggle->isOn());
    EXPECT_EQ(rows[0]->titleText->text(), "CollectCapacity");
    EXPECT_EQ(rows[0]->priceText->text(), "$100");
    EXPECT_EQ(rows[0]->iconImage->sprite().name, "icon_CollectCapacity");
}

TEST_F(UpgradeListTest, SelectingATabShowsOnlyItsSegmentFilledFromItsCharacter) {
    // Set after the rows were first built and with no Reload, so the badge can read 2 only if
    // selecting the tab fills its rows from the current record.
    SetLevel(worker, CharacterLevelUpgradeType::MovementSpeed, 2);
    // Raises the event directly instead of switching the toggle, which tests the list's listener
    // and not the toggle group.
    list->segments[1].toggle->onValueChanged.Raise(true);
    EXPECT_EQ(list->groupIndex, 1);
    EXPECT_FALSE(contents[0]->activeSelf());
    EXPECT_TRUE(contents[1]->activeSelf());
    auto rows = Rows(1);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1]->Item().CharacterItem, worker);
    EXPECT_EQ(rows[1]->badgeText->text(), "2");
    EXPECT_EQ(rows[1]->priceText->text(), "$200");
}

TEST_F(UpgradeListTest, ButtonsBuyWithMoneyOrGrantFree) {
    auto rows = Rows(0);
    EXPECT_FALSE(rows[0]->rewardedButton->gameObject()->activeSelf());  // priced in money
    EXPECT_FALSE(rows[0]->buyButton->interactable());
    // Exactly the $100 that row 0 costs: having just enough must enable the button, and the
    // purchase must bring the money back to 0.
    IdleInventory::EarnMoney(100);
    list->Reload();
    EXPECT_TRUE(rows[0]->buyButton->interactable());
    rows[0]->buyButton->onClick.Raise();
    EXPECT_EQ(Table(chef, CharacterLevelUpgradeType::CollectCapacity)->currentLevel, 1);
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);
    EXPECT_EQ(rows[0]->badgeText->text(), "1");

    // With the level now at 1, entry 1 holds the cost of the next step. Making it a rewarded cost
    // brings out the other button after a Reload, and pressing that raises the level to 2.
    Table(chef, CharacterLevelUpgradeType::CollectCapacity)->upgrades[1]->cost.costType = CostType::Rewarded;
    list->Reload();
    EXPECT_TRUE(rows[0]->rewardedButton->gameObject()->activeSelf());
    rows[0]->rewardedButton->onClick.Raise();  // no advertisement, no money
    EXPECT_EQ(Table(chef, CharacterLevelUpgradeType::CollectCapacity)->currentLevel, 2);
    EXPECT_EQ(ads->shows, 0);
    EXPECT_EQ(IdleInventory::TotalMoney(), 0);
}

TEST_F(UpgradeListTest, UnknownKindAndMissingRowsAreLoggedAndSkipped) {
    auto record = IdleInventory::GetCharacterData(chef);
    // Swapping one table for another keeps the number at five, so the unknown kind is the only
    // thing wrong in the first Reload. Its row is skipped and goes on showing the Count item it
    // had.
    record->upgrades.Remove("Count");
    record->upgrades.Set("Juggling", CharacterLevelUpgrade{});
    list->Reload();
    EXPECT_EQ(log.Count("\"Juggling\" is not an upgrade kind"), 1);
    EXPECT_EQ(Rows(0)[4]->Item().upgradeType, CharacterLevelUpgradeType::Count);  // kept
    // Putting Count back makes six tables for the five rows built at the start. Reload adds no row
    // for the extra one and logs it instead.
    record->upgrades.Set("Count", CharacterLevelUpgrade{});
    list->Reload();
    EXPECT_EQ(log.Count("more tables than rows"), 1);
}

TEST(HireItemViewTest, ShowsCountPriceAndButtons) {
    engine::testing::TempFolder folder;
    // Declared after the folder and so destroyed before it, which keeps the path valid for the
    // engine's whole life.
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};
    GameObject* go = GameObject::CreateWith<engine::RectTransform>("Hire");
    auto* view = go->AddComponent<HireItemView>();
    view->badgeText = MakeText("Badge", go->transform());
    view->priceText = MakeText("Price", go->transform());
    view->buyButton =
        GameObject::CreateWith<engine::RectTransform>("Buy", go->transform())->AddComponent<engine::Button>();
    view->rewardedButton =
        GameObject::CreateWith<engine::RectTransform>("Reward", go->transform())->AddComponent<engine::Button>();
    HireItem item;
    item.totalCount = 3;
    item.WorkerItem = std::make_shared<ZorvStudio::ArcadeIdleSystem::WorkerItem>();
    item.WorkerItem->cost.amount = 400;
    // Switches off the buy button alone; the rewarded button must stay usable for a worker the
    // player cannot afford.
    item.CanBuy = false;
    view->SetItem(item);
    view->Refresh();
    EXPECT_EQ(view->badgeText->text(), "3");
    EXPECT_EQ(view->priceText->text(), "$400");
    EXPECT_FALSE(view->buyButton->interactable());
    EXPECT_TRUE(view->rewardedButton->interactable());
}

}  // namespace
}  // namespace staff_testing
