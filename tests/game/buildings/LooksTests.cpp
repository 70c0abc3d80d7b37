// Material changers and the decor themes.
#include <stdexcept>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/storage/SaveSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/FadeScreen.h"
#include "game/buildings/EnvironmentChanger.h"
#include "game/buildings/MaterialChanger.h"
#include "game/state/managers/GameManager.h"
#include "game/state/saved/PersistManager.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace Game::Scripts;
// Same step as the 60 fps frame that Run divides by, so a test's seconds turn into a fixed count
// of engine steps.
constexpr float kFrame = 1.0f / 60.0f;

// Gives each test its own engine over its own temporary folder, so nothing saved by one test is
// found by the next.
class LooksTest : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    // Declared after the folder because it is built from its path; members are destroyed in
    // reverse order, so the engine is gone before the folder is.
    engine::Engine engine{engine::EngineSettings{folder.path().string()}};

    // Steps the engine by the nearest whole number of frames: adding 0.5 before the cast rounds,
    // so 0.25 s gives 15 frames even when the division lands just under 15.
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.Step(kFrame);
    }
};

// The parts are created by member initialisers, which works because the base class has already
// built the engine. The engine's objects are held by plain pointers, which are not deleted here.
class MaterialChangerTest : public LooksTest {
protected:
    MaterialChanger* changer = engine::GameObject::Create("Part")->AddComponent<MaterialChanger>();
    engine::MeshRenderer* renderer = engine::GameObject::Create("Mesh")->AddComponent<engine::MeshRenderer>();
    engine::BoxCollider* collider = engine::GameObject::Create("Col")->AddComponent<engine::BoxCollider>();
    engine::GameObject* related = engine::GameObject::Create("Related");
    int changes = 0;

    MaterialChangerTest() {
        // The null entry stands for a renderer that is gone: each look applied in these tests has
        // to skip it and still reach the real one.
        changer->renderers = {renderer, nullptr};
        changer->col = collider;
        changer->relatedItem = related;
        changer->transparentMaterial = std::make_shared<engine::Material>("glass");
        changer->passiveMaterial = std::make_shared<engine::Material>("grey");
        changer->activeMaterial = std::make_shared<engine::Material>("paint");
        changer->onMaterialChanged.Attach([this] { ++changes; });
        // Starts inactive so that the Transparent look can be seen switching it on.
        related->SetActive(false);
    }
};

TEST_F(MaterialChangerTest, EachLookSetsMaterialColliderAndRelatedObject) {
    // Transparent sets three things at once: the glass material, the collider off and the related
    // object on.
    changer->ChangeMaterial(MaterialType::Transparent);
    EXPECT_EQ(renderer->sharedMaterial, changer->transparentMaterial);
    EXPECT_FALSE(collider->enabled());
    EXPECT_TRUE(related->activeSelf());
    EXPECT_EQ(changes, 1);
    changer->ChangeMaterial(MaterialType::Transparent);  // the same look: nothing
    EXPECT_EQ(changes, 1);

    // Switched off by hand, so the check after Passive can tell "left alone" from "switched on
    // again".
    related->SetActive(false);
    changer->ChangeMaterial(MaterialType::Passive);
    EXPECT_EQ(renderer->sharedMaterial, changer->passiveMaterial);
    EXPECT_TRUE(collider->enabled());
    EXPECT_FALSE(related->activeSelf());  // left as it was
    changer->ChangeMaterial(MaterialType::Active);
    EXPECT_EQ(renderer->sharedMaterial, changer->activeMaterial);
    // None still counts as a change of type: it is stored and raises the event, which makes four
    // with Transparent, Passive and Active, while the repeated Transparent added nothing.
    changer->ChangeMaterial(MaterialType::None);  // no visual change
    EXPECT_EQ(renderer->sharedMaterial, changer->activeMaterial);
    EXPECT_EQ(changer->materialType, MaterialType::None);
    EXPECT_EQ(changes, 4);
}

// The flag has to hold in both directions: Transparent must not switch an enabled collider off,
// and Active must not switch a disabled one on.
TEST_F(MaterialChangerTest, ColliderIsLeftAloneWhenDisabledForIt) {
    changer->disableCollider = true;
    changer->ChangeMaterial(MaterialType::Transparent);
    EXPECT_TRUE(collider->enabled());
    collider->SetEnabled(false);
    changer->ChangeMaterial(MaterialType::Active);
    EXPECT_FALSE(collider->enabled());
}

TEST_F(MaterialChangerTest, AValueOutsideTheLooksIsAnError) {
    try {
        // The cast makes a value that matches none of the looks. It has to be refused before the
        // type is stored or the event raised, as the two checks after the catch show.
        changer->ChangeMaterial(static_cast<MaterialType>(7));
        // Reached when nothing was thrown; it records the failure and leaves the test.
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "mt");
    }
    EXPECT_EQ(changer->materialType, MaterialType::None);
    EXPECT_EQ(changes, 0);
}

TEST_F(MaterialChangerTest, ForceActiveAlwaysAppliesWithoutTheEvent) {
    changer->ChangeMaterial(MaterialType::Active);
    // The look is spoilt by hand while the stored type stays Active. ChangeMaterial(Active) would
    // now return early as "the same look", so ForceActive must skip that comparison to repair the
    // material and the collider.
    renderer->sharedMaterial = nullptr;
    collider->SetEnabled(false);
    changer->ForceActive();
    EXPECT_EQ(renderer->sharedMaterial, changer->activeMaterial);
    EXPECT_TRUE(collider->enabled());
    // Still the one event from the first ChangeMaterial.
    EXPECT_EQ(changes, 1);
}

// A scene with two themes, Default and Halloween, that differ in ground material, wall texture,
// button sprite and the pumpkin objects, so each part of a switch can be checked by name.
class DecorTest : public LooksTest {
protected:
    EnvironmentChanger* changer = nullptr;
    engine::MeshRenderer* ground = engine::GameObject::Create("Ground")->AddComponent<engine::MeshRenderer>();
    engine::MeshRenderer* wall = engine::GameObject::Create("Wall")->AddComponent<engine::MeshRenderer>();
    engine::MeshRenderer* pumpkinLight = engine::GameObject::Create("Light")->AddComponent<engine::MeshRenderer>();
    engine::GameObject* pumpkins = engine::GameObject::Create("Pumpkins");
    engine::Button* button = nullptr;
    engine::Image* image = nullptr;
    // Kept apart from the renderer so a test can check that the shared material itself is not
    // written to.
    std::shared_ptr<engine::Material> wallAsset = std::make_shared<engine::Material>("wall");
    int changed = 0;

    DecorTest() {
        // Both managers are made before the decor object, which takes its theme from the saved
        // state.
        Game::Scripts::Managers::GameManager::Instance();
        Game::Scripts::Managers::PersistManager::Instance();
        engine::GameObject* fade = engine::GameObject::Create("FadeScreen");
        fade->AddComponent<ZorvStudio::FadeScreen>()->fadeImage =
            engine::GameObject::CreateWith<engine::RectTransform>("FadeImage")->AddComponent<engine::Image>();
        engine::GameObject* ui = engine::GameObject::CreateWith<engine::RectTransform>("ThemeButton");
        button = ui->AddComponent<engine::Button>();
        image = ui->AddComponent<engine::Image>();
        wall->sharedMaterial = wallAsset;

        engine::GameObject* go = engine::GameObject::Create("Decor");
        // Inactive while its groups, renderers and button are filled in, so that it starts up with
        // complete data when it is set active below.
        go->SetActive(false);
        changer = go->AddComponent<EnvironmentChanger>();
        EnvironmentGroup normal;
        normal.type = EnvironmentType::Default;
        normal.backgroundMaterial = std::make_shared<engine::Material>("grass");
        normal.wall1 = engine::Texture("bricks");
        normal.sprite = engine::Sprite("sun");
        EnvironmentGroup spooky;
        spooky.type = EnvironmentType::Halloween;
        // Listed for Halloween and not for Default, so these are expected to be off at the start
        // and on after the switch.
        spooky.openObjects = {pumpkins};
        spooky.openRenderers = {pumpkinLight};
        spooky.backgroundMaterial = std::make_shared<engine::Material>("mud");
        spooky.wall1 = engine::Texture("cobwebs");
        spooky.sprite = engine::Sprite("moon");
        changer->environmentGroups = {normal, spooky};
        changer->backgroundRenderers = {ground};
        changer->wall1Renderers = {wall};
        changer->button = button;
        changer->buttonImage = image;
        go->SetActive(true);
        // Attached after the activation, so the counter covers the switches made by clicks and not
        // the setting up.
        changer->onEnvironmentChanged.Attach([this] { ++changed; });
        changer->InitButtonData();
    }
    // A function may share its name with the namespace Game: a name in front of :: is looked up
    // among namespaces and types, so both stay usable in this class.
    static Game::Scripts::Managers::GameManager& Game() { return *Game::Scripts::Managers::GameManager::Instance(); }
};

TEST_F(DecorTest, StartsOnTheSavedThemeWithTheButtonShowingTheOther) {
    EXPECT_EQ(ground->sharedMaterial->name(), "grass");
    EXPECT_EQ(wall->sharedMaterial->GetTexture("_MainTex").name, "bricks");
    EXPECT_EQ(wallAsset->GetTexture("_MainTex").name, "");  // the wall's own copy took it
    EXPECT_FALSE(pumpkins->activeSelf());
    EXPECT_FALSE(pumpkinLight->enabled);
    // The button shows the theme a click would lead to, hence Halloween's moon while Default is
    // on.
    EXPECT_EQ(image->sprite().name, "moon");
}

TEST_F(DecorTest, AClickSwitchesAfterTheDelayAndASecondOneMeanwhileDoesNothing) {
    button->onClick.Raise();
    // 30 frames, still inside the delay. The second click must neither restart the wait nor queue
    // another switch.
    Run(0.5f);
    button->onClick.Raise();
    EXPECT_EQ(Game().currentEnvironment, EnvironmentType::Default);
    EXPECT_EQ(engine::Tweens::KillById(ZorvStudio::FadeScreen::TweenID), 0);  // no blink towards Halloween
    // Now 0.75 s after the first click. Had the second click restarted the delay, which is longer
    // than 0.5 s, the switch could not have come yet.
    Run(0.25f);
    EXPECT_EQ(Game().currentEnvironment, EnvironmentType::Halloween);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(ground->sharedMaterial->name(), "mud");
    EXPECT_EQ(wall->sharedMaterial->GetTexture("_MainTex").name, "cobwebs");
    EXPECT_TRUE(pumpkins->activeSelf());
    EXPECT_TRUE(pumpkinLight->enabled);
    EXPECT_EQ(image->sprite().name, "sun");
    EXPECT_EQ(Game::Scripts::Managers::PersistManager::Instance()->data.environmentType, 1);
    // Long enough for a switch queued by the second click to show up as a second change.
    Run(1.0f);
    EXPECT_EQ(changed, 1);

    button->onClick.Raise();  // back towards Default: with a blink
    engine.Step(kFrame);
    // KillById returns how many tweens it ended, so counting the blink also stops it; the switch
    // below still has to come.
    EXPECT_GT(engine::Tweens::KillById(ZorvStudio::FadeScreen::TweenID), 0);
    Run(0.7f);
    EXPECT_EQ(Game().currentEnvironment, EnvironmentType::Default);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(changer->GetEnvironmentGroup().backgroundMaterial->name(), "grass");
}

TEST_F(DecorTest, RemoveNullItemsDropsMissingRenderers) {
    // One missing and one live entry: the null goes, the wall stays.
    changer->wall2Renderers = {nullptr, wall};
    changer->RemoveNullItems();
    EXPECT_EQ(changer->wall2Renderers.size(), 1u);
}

}  // namespace
