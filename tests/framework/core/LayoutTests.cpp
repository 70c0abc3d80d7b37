/*
 * Checks how slot, tower and grid layouts name, order and position their objects. The component
 * tests pass a builder to the fixture, which registers it as a scene and loads it; the builder
 * adds a layout component, sets its fields and triggers generation. Assertions then read the
 * result from the child list under the layout's transform, where sibling order matters as much as
 * names. The last test calls the layout functions directly, with no engine, and compares sampled
 * places by index.
 */
#include <gtest/gtest.h>

#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/core/pools/Spawner.h"
#include "framework/core/scene/DebuggableGizmos.h"
#include "framework/core/scene/SlotCreator.h"
#include "framework/core/scene/SlotCreatorNew.h"
#include "framework/core/scene/SlotLayout.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

// The lambda builds a bare named object with no mesh, which is enough for tests that look at
// names, order and positions.
Prefab Cube() {
    return Prefab("Cube", [](Transform* parent) { return GameObject::Create("Cube", parent); });
}

// Keeps sibling order, so comparing the result with a list checks creation order as well as
// naming.
std::vector<std::string> ChildNames(const Transform& t) {
    std::vector<std::string> names;
    for (Transform* c : t.children()) names.push_back(c->gameObject()->name());
    return names;
}

int CountNamed(Engine& engine, const std::string& name) {
    int n = 0;
    // Skips null entries and objects already marked for destruction, so a zero count holds even if
    // a destroyed object is still listed.
    for (auto& go : engine.gameObjects())
        if (go && !go->isBeingDestroyed() && go->name() == name) ++n;
    return n;
}

// Each layout runs from a scene builder, as content/ does.
struct LayoutTest : ::testing::Test {
    Engine engine;
    // The body is copied into the registered builder, but test bodies capture their locals by
    // reference, so it must run while the test is still on the stack. Tests read those locals as
    // soon as Build returns, and so depend on the load running the builder before it returns.
    void Build(std::function<void()> body) {
        engine.scenes().registry().Register("Layout", [body](Scene) { body(); });
        SceneManager::LoadScene("Layout", LoadSceneMode::Additive);
    }
};

TEST_F(LayoutTest, FourSlotsOnThreeLayers) {
    GameObject* root = nullptr;
    Build([&] {
        root = GameObject::Create("Slots");
        auto* creator = root->AddComponent<SlotCreator>();
        creator->height = 3;
        // The order of the points sets the second number in a slot's name. With four points, child
        // index is layer * 4 + point, so child 5 is layer 1, point 1: "Slot:1-1".
        creator->points = {{1, 0, 1}, {-1, 0, 1}, {-1, 0, -1}, {1, 0, -1}};
        creator->slotTemplate = Cube();
        creator->CreateFourSlots();
    });
    const Transform& t = *root->transform();
    ASSERT_EQ(t.childCount(), 12);
    EXPECT_EQ(ChildNames(t).front(), "Slot:0-0");
    EXPECT_EQ(ChildNames(t)[5], "Slot:1-1");
    EXPECT_EQ(ChildNames(t).back(), "Slot:2-3");
    // Spacing is left at the component's defaults. A point at (1, 0, 1) lands at 0.4 on x and z,
    // and child 8, the first slot of layer 2, sits 2 * 0.2 = 0.4 above child 0.
    EXPECT_EQ(t.GetChild(0)->localPosition(), Vector3(0.4f, 0, 0.4f));
    EXPECT_NEAR(t.GetChild(8)->localPosition().y - t.GetChild(0)->localPosition().y, 0.4f, 1e-6f);
}

// Height is not set here, so this pins the default to zero layers: a point and a template alone
// create nothing.
TEST_F(LayoutTest, NoLayersNoSlots) {
    GameObject* root = nullptr;
    Build([&] {
        root = GameObject::Create("Slots");
        auto* creator = root->AddComponent<SlotCreator>();
        creator->points = {{1, 0, 1}};
        creator->slotTemplate = Cube();
        creator->CreateFourSlots();
    });
    EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(LayoutTest, TowerOrderSpacingAndAppend) {
    SlotCreatorNew* tower = nullptr;
    Build([&] {
        tower = GameObject::Create("Tower")->AddComponent<SlotCreatorNew>();
        tower->creatingObject = Cube();
        // Fractional amounts are cut down, not rounded: 2.9 gives two columns, so the tower holds
        // 2 * 3 * 1 = 6 items.
        tower->towerSizeByAmount = Vector3(2.9f, 3, 1);
        // The template has no mesh to measure, so the spacing is supplied by hand.
        tower->useCustomSize = true;
        tower->itemSize = Vector3(0.5f, 0.25f, 1);
        tower->CreateTower();
    });
    EXPECT_EQ(ChildNames(*tower->transform()),
              (std::vector<std::string>{"[0,0,0]", "[1,0,0]", "[0,1,0]", "[1,1,0]", "[0,2,0]", "[1,2,0]"}));
    ASSERT_EQ(tower->createdObjects.size(), 6u);
    // The last item is "[1,2,0]", so its position is 1 * 0.5 on x and 2 * 0.25 on y, which is 0.5
    // for both.
    EXPECT_EQ(tower->createdObjects[5]->transform()->localPosition(), Vector3(0.5f, 0.5f, 0));
    // A second call appends another six items instead of replacing the first six, and RemoveTower
    // then clears both batches from the list and from the hierarchy.
    tower->CreateTower();
    EXPECT_EQ(tower->createdObjects.size(), 12u);
    EXPECT_EQ(tower->transform()->childCount(), 12);
    tower->RemoveTower();
    EXPECT_TRUE(tower->createdObjects.empty());
    EXPECT_EQ(tower->transform()->childCount(), 0);
}

TEST_F(LayoutTest, TowerSpacesByTheMeasuredSizePlusOffsetAndClearMeshStripsTheLooks) {
    Prefab crate("Crate", [](Transform* parent) {
        GameObject* root = GameObject::Create("Crate", parent);
        GameObject* look = GameObject::Create("Look", root->transform());
        // The mesh sits on a scaled child, not on the root, so measuring has to look below the
        // root and take the child's scale into account.
        look->transform()->SetLocalScale(Vector3(0.5f, 0.2f, 0.4f));
        look->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveShape::Cube);
        look->AddComponent<MeshRenderer>();
        return root;
    });
    SlotCreatorNew* tower = nullptr;
    Build([&] {
        tower = GameObject::Create("Tower")->AddComponent<SlotCreatorNew>();
        tower->creatingObject = crate;
        tower->towerSizeByAmount = Vector3(1, 2, 2);
        tower->offset = 0.1f;
        tower->CreateTower();
    });
    // Creating the tower writes the measured size back to itemSize: the unit cube scaled to (0.5,
    // 0.2, 0.4), plus the 0.1 offset on each axis. Item 3 is one step along y and z, hence (0,
    // 0.3, 0.5).
    EXPECT_EQ(tower->itemSize, Vector3(0.6f, 0.3f, 0.5f));
    ASSERT_EQ(tower->createdObjects.size(), 4u);
    EXPECT_EQ(tower->createdObjects[3]->transform()->localPosition(), Vector3(0, 0.3f, 0.5f));
    tower->ClearMesh();
    for (auto& copy : tower->createdObjects) {
        // The lookup passes true so that components on inactive children would be found too; the
        // copies themselves stay in createdObjects.
        EXPECT_EQ(copy->GetComponentInChildren<MeshRenderer>(true), nullptr);
        EXPECT_EQ(copy->GetComponentInChildren<MeshFilter>(true), nullptr);
    }
}

TEST_F(LayoutTest, GridNamesPositionsAndRegeneration) {
    Spawner* spawner = nullptr;
    Build([&] {
        spawner = GameObject::Create("Grid")->AddComponent<Spawner>();
        spawner->width = 2;
        spawner->height = 3;
        // The column scales x, while the row scales both y and z. Cell [1][2] is therefore at (1 *
        // 1, 2 * 2, 2 * 3) = (1, 4, 6), and rows vary fastest in the child order.
        spawner->offset = Vector3(1, 2, 3);
        spawner->Generate();
    });
    const Transform& t = *spawner->transform();
    EXPECT_EQ(ChildNames(t), (std::vector<std::string>{"(0,0)", "(0,1)", "(0,2)", "(1,0)", "(1,1)", "(1,2)"}));
    EXPECT_EQ(spawner->grid()[1][2]->transform()->localPosition(), Vector3(1, 4, 6));
    // With no template prefab set, cells come from a built-in fallback that carries
    // DebuggableGizmos. No live object named "Slot" may remain in the engine once the cells have
    // their own names.
    EXPECT_NE(spawner->grid()[0][0]->GetComponent<DebuggableGizmos>(), nullptr);
    EXPECT_EQ(CountNamed(engine, "Slot"), 0);

    spawner->templatePrefab = Cube();
    spawner->width = 1;
    spawner->height = 1;
    // Regenerating replaces the previous grid: six children become one, now built from the
    // supplied prefab and so without the gizmo component.
    spawner->Generate();
    EXPECT_EQ(ChildNames(t), (std::vector<std::string>{"(0,0)"}));
    EXPECT_EQ(spawner->grid()[0][0]->GetComponent<DebuggableGizmos>(), nullptr);
}

TEST_F(LayoutTest, ZeroWidthClearsTheOldGridAndLeavesNoTemplate) {
    Spawner* spawner = nullptr;
    Build([&] {
        spawner = GameObject::Create("Grid")->AddComponent<Spawner>();
        // This child was never part of a grid, yet Generate removes it too. Anything parented
        // under the spawner is lost on generation, even when the new grid is empty.
        GameObject::Create("Old", spawner->transform());
        spawner->width = 0;
        spawner->Generate();
    });
    EXPECT_EQ(spawner->transform()->childCount(), 0);
    EXPECT_EQ(CountNamed(engine, "Old"), 0);
    EXPECT_EQ(CountNamed(engine, "Slot"), 0);
    EXPECT_TRUE(spawner->grid().empty());
}

// The same layouts with no scene at all, as content builders use them.
TEST(SlotLayoutTest, PlacesAndNamesForACountAndASpacing) {
    // Samples pair an index with the place expected there, so a case can check chosen corners of a
    // layout without listing it whole.
    struct Case {
        std::vector<SlotPlace> places;
        size_t count;
        std::vector<std::pair<size_t, SlotPlace>> samples;
    };
    const std::vector<Vector3> square{{1, 0, 1}, {-1, 0, 1}, {-1, 0, -1}, {1, 0, -1}};
    // The inputs cover zero layers, a fractional amount, a negative amount and zero width; the
    // zero and negative ones must give an empty list. In the first case index 5 is layer 1, point
    // 1: (-1, 0, 1) scaled by 0.4 and raised by 0.2 gives (-0.4, 0.2, 0.4).
    const Case cases[] = {
        {SlotLayout::Layers(square, 3, 0.4f, 0.2f),
         12,
         {{0, {"Slot:0-0", {0.4f, 0, 0.4f}}},
          {5, {"Slot:1-1", {-0.4f, 0.2f, 0.4f}}},
          {11, {"Slot:2-3", {0.4f, 0.4f, -0.4f}}}}},
        {SlotLayout::Layers(square, 0, 0.4f, 0.2f), 0, {}},
        {SlotLayout::Tower({2.9f, 3, 1}, {1, 0.5f, 2}),
         6,
         {{0, {"[0,0,0]", {0, 0, 0}}},
          {1, {"[1,0,0]", {1, 0, 0}}},
          {2, {"[0,1,0]", {0, 0.5f, 0}}},
          {5, {"[1,2,0]", {1, 1, 0}}}}},
        {SlotLayout::Tower({2, -1, 2}, {1, 1, 1}), 0, {}},
        {SlotLayout::Grid(2, 3, {1, 2, 3}), 6, {{1, {"(0,1)", {0, 2, 3}}}, {5, {"(1,2)", {1, 4, 6}}}}},
        {SlotLayout::Grid(0, 4, {1, 1, 1}), 0, {}},
    };
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        // Must be an ASSERT: the samples index into places, and a short list would be read out of
        // bounds. A failure leaves the test, so later cases do not run.
        ASSERT_EQ(c.places.size(), c.count) << "case " << k;
        for (const auto& [index, want] : c.samples) {
            EXPECT_EQ(c.places[index].name, want.name) << "case " << k;
            EXPECT_LT((c.places[index].localPosition - want.localPosition).magnitude(), 1e-6f) << want.name;
        }
    }
}

}  // namespace
