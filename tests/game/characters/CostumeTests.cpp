/*
 * Checks how a player's costume and vehicle change together, on a player built afresh for each
 * test that needs one. A change asked of the player's brain should reach the wardrobe objects, the
 * animator triggers, the pizza area's reference and the non-chef event, and the tests read those
 * places back. Helpers from the shared fixture fill the wardrobe, journal and log that the checks
 * compare against. Build must run before the player is used, and counters or journals are cleared
 * after the set-up so that only the step under test is counted. The last test covers a preview
 * figure that has no brain.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "game/characters/player/FakePlayerController.h"
#include "tests/game/characters/CharacterTestSupport.h"

namespace character_testing {
namespace {

class CostumeTest : public CharacterTest {
protected:
    Player player;
    // Counts raises of onNonChefChanged. The first step after Build's wiring already adds one, so
    // tests that count a later change set it back to 0 first.
    int nonChefChanges = 0;

    // The listener is attached before Step because the player's start puts on the Alien costume in
    // that step and raises the event. Attached afterwards, it would miss that raise and the count
    // of 1 in the first test would fail.
    void Build() {
        MakeWallet();
        MakeGameManager();
        player = MakePlayer();
        MakePlayerRefs(player, {{GameAreaLevel::Pizza, {0, 0, 0}}});
        player.brain->onNonChefChanged.Attach([this] { ++nonChefChanges; });
        Step();
    }
    GameAreaLevelReference* Pizza() { return player.brain->playerRefs->FindArea(GameAreaLevel::Pizza); }
    bool Shown(ModelType model) { return wardrobe[model].object->activeSelf(); }
};

TEST_F(CostumeTest, ThePlayerStartsInTheAlienCostume) {
    Build();
    EXPECT_EQ(player.brain->currentModel, ModelType::Alien);
    EXPECT_EQ(nonChefChanges, 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "sprite"), 1);
    // Goes through every model, so a second figure left showing fails as surely as a missing
    // Alien.
    for (ModelType model : kModels) EXPECT_EQ(Shown(model), model == ModelType::Alien) << ModelTypeName(model);
    ASSERT_EQ(player.brain->characterAnimators.size(), 1u);
    EXPECT_EQ(player.brain->characterAnimators[0]->animator.Get(), wardrobe[ModelType::Alien].animator);
    EXPECT_TRUE(wardrobe[ModelType::Alien].animator->IsTriggerSet("none"));
}

TEST_F(CostumeTest, ACostumeOtherThanTheChefDropsTheVehicle) {
    Build();
    player.brain->SetModel(ModelType::Chef);
    // The vehicle goes on while the Chef is worn. It lifts the figure by 0.2 for Thor, against 0.3
    // for Boots and 0 for none, and is copied to the pizza area's reference, so both must be
    // undone when it is dropped.
    player.brain->SetVehicle(VehicleType::Thor);
    EXPECT_EQ(Pizza()->vehicleType, VehicleType::Thor);
    EXPECT_FLOAT_EQ(wardrobe[ModelType::Chef].object->transform()->localPosition().y, 0.2f);
    EXPECT_TRUE(wardrobe[ModelType::Chef].animator->IsTriggerSet("thor"));
    EXPECT_TRUE(wardrobe[ModelType::Chef].vehicleObjects[VehicleType::Thor]->activeSelf());
    nonChefChanges = 0;

    // One call has to clear the vehicle in the brain and in the area reference, raise the event
    // once, and move the animator and the stack over to the Witch's own objects.
    player.brain->SetModel(ModelType::Witch);
    EXPECT_EQ(player.brain->currentVehicle, VehicleType::None);
    EXPECT_EQ(Pizza()->vehicleType, VehicleType::None);
    EXPECT_EQ(nonChefChanges, 1);
    EXPECT_EQ(player.brain->characterAnimators[0]->animator.Get(), wardrobe[ModelType::Witch].animator);
    EXPECT_TRUE(wardrobe[ModelType::Witch].animator->IsTriggerSet("none"));
    EXPECT_FLOAT_EQ(wardrobe[ModelType::Witch].object->transform()->localPosition().y, 0.0f);
    // The stack sits at the vehicle's stack point.
    EXPECT_EQ(Pizza()->idleStack->firstStackTransform->parent(),
              wardrobe[ModelType::Witch].stackPoints[VehicleType::None]);
}

TEST_F(CostumeTest, TheChefKeepsItsVehicleAndRaisesNothing) {
    Build();
    player.brain->SetModel(ModelType::Chef);
    player.brain->SetVehicle(VehicleType::Boots);
    nonChefChanges = 0;
    // Moves the parent off its origin so that putting on the Chef again has something to undo. It
    // shows that asking for the costume already worn still runs the change: the parent returns to
    // zero while Boots and their 0.3 lift stay.
    player.brain->chefParent->SetLocalPosition({0, 3, 0});
    player.brain->SetModel(ModelType::Chef);
    EXPECT_EQ(player.brain->currentVehicle, VehicleType::Boots);
    EXPECT_EQ(nonChefChanges, 0);
    EXPECT_EQ(player.brain->chefParent->localPosition(), engine::Vector3::zero);
    EXPECT_FLOAT_EQ(wardrobe[ModelType::Chef].object->transform()->localPosition().y, 0.3f);
    EXPECT_TRUE(wardrobe[ModelType::Chef].animator->IsTriggerSet("boots"));
}

TEST_F(CostumeTest, AMissingGroupIsLoggedAndChangesNothing) {
    Build();
    auto& groups = player.changer->modelGroups;
    // The groups are cut after Build, on the live changer, so the lookups made by the later
    // SetModel and SetVehicle calls are what meet the gaps.
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [](const ModelGroup& g) { return g.modelType == ModelType::Stickman; }),
                 groups.end());
    // Taking the last entry removes Boots only while Boots stay last in the Chef group's
    // vehicleItems.
    for (auto& group : groups)
        if (group.modelType == ModelType::Chef) group.vehicleItems.pop_back();  // no Boots
    // The lookup has to fail before anything is hidden, or the player would be left with no figure
    // at all.
    player.brain->SetModel(ModelType::Stickman);
    EXPECT_EQ(player.brain->currentModel, ModelType::Alien);
    EXPECT_TRUE(Shown(ModelType::Alien));
    EXPECT_TRUE(log.Contains("no costume Stickman"));
    player.brain->SetModel(ModelType::Chef);
    player.brain->SetVehicle(VehicleType::Boots);
    EXPECT_EQ(player.brain->currentVehicle, VehicleType::None);
    EXPECT_TRUE(log.Contains("no Boots for costume Chef"));

    // Logged when the changer wakes.
    engine::LogCapture wake;
    MakeWardrobe(engine::GameObject::Create("Other"))->modelGroups.clear();
    auto* bare = engine::GameObject::Create("Bare");
    // Kept inactive while the component is added and given its group, since the check runs on
    // waking and would otherwise see an empty list.
    bare->SetActive(false);
    auto* changer = bare->AddComponent<ModelChanger>();
    changer->modelGroups.push_back(ModelGroup{});  // a Chef group with no vehicles
    bare->SetActive(true);
    EXPECT_TRUE(wake.Contains("no model group for Witch"));
    EXPECT_TRUE(wake.Contains("the Chef group has no Thor vehicle entry"));
}

TEST_F(CostumeTest, TheWardrobeShowsOnlyTheAskedPair) {
    Build();
    auto& groups = player.changer->modelGroups;
    // A second Witch group: of several matches, the last wins.
    ModelGroup second = groups[4];
    engine::GameObject* extra = engine::GameObject::Create("SecondWitch");
    second.objects.push_back(extra);
    groups.push_back(second);
    // Starts the particles of every vehicle, so the check below can tell that those other than
    // Thor's were stopped.
    for (auto& [vehicle, ps] : wardrobe[ModelType::Witch].particles) ps->Play();
    // Asks the wardrobe directly. Unlike SetModel on the brain, this lookup keeps a vehicle with a
    // costume other than the Chef.
    ModelChanger::ModelAndVehicle shown = player.changer->GetModelAndVehicleGroup(ModelType::Witch, VehicleType::Thor);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown.group, &groups.back());
    EXPECT_EQ(shown.vehicle->vehicleType, VehicleType::Thor);
    for (ModelType model : kModels) EXPECT_EQ(Shown(model), model == ModelType::Witch) << ModelTypeName(model);
    EXPECT_TRUE(extra->activeSelf());
    const WardrobeGroup& witch = wardrobe[ModelType::Witch];
    for (VehicleType vehicle : kVehicles) {
        EXPECT_EQ(witch.vehicleObjects.at(vehicle)->activeSelf(), vehicle == VehicleType::Thor);
        EXPECT_EQ(witch.particles.at(vehicle)->isPlaying(), vehicle == VehicleType::Thor);
    }
}

TEST_F(CostumeTest, ChangingWithAnAnimation) {
    Build();
    ModelChangeController* controller = MakeController(player);

    // nowWorn is the costume on the player as soon as the call returns, before any swap has run
    // out.
    struct Case {
        ModelType model;
        ModelType nowWorn;
        bool swap;
        int disabledVehicles;
    };
    // Each row starts from the Alien. For the Witch the call leaves the Chef on, disables one
    // vehicle, writes "button not usable" once and sets the controller's type to Witch. The
    // Stickman is put on directly, with none of that.
    const Case cases[] = {
        {ModelType::Chef, ModelType::Alien, false, 0},        {ModelType::Alien, ModelType::Chef, true, 1},
        {ModelType::Witch, ModelType::Chef, true, 1},         {ModelType::Woman, ModelType::Chef, true, 1},
        {ModelType::Stickman, ModelType::Stickman, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ModelTypeName(c.model));
        player.brain->SetModel(ModelType::Alien);
        // Cleared after the return to the Alien, so entries from that change are not counted for
        // the row.
        journal.clear();
        rewards->disabledVehicles = 0;
        player.brain->SetModelWithAnimation(c.model, true);
        EXPECT_EQ(player.brain->currentModel, c.nowWorn);
        EXPECT_EQ(rewards->disabledVehicles, c.disabledVehicles);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "button not usable"), c.swap ? 1 : 0);
        if (c.model == ModelType::Alien || c.model == ModelType::Witch) {
            EXPECT_EQ(controller->type(), c.model);
        }
        Step(250);  // a VIP swap runs out
    }
    try {
        // 7 matches no costume. The error is caught by hand because its text must name the
        // argument, which a plain check of the type would not show.
        player.brain->SetModelWithAnimation(static_cast<ModelType>(7), false);
        FAIL() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("modelType"), std::string::npos);
    }
}

TEST_F(CostumeTest, ThePreviewFigureOnlyShowsCostumes) {
    MakeWallet();
    MakeGameManager();
    engine::GameObject* go = engine::GameObject::Create("Preview");
    // Inactive until its fields are set, so it wakes with its wardrobe and model in place.
    go->SetActive(false);
    auto* preview = go->AddComponent<FakePlayerController>();
    preview->modelChanger = MakeWardrobe(go);
    preview->characterItem = playerItem;
    engine::GameObject* model = engine::GameObject::Create("PreviewModel");
    preview->model = model;
    go->SetActive(true);
    Step(3);
    EXPECT_EQ(preview->currentModel, ModelType::Chef);  // its start does nothing
    EXPECT_FLOAT_EQ(preview->forwardSpeed, 5.0f);
    preview->SetModel(ModelType::Witch);
    EXPECT_TRUE(wardrobe[ModelType::Witch].object->activeSelf());
    preview->SetActiveModels(false);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(preview->isActive);
    preview->SetActiveModels(true);
    EXPECT_TRUE(model->activeSelf() && preview->isActive);
}

}  // namespace
}  // namespace character_testing
