/*
 * Checks small screen helpers: the fade that hides a camera cut, layout adjustment by display,
 * level texts on panels and material matching for secondary fonts. The blink tests share a fixture
 * that builds a fade screen and a camera brain, then advance time to chosen moments and read the
 * image's alpha and the brain's blend time. The other tests each build their own engine and the
 * few objects they need, then read the result from the objects or from a recording fake.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFakes.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/ui/Screen.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "framework/ui/FadeScreen.h"
#include "framework/ui/TabletScaler.h"
#include "framework/ui/TextMaterialChanger.h"
#include "framework/ui/TextMaterialManager.h"
#include "framework/ui/UIController.h"
#include "framework/ui/VerticalScaler.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

// The level is declared before the engine so that it outlives the objects that use it. The clock
// in now starts at the first blink and does not include the start step each test runs beforehand.
struct BlinkTest : ::testing::Test {
    uitest::FakeLevel level;
    Engine engine;
    FadeScreen* fade = nullptr;
    Image* image = nullptr;
    CameraBrain* brain = nullptr;
    float now = 0.0f;
    void SetUp() override {
        brain = GameObject::Create("Main Camera")->AddComponent<CameraBrain>();
        // Any nonzero time works as the designed blend; 2 is easy to tell from the 0 set during a
        // blink.
        brain->defaultBlend.time = 2.0f;
        level.brain = brain;
        UiServices::Current()->SetCurrentLevel(&level);
        // The image and the blocker must be assigned before the fade screen's creation step, which
        // the batch delays to the end of this function.
        Engine::BuildBatch batch(engine);
        GameObject* root = GameObject::CreateWith<RectTransform>("FadeScreen");
        image = GameObject::CreateWith<RectTransform>("Fade", root->transform())->AddComponent<Image>();
        image->SetColor(Color(0, 0, 0, 0));
        GameObject* blocker = GameObject::CreateWith<RectTransform>("Blocker", root->transform());
        fade = root->AddComponent<FadeScreen>();
        fade->fadeImage = image;
        fade->disableImage = blocker;
    }
    void TearDown() override { UiServices::Current()->SetCurrentLevel(nullptr); }
    // Runs 0.05 s frames until `t` seconds after the first blink.
    void Until(float t) {
        // The half-frame margin absorbs float rounding: for 0.3 exactly six frames run, even if
        // six additions of 0.05 fall slightly short of 0.3.
        while (now + 0.025f < t) {
            engine.Step(0.05f);
            now += 0.05f;
        }
    }
};

TEST_F(BlinkTest, CutsDuringTheBlinkAndRestoresTheBlendAfterwards) {
    engine.Step(0.05f);  // start: brain taken, blocker off
    EXPECT_FALSE(fade->disableImage->activeSelf());
    fade->Blink(0.3f, true);
    // The blend drops to 0 within the Blink() call, so a camera change in the same frame already
    // cuts.
    EXPECT_EQ(brain->defaultBlend.time, 0.0f);
    Until(0.3f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    // The image is at its darkest at 0.3 s, but the blend stays at 0 a little longer. It comes
    // back between 0.35 s and 0.45 s, while the image is still fading out.
    Until(0.35f);
    EXPECT_EQ(brain->defaultBlend.time, 0.0f);
    Until(0.45f);
    EXPECT_EQ(brain->defaultBlend.time, 2.0f);
    EXPECT_GT(image->color().a, 0.0f);
    Until(0.6f);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
}

TEST_F(BlinkTest, SecondBlinkTakesOverFromWhereTheFirstWas) {
    engine.Step(0.05f);
    fade->Blink(0.3f, true);
    Until(0.15f);
    float mid = image->color().a;
    EXPECT_GT(mid, 0.0f);
    EXPECT_LT(mid, 1.0f);
    // The blend is already 0 at this moment. Remembering the current value again would make 0 the
    // one to restore, and the camera would keep cutting.
    fade->Blink(0.3f, true);
    Until(0.3f);  // the first fade would have ended here and turned back
    EXPECT_GT(image->color().a, mid);
    EXPECT_LT(image->color().a, 1.0f);
    // The second blink began at 0.15 s, so its fade in ends at 0.15 + 0.3 = 0.45 s and its fade
    // out at 0.75 s.
    Until(0.45f);
    EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    EXPECT_EQ(brain->defaultBlend.time, 0.0f);
    Until(0.6f);
    EXPECT_EQ(brain->defaultBlend.time, 2.0f);  // the remembered blend is the designed one
    Until(0.8f);
    EXPECT_FLOAT_EQ(image->color().a, 0.0f);
}

TEST_F(BlinkTest, BlinkWithoutResetRestoresAnOutstandingBlendAtOnce) {
    engine.Step(0.05f);
    fade->Blink(0.3f, true);
    Until(0.1f);
    // A blink that does not want the cut must not leave the first one's blend at 0, because it
    // replaces the fade that would have restored it.
    fade->Blink(0.3f, false);
    EXPECT_EQ(brain->defaultBlend.time, 2.0f);
    EXPECT_FALSE(fade->restorePending());
    // Runs well past both blinks to show that no late restore or reset changes the blend again.
    Until(1.0f);
    EXPECT_EQ(brain->defaultBlend.time, 2.0f);
}

TEST(ScreenHelpers, VerticalScalerLowersTheTopByTheDisplayShare) {
    Engine engine;
    Screen::SetResolution(1080, 1920);
    GameObject* canvas = GameObject::CreateWith<RectTransform>("Canvas");
    auto* target =
        static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>("Panel", canvas->transform())->transform());
    auto* scaler = canvas->AddComponent<VerticalScaler>();
    scaler->targetTransform = target;
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(target->offsetMax().x, 0.0f);
    // A negative y in offsetMax moves the top edge down. The 480 is a quarter of the 1920 height
    // set above, and x stays untouched.
    EXPECT_FLOAT_EQ(target->offsetMax().y, -480.0f);
}

// All three calls go into one list, so a comparison checks the order of the calls as well as their
// texts.
struct FakePanels : ILevelTextPanels {
    std::vector<std::string> writes;
    void UpdateGamePanelLevelIndex(const std::string& text, int index) override {
        writes.push_back("game " + text + " " + std::to_string(index));
    }
    void UpdateLevelFailedText(const std::string& text) override { writes.push_back("failed " + text); }
    void UpdateLevelSucceededText(const std::string& text) override { writes.push_back("succeeded " + text); }
};

TEST(ScreenHelpers, UIControllerWritesTheLevelToTheThreePanels) {
    uitest::FakeLevel level;
    FakePanels panels;
    Engine engine;
    auto* controller = GameObject::Create("UI")->AddComponent<UIController>();
    // Must return quietly with neither a level nor panels. A stray write would show up in the full
    // comparison at the end.
    controller->UpdateLevelIndex();  // nothing registered: nothing to do
    level.displayIndex = 12;
    UiServices::Current()->SetCurrentLevel(&level);
    UiServices::Current()->SetLevelTextPanels(&panels);
    controller->UpdateLevelIndex();
    // The game panel gets both the finished text and the bare number; the other two get the text
    // alone.
    EXPECT_EQ(panels.writes, (std::vector<std::string>{"game LEVEL 12 12", "failed LEVEL 12", "succeeded LEVEL 12"}));
}

TEST(ScreenHelpers, TabletScalerChangesOnlyOnATablet) {
    Engine engine;
    // The scaler's fields are filled inside a batch because it applies them in its creation step.
    // Each call therefore tests the display settings in force at that moment.
    auto make = [] {
        Engine::BuildBatch batch(*Engine::Current());
        GameObject* go = GameObject::CreateWith<RectTransform>("Hud");
        auto* layout = go->AddComponent<VerticalLayoutGroup>();
        auto* scaler = go->AddComponent<TabletScaler>();
        scaler->tabletPos = Vector3(10, 20, 0);
        scaler->tabletScale = Vector3(0.8f, 0.8f, 1);
        scaler->changePadding = true;
        scaler->newPadding = 40;
        scaler->verticalLayoutGroup = layout;
        return scaler;
    };
    TabletScaler* phone = make();
    EXPECT_FLOAT_EQ(phone->transform()->localScale().x, 1.0f);
    EXPECT_EQ(phone->verticalLayoutGroup->padding().top, 0);

    // The display is changed before the second scaler is built. 1536 by 2048 has a diagonal of
    // 2560 pixels, which at 264 dpi is about 9.7 inches.
    Screen::SetResolution(1536, 2048);
    PlatformSystem::Current().device().settings().dpi = 264.0f;
    TabletScaler* tablet = make();
    auto* rect = static_cast<RectTransform*>(tablet->transform());
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(rect->localScale().x, 0.8f);
    EXPECT_EQ(tablet->verticalLayoutGroup->padding().top, 40);
    Screen::SetResolution(1080, 1920);
}

TEST(ScreenHelpers, SecondaryFontTextsTakeTheDesignedLook) {
    Engine engine;
    auto look = std::make_shared<Material>("Outline");
    look->SetColor("_OutlineColor", Color(1, 0, 0, 1));
    look->SetFloat("_OutlineWidth", 0.2f);
    look->SetFloat("_UnrelatedValue", 9.0f);
    // Both texts start on this one material, so a value written to it by mistake would be visible
    // in the last checks.
    auto shared = std::make_shared<Material>("Default");
    GameObject* root = GameObject::CreateWith<RectTransform>("Root");
    auto addText = [&](const std::string& name, const std::string& font, Transform* parent) {
        auto* t = GameObject::CreateWith<RectTransform>(name, parent)->AddComponent<TextMeshProUGUI>();
        t->SetFont(FontAsset(font, shared));
        return t;
    };
    TextMeshProUGUI* main = addText("Main", "Main", root->transform());
    // Placed under the main text and not directly under the root, so the search has to go deeper
    // than one level.
    TextMeshProUGUI* second = addText("Second", "Arabic", main->transform());
    auto* manager = root->AddComponent<TextMaterialManager>();
    manager->targetTransform = root->transform();
    manager->mainFonts = {FontAsset("Main")};
    // Both entries match the Arabic font. The first one wins: the text ends with ArabicSDF and the
    // outline look, not with Other and a null material.
    manager->materialMatches = {{FontAsset("Arabic"), FontAsset("ArabicSDF"), look},
                                {FontAsset("Arabic"), FontAsset("Other"), nullptr}};
    manager->AddComponents();
    ASSERT_EQ(manager->texts.size(), 2u);
    // A text in a main font is collected but gets no changer.
    EXPECT_EQ(main->GetComponent<TextMaterialChanger>(), nullptr);
    auto* changer = second->GetComponent<TextMaterialChanger>();
    ASSERT_NE(changer, nullptr);
    EXPECT_EQ(second->font().name, "ArabicSDF");
    EXPECT_EQ(changer->targetMaterial, look);

    // Copies the outline values onto a material owned by this text. Properties outside the copied
    // set, such as _UnrelatedValue, are not carried over.
    changer->ChangeMaterialValues(look.get());
    EXPECT_TRUE(second->hasOwnMaterial());
    EXPECT_FLOAT_EQ(second->fontMaterial()->GetFloat("_OutlineWidth"), 0.2f);
    EXPECT_EQ(second->fontMaterial()->GetColor("_OutlineColor").r, 1.0f);
    EXPECT_FALSE(second->fontMaterial()->HasProperty("_UnrelatedValue"));
    EXPECT_FALSE(shared->HasProperty("_OutlineWidth"));  // the shared material is left alone
    // A changer without a target is what the check reports. The main text has no changer and so is
    // not listed.
    changer->targetMaterial = nullptr;
    EXPECT_EQ(manager->CheckNullReferences(), (std::vector<TextMeshProUGUI*>{second}));
}

}  // namespace
