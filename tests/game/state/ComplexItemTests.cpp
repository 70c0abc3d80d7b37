/*
 * Tests items that act as sub-modes of one main item. Entering a sub-mode hides its world objects,
 * turns off the main item's canvases and stops rewards; leaving reverses this. FindComplexItems
 * links the items, and those links decide whether another sub-mode may open. Events and reward
 * changes land in a shared journal, which lets tests check their order as well as their presence.
 */
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/state/managers/ComplexItem.h"
#include "tests/game/state/ManagerFakes.h"

using namespace manager_testing;

namespace {

class ComplexItemTest : public ManagerTest {
protected:
    ComplexItem* main = MakeItem("Main");
    ComplexItem* map = MakeItem("Map");
    ComplexItem* mini = MakeItem("MiniGame");
    engine::Canvas* hud = engine::GameObject::CreateWith<engine::RectTransform>("Hud")->AddComponent<engine::Canvas>();
    engine::GameObject* world = engine::GameObject::Create("Buildings");

    ComplexItemTest() {
        // The three items are members and so exist before this body runs, which the search depends
        // on. An item created later is not linked.
        main->FindComplexItems();
        main->canvases = {hud};
        map->objects = {world};
        Note(main->onActivityChanged, "main onActivityChanged");
        Note(map->onEnter, "map onEnter");
        Note(map->onExit, "map onExit");
    }

    static ComplexItem* MakeItem(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<ComplexItem>();
    }
};

TEST_F(ComplexItemTest, FindingBuildsTheLists) {
    EXPECT_EQ(main->mainComplexItem.Get(), main);
    EXPECT_EQ(main->otherComplexItems.size(), 2u);
    // A sub-mode's list leaves out both itself and the main item, so with three items the map sees
    // only the mini game.
    ASSERT_EQ(map->otherComplexItems.size(), 1u);
    EXPECT_EQ(map->otherComplexItems[0].Get(), mini);
    EXPECT_EQ(mini->mainComplexItem.Get(), main);
}

TEST_F(ComplexItemTest, OneOpenSubModeBlocksTheOthers) {
    EXPECT_TRUE(mini->CanSet());
    EXPECT_FALSE(main->AnyComplexEnabled());
    map->OnEnter();
    // CanSet looks at the other sub-modes in the item's list. With the map open the mini game is
    // blocked, while the map itself is not.
    EXPECT_FALSE(mini->CanSet());
    EXPECT_TRUE(map->CanSet()) << "its own state is not in its list";
    EXPECT_TRUE(mini->AnyComplexEnabled());
    map->OnExit();
    EXPECT_TRUE(mini->CanSet());
    mini->changeBlock = true;
    EXPECT_FALSE(mini->CanSet()) << "a change block holds even with nothing open";
}

TEST_F(ComplexItemTest, MainItemsOwnStateIsNotASubMode) {
    // The main item is missing from the sub-modes' lists, so its active flag does not count as an
    // open sub-mode.
    main->isActive = true;
    EXPECT_FALSE(map->AnyComplexEnabled());
}

TEST_F(ComplexItemTest, EnterHidesTheWorldAndStopsOffersExitUndoesIt) {
    // Clearing drops anything noted during set-up, so the comparison below covers this call alone.
    journal.clear();
    map->OnEnter();
    EXPECT_TRUE(map->isActive);
    EXPECT_FALSE(world->activeSelf());
    EXPECT_FALSE(hud->enabled());
    // The order is part of the check: rewards change first, then the item's own event fires, and
    // the main item's event comes last.
    EXPECT_EQ(journal, (Journal{"rewards stopped", "map onEnter", "main onActivityChanged"}));
    journal.clear();
    map->SetEnter(false);
    EXPECT_FALSE(map->isActive);
    EXPECT_TRUE(world->activeSelf());
    EXPECT_TRUE(hud->enabled());
    EXPECT_EQ(journal, (Journal{"rewards working", "map onExit", "main onActivityChanged"}));
}

TEST_F(ComplexItemTest, OneExitOfTwoOpenTurnsTheMainCanvasesOn) {
    map->OnEnter();
    mini->OnEnter();
    mini->OnExit();
    EXPECT_TRUE(hud->enabled()) << "entries are not counted";
    EXPECT_TRUE(map->isActive);
    EXPECT_TRUE(main->AnyComplexEnabled());
}

TEST_F(ComplexItemTest, WithoutTheMainItemNothingChanges) {
    // Created after the search, this item has no main item. OnEnter logs that and leaves the flag,
    // the world object and the journal alone.
    ComplexItem* loose = MakeItem("Loose");
    loose->objects = {world};
    engine::LogCapture log;
    journal.clear();
    loose->OnEnter();
    EXPECT_FALSE(loose->isActive);
    EXPECT_TRUE(world->activeSelf());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.Contains("mainComplexItem is not set"));
    EXPECT_FALSE(loose->AnyComplexEnabled());
}

TEST_F(ComplexItemTest, EnterRoutineWaitsItsDelay) {
    // The override awaits the base routine first, so its note is written only once the delay has
    // passed.
    struct Timed : ComplexItem {
        Journal* journal = nullptr;
        engine::Routine EnterRoutine(bool state, float duration) override {
            co_await ComplexItem::EnterRoutine(state, duration);
            journal->push_back(state ? "entered" : "left");
        }
    };
    auto* timed = engine::GameObject::Create("Timed")->AddComponent<Timed>();
    timed->journal = &journal;
    timed->delayDuration = 0.5f;
    journal.clear();
    // The override hides the base's one-argument form, so the call has to name the base class.
    // That form still ends up in the override, as the "entered" note shows.
    timed->ComplexItem::EnterRoutine(true);
    // The half-second delay must still be running after 20 frames and be over by frame 35.
    Frame(20);
    EXPECT_TRUE(journal.empty());
    Frame(15);
    EXPECT_EQ(journal, (Journal{"entered"}));
}

TEST_F(ComplexItemTest, ClearingEmptiesTheListsOfTheItemAndItsOthers) {
    map->canvases = {hud};
    map->openCanvases = {hud};
    // Clearing through the main item reaches the items in its list too, including the map's
    // objects assigned by the fixture.
    main->ClearAllLists();
    EXPECT_TRUE(main->canvases.empty());
    EXPECT_TRUE(map->canvases.empty());
    EXPECT_TRUE(map->openCanvases.empty());
    EXPECT_TRUE(map->objects.empty());
}

}  // namespace
