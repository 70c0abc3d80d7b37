/*
 * Checks that an ActivityChecker shows its own object just when the object it depends on cannot be
 * seen, either inactive or nearly transparent. SetUp wires the checker to a badge with an image,
 * and the test changes the badge, steps the engine once and reads the result.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/scene/ActivityChecker.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

struct ActivityCheckerTest : ::testing::Test {
    Engine engine;
    GameObject* dependency = nullptr;
    Image* image = nullptr;
    GameObject* shown = nullptr;
    void SetUp() override {
        dependency = GameObject::CreateWith<RectTransform>("Badge");
        image = dependency->AddComponent<Image>();
        shown = GameObject::Create("Hint");
        auto* checker = GameObject::Create("Checker")->AddComponent<ActivityChecker>();
        checker->dependency = dependency;
        checker->dependencyImage = image;
        checker->itself = shown;
    }
};

TEST_F(ActivityCheckerTest, FollowsTheDependencysVisibilityAndAlpha) {
    struct Case {
        bool dependencyActive;
        float alpha;
        bool shown;
    };
    // Alpha 0.05 still counts as unseen while 0.1 counts as seen, which pins the limit between
    // them. An inactive badge counts as unseen even at full alpha.
    for (const Case& c : {Case{true, 0.05f, true}, Case{true, 0.1f, false}, Case{true, 1.0f, false},
                          Case{false, 1.0f, true}, Case{true, 0.0f, true}}) {
        SCOPED_TRACE(c.alpha);
        dependency->SetActive(c.dependencyActive);
        image->SetColor(Color(1, 1, 1, c.alpha));
        engine.Step(1 / 60.f);
        EXPECT_EQ(shown->activeSelf(), c.shown);
    }
}

}  // namespace
