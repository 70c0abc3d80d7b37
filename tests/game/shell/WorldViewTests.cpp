/*
 * Tests small world components one by one in bare scenes: fading walls, hiding what blocks the
 * view, texture tiling, mesh flip-books, seasonal models, random variants and the copies used for
 * navmesh baking. The shared fixture supplies an engine, a log capture and a fixed frame time, so
 * a duration is a number of frames. Objects whose components read their fields on waking are built
 * inactive and activated once complete. Some effects are read straight after activation, others
 * only after frames have run.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/rendering/Mesh.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/physics/BoxCollider.h"
#include "game/buildings/EnvironmentChanger.h"
#include "game/characters/player/PlayerRefs.h"
#include "game/shell/world/AnimatedMesh.h"
#include "game/shell/world/Fader.h"
#include "game/shell/world/HalloweenCharacterController.h"
#include "game/shell/world/MaterialFadeController.h"
#include "game/shell/world/MaterialTileRemapper.h"
#include "game/shell/world/NavmeshManager.h"
#include "game/shell/world/RandomOpener.h"
#include "game/state/managers/Level.h"
#include "game/state/managers/LevelManager.h"
#include "tests/support/TempFolder.h"

namespace world_testing {
namespace {

using namespace Game::Scripts;
using engine::GameObject;

constexpr float kFrame = 1.0f / 60.0f;

// Carries the player references as a level does, but its empty Start keeps the real level's
// start-up out of the test.
class QuietLevel : public Managers::Level {
public:
    void Start() override {}
};

class WorldViewTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse: the log is capturing before the
    // engine exists and until it is gone, and the folder outlasts both.
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};

    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
    // A null parent makes a root object. Without a material the renderer has only its color field
    // to show a fade, so such tests read color and not Alpha.
    static engine::MeshRenderer* MakeRenderer(const std::string& name, engine::Transform* parent,
                                              std::shared_ptr<engine::Material> material = nullptr) {
        auto* r = GameObject::Create(name, parent)->AddComponent<engine::MeshRenderer>();
        r->sharedMaterial = std::move(material);
        return r;
    }
    // Reads the renderer's own material, not the shared one, which the fade must leave alone.
    static float Alpha(engine::Renderer* r) { return r->material()->GetColor(Fader::kColor).a; }
};

TEST_F(WorldViewTest, FaderFadesItsOwnRenderersWhileTheCameraIsInside) {
    auto wallMaterial = std::make_shared<engine::Material>("wall");
    wallMaterial->SetColor(Fader::kColor, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
    GameObject* wall = GameObject::Create("Wall");
    // Inactive until the children are in place, so the fader finds them when it starts.
    wall->SetActive(false);
    auto* fader = wall->AddComponent<Fader>();
    engine::MeshRenderer* brick = MakeRenderer("Brick", wall->transform(), wallMaterial);
    engine::MeshRenderer* torch = MakeRenderer("Torch", wall->transform(), wallMaterial);
    GameObject::Create("Flame", torch->transform())->AddComponent<engine::ParticleSystem>();
    engine::MeshRenderer* elsewhere = MakeRenderer("OtherWall", nullptr, wallMaterial);
    wall->SetActive(true);
    Frame();
    // Brick is the only one collected: the torch is left out because a particle system sits
    // beneath it, and the other wall because it is not a child.
    ASSERT_EQ(fader->renderers().size(), 1u);
    EXPECT_EQ(fader->renderers()[0].Get(), brick);

    GameObject* cam = GameObject::Create("FollowCam");
    cam->SetTag("FollowerCam");
    auto* camCollider = cam->AddComponent<engine::BoxCollider>();
    GameObject* other = GameObject::Create("Customer");
    auto* otherCollider = other->AddComponent<engine::BoxCollider>();

    // The trigger handlers are called by hand, so no physics is needed and the timing starts at a
    // known frame. An untagged collider must change nothing, even after 45 frames, longer than a
    // whole fade.
    fader->OnTriggerEnter(*otherCollider);  // not the camera
    Frame(45);
    EXPECT_FLOAT_EQ(brick->color.a, 1.0f);

    fader->OnTriggerEnter(*camCollider);
    // Still under way at 0.35 s and finished after 43 frames, about 0.72 s. Checking in the middle
    // catches a fade that jumps straight to its end.
    Frame(21);  // 0.35 s
    EXPECT_GT(Alpha(brick), 0.1f);
    EXPECT_LT(Alpha(brick), 1.0f);
    Frame(22);
    EXPECT_NEAR(Alpha(brick), 0.1f, 1e-4f);
    EXPECT_NEAR(brick->color.a, 0.1f, 1e-4f);
    // Only alpha is written; the material's own red must survive the fade.
    EXPECT_FLOAT_EQ(brick->material()->GetColor(Fader::kColor).r, 0.5f);
    EXPECT_FLOAT_EQ(wallMaterial->GetColor(Fader::kColor).a, 1.0f);  // the shared asset is untouched
    EXPECT_FLOAT_EQ(torch->color.a, 1.0f);
    EXPECT_FLOAT_EQ(elsewhere->color.a, 1.0f);

    fader->OnTriggerExit(*camCollider);
    Frame(43);
    EXPECT_NEAR(Alpha(brick), 1.0f, 1e-4f);
}

TEST_F(WorldViewTest, ACameraInsideBeforeTheFadersStartFadesAtOnce) {
    GameObject* wall = GameObject::Create("Wall");
    auto* fader = wall->AddComponent<Fader>();
    engine::MeshRenderer* brick = MakeRenderer("Brick", wall->transform());
    GameObject* cam = GameObject::Create("FollowCam");
    cam->SetTag("FollowerCam");
    // Comes before any frame, so the fader has not started and has gathered no renderers. The
    // entry has to be remembered and acted on after the start, or the wall would stay opaque with
    // the camera inside.
    fader->OnTriggerEnter(*cam->AddComponent<engine::BoxCollider>());  // the first physics step
    Frame(45);
    EXPECT_NEAR(brick->color.a, 0.1f, 1e-4f);
}

TEST_F(WorldViewTest, MaterialFadeHidesOnlyWhatStandsJustInFrontOfThePlayer) {
    GameObject* player = GameObject::Create("Player");
    player->transform()->SetPosition({0, 0, 10});
    GameObject* refsObject = GameObject::Create("PlayerRefs");
    refsObject->SetActive(false);
    auto* refs = refsObject->AddComponent<PlayerRefs>();
    refs->playerTransform = player->transform();
    refsObject->SetActive(true);
    // Disabled before the first frame, so its start and update stay out of the test.
    GameObject::Create("LevelManager")->AddComponent<Managers::LevelManager>()->SetEnabled(false);
    GameObject::Create("Level")->AddComponent<QuietLevel>()->playerRefs = refs;

    auto* controller = GameObject::Create("Fades")->AddComponent<MaterialFadeController>();
    struct Case {
        float z;
        // With the player at z = 10, a renderer is hidden when it stands less than 5 units in
        // front. At 9.0 and 5.5 the gaps are 1 and 4.5, so both go; at 5.0 the gap is exactly 5
        // and at 10.0 it is 0, and both ends are excluded. The one at 11.0 is behind the player.
        // The sideways offset of 3 makes no difference.
        bool visibleAfter;
    } cases[] = {{9.0f, false}, {5.5f, false}, {5.0f, true}, {10.0f, true}, {11.0f, true}};
    std::vector<engine::MeshRenderer*> renderers;
    for (const Case& c : cases) {
        auto* r = MakeRenderer("R", nullptr);
        r->transform()->SetPosition({3, 0, c.z});
        controller->renderers.emplace_back(r);
        renderers.push_back(r);
    }
    Frame();
    controller->SetVisibleMaterials(false);
    for (size_t i = 0; i < renderers.size(); ++i) EXPECT_EQ(renderers[i]->enabled, cases[i].visibleAfter) << cases[i].z;
    // Brings back all of them, wherever they stand.
    controller->SetVisibleMaterials(true);
    for (auto* r : renderers) EXPECT_TRUE(r->enabled);
}

TEST_F(WorldViewTest, TilingFollowsScaleThemeAndMultiplier) {
    GameObject* themes = GameObject::Create("EnvironmentChanger");
    themes->SetActive(false);
    EnvironmentGroup group;
    group.tileMapMultiplier = 2.0f;
    themes->AddComponent<EnvironmentChanger>()->environmentGroups = {group};
    // Activated before the floor, so the theme's multiplier is there when the remapper wakes.
    themes->SetActive(true);

    auto shared = std::make_shared<engine::Material>("floor");
    GameObject* floor = GameObject::Create("Floor");
    floor->SetActive(false);
    floor->transform()->SetLocalScale({3, 1, 4});
    auto* r = floor->AddComponent<engine::MeshRenderer>();
    r->sharedMaterial = shared;
    auto* remapper = floor->AddComponent<MaterialTileRemapper>();
    remapper->tileMapMultiplier = 1.5f;
    remapper->useOffset = true;
    remapper->offset = {0.25f, 0.5f};
    // No frame follows: the remapper does its work during activation.
    floor->SetActive(true);
    const engine::Vector2 scale = r->material()->GetTextureScale(engine::Material::kMainTex);
    // Scale times own multiplier times theme multiplier: 3 * 1.5 * 2 = 9 across and 4 * 1.5 * 2 =
    // 12 along. The second value comes from the floor's z scale, as its y scale is 1.
    EXPECT_FLOAT_EQ(scale.x, 9.0f);
    EXPECT_FLOAT_EQ(scale.y, 12.0f);
    EXPECT_FLOAT_EQ(r->material()->mainTextureOffset().y, 0.5f);
    // Tiling goes to the renderer's own material; writing to the shared one would retile other
    // floors that use it.
    EXPECT_FLOAT_EQ(shared->GetTextureScale(engine::Material::kMainTex).x, 1.0f);
}

TEST_F(WorldViewTest, FlipBookKeepsItsFrameForTheSameNameAndWraps) {
    std::vector<std::shared_ptr<const engine::Mesh>> meshes;
    for (int i = 0; i < 3; ++i) meshes.push_back(std::make_shared<engine::Mesh>());
    GameObject* go = GameObject::Create("Pickup");
    auto* filter = go->AddComponent<engine::MeshFilter>();
    auto* flip = go->AddComponent<AnimatedMesh>();
    flip->filter = filter;
    flip->animationMeshes = meshes;
    // Without a random start the first frame shows mesh 0, and each further frame moves on by one.
    flip->Play("rotate", false);
    Frame();
    EXPECT_EQ(filter->mesh, meshes[0]);
    Frame();
    EXPECT_EQ(filter->mesh, meshes[1]);
    flip->Play("rotate", true);  // already playing: the frame goes on
    Frame();
    EXPECT_EQ(filter->mesh, meshes[2]);
    Frame();
    EXPECT_EQ(filter->mesh, meshes[0]);  // wrapped

    // Fixes the next draw, so the new name must start at index 1. The rounds after it use real
    // draws.
    engine::Random::ScriptIntDraws({1});
    flip->Play("spin", true);
    EXPECT_EQ(flip->animationIndex, 1);
    for (int round = 0; round < 20; ++round) {  // the last frame is never a random start
        // Clearing the name makes the next Play count as a new animation; with the same name it
        // would keep its frame and draw nothing.
        flip->animationName.clear();
        flip->Play("spin", true);
        EXPECT_LT(flip->animationIndex, 2);
    }

    // The start is drawn from 0 up to, but not including, the last index. Two meshes leave only 0,
    // so every round must give 0.
    flip->animationMeshes = {meshes[0], meshes[1]};
    for (int round = 0; round < 10; ++round) {
        flip->animationName.clear();
        flip->Play("two", true);
        EXPECT_EQ(flip->animationIndex, 0);
    }
}

TEST_F(WorldViewTest, EmptyFlipBookIsLoggedOnce) {
    GameObject* go = GameObject::Create("Pickup");
    auto* flip = go->AddComponent<AnimatedMesh>();
    flip->filter = go->AddComponent<engine::MeshFilter>();
    flip->Play("rotate", true);
    // Play and three frames all meet the empty list, but the message must not be repeated every
    // frame.
    Frame(3);
    EXPECT_EQ(log.Count("no meshes listed"), 1);
}

TEST_F(WorldViewTest, SeasonalModelSitsAtTheCustomersOrigin) {
    GameObject* customer = GameObject::Create("Customer");
    customer->transform()->SetPosition({4, 0, 2});
    GameObject* model = GameObject::Create("Pumpkin");
    model->transform()->SetPosition({9, 9, 9});
    // Moved, turned and later switched off, so Init has to undo all three. The local position and
    // rotation are what get reset, which puts the model exactly where the customer stands, at (4,
    // 0, 2).
    model->transform()->SetEulerAngles({0, 90, 0});
    auto* seasonal = model->AddComponent<HalloweenCharacterController>();
    model->SetActive(false);
    seasonal->Init(*customer->transform());
    EXPECT_TRUE(model->activeSelf());
    EXPECT_EQ(model->transform()->parent(), customer->transform());
    EXPECT_EQ(model->transform()->localPosition(), engine::Vector3::zero);
    EXPECT_NEAR(engine::Quaternion::Angle(model->transform()->localRotation(), engine::Quaternion::identity), 0.0f,
                1e-3f);
}

TEST_F(WorldViewTest, RandomOpenerShowsOneVariant) {
    // The opener chooses when it is activated, so its items are added first. No frame is needed
    // before reading the result.
    auto make = [](int count) {
        GameObject* go = GameObject::Create("Variants");
        go->SetActive(false);
        auto* opener = go->AddComponent<RandomOpener>();
        for (int i = 0; i < count; ++i) opener->myItems.emplace_back(GameObject::Create(engine::StrCat("V", i)));
        go->SetActive(true);
        return opener;
    };
    RandomOpener* single = make(1);
    EXPECT_TRUE(single->myItems[0]->activeSelf());

    // Scripted after the single opener has been built, so the draw of 2 goes to the opener with
    // three items.
    engine::Random::ScriptIntDraws({2});
    RandomOpener* three = make(3);
    EXPECT_EQ(three->randomNumber(), 2);
    EXPECT_FALSE(three->myItems[0]->activeSelf());
    EXPECT_TRUE(three->myItems[2]->activeSelf());

    // An empty list must end in one log line, with no attempt to pick an item.
    make(0);
    EXPECT_EQ(log.Count("no items listed"), 1);
}

// Follows the order of a bake: switch to the bake objects, find the markers, create copies, clear
// them, switch back. The copies depend on the markers found just before, so FindBakeItems has to
// come ahead of CreateTempItems.
TEST_F(WorldViewTest, BakeCopiesAreNamedInOrderAndClearedAtOnce) {
    GameObject* root = GameObject::Create("Navmesh");
    auto* manager = root->AddComponent<NavmeshManager>();
    manager->child = GameObject::Create("Temp", root->transform())->transform();
    GameObject* game = GameObject::Create("GameOnly");
    GameObject* bake = GameObject::Create("BakeOnly");
    manager->gameRelated = {game};
    manager->navmeshRelated = {bake};
    engine::Prefab block("Block", [](engine::Transform* parent) {
        GameObject* go = GameObject::Create("Block", parent);
        // The prefab's renderer starts disabled, so the check on the copies proves that
        // CreateTempItems turns it on.
        go->AddComponent<engine::MeshRenderer>()->enabled = false;
        return go;
    });
    for (float x : {1.0f, 2.0f}) {
        GameObject* marker = GameObject::Create("Marker");
        marker->transform()->SetPosition({x, 0, 0});
        marker->AddComponent<BakeItem>()->myObj = block;
    }
    manager->ReadyNavmeshObjects();
    EXPECT_FALSE(game->activeSelf());
    EXPECT_TRUE(bake->activeSelf());
    manager->FindBakeItems();
    ASSERT_EQ(manager->bakeItem.size(), 2u);
    manager->CreateTempItems();
    ASSERT_EQ(manager->tempObjects.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        GameObject* copy = manager->tempObjects[static_cast<size_t>(i)].Get();
        EXPECT_EQ(copy->name(), "TempItem" + std::to_string(i));
        EXPECT_EQ(copy->transform()->parent(), manager->child.Get());
        EXPECT_TRUE(copy->GetComponent<engine::MeshRenderer>()->enabled);
    }
    // Each copy takes its marker's position, and the second marker stands at x = 2, so the order
    // of the markers is kept.
    EXPECT_FLOAT_EQ(manager->tempObjects[1]->transform()->position().x, 2.0f);
    // No frame runs before the child count is read, so the copies must be destroyed immediately.
    // Destruction put off to the end of a frame would leave them under the parent.
    manager->ClearTempObjects();
    EXPECT_TRUE(manager->tempObjects.empty());
    EXPECT_EQ(manager->child->childCount(), 0);
    manager->UnreadyNavmeshObjects();
    EXPECT_TRUE(game->activeSelf());
    EXPECT_FALSE(bake->activeSelf());
}

}  // namespace
}  // namespace world_testing
