// The model library: the real file dresses every placed prefab it names, a broken file leaves the
// recipes' looks with one error line, and the walkers' step rests exactly when they stand.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "content/models/ModelLibrary.h"
#include "content/models/WalkBob.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "tests/support/TempFolder.h"

namespace {

using Game::Content::Models::ModelLibrary;
using Game::Content::Models::WalkBob;

// The capture is set up before Shared() is called, so errors logged during that call are counted.
TEST(ModelLibrary, TheShippedFileReadsAndNamesOnlyKnownModels) {
    engine::LogCapture log;
    const ModelLibrary& library = ModelLibrary::Shared();
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);
    // dressings is keyed by prefab name, while models, checked below, is keyed by model name.
    for (const char* prefab : {"Player", "DoughTable", "PizzaMachine", "Checkout", "MoneyPile", "MachineWorker", "Cafe",
                               "Dough", "CustomerNote", "Customer", "Worker"})
        EXPECT_TRUE(library.dressings.contains(prefab)) << prefab;
    for (const char* costume : {"Alien", "Woman", "Stickman", "Witch"})
        EXPECT_TRUE(library.models.contains(costume)) << costume;
}

TEST(ModelLibrary, ABrokenFileLeavesThePlainLooksWithOneErrorLine) {
    engine::testing::TempFolder folder;
    // Each text has a single fault, and says is the part of the error line that tells it from the
    // others: bad syntax, an unknown shape, a colour of two numbers, a dressing that points at a
    // model not listed.
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"{not json", "is not valid JSON"},
        {R"({"models": {"A": {"parts": [{"shape": "Pyramid"}]}}})", "names no shape"},
        {R"({"models": {"A": {"parts": [{"shape": "Cube", "color": [1, 0]}]}}})", "3 or 4 components"},
        {R"({"models": {}, "dress": {"P": [{"on": "{}", "model": "Missing"}]}})", "names no model"},
    };
    for (const auto& c : cases) {
        const auto file = folder.path() / "Models.json";
        // Opening the stream truncates the previous case's text, and the temporary closes at the
        // end of the statement, so the file is complete before Load reads it.
        std::ofstream(file, std::ios::binary) << c.text;
        // A capture of its own for each case keeps the count of one from adding up over the loop.
        engine::LogCapture log;
        ModelLibrary library = ModelLibrary::Load(file.string());
        // A fault anywhere empties both tables, so no half-read library is used.
        EXPECT_TRUE(library.models.empty()) << c.text;
        EXPECT_TRUE(library.dressings.empty()) << c.text;
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1) << c.text;
        EXPECT_TRUE(log.Contains(c.says)) << c.text;
    }
    engine::LogCapture log;
    // This file was never written: a missing file ends like a broken one, with an empty library
    // and one error.
    EXPECT_TRUE(ModelLibrary::Load((folder.path() / "none.json").string()).models.empty());
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
}

TEST(ModelLibrary, DressingReplacesTheRecipesLookAndKeepsItWhereAsked) {
    engine::Engine engine;
    engine::testing::TempFolder folder;
    const auto file = folder.path() / "Models.json";
    // In "on", {} stands for the root object's name, so {}Top finds ThingTop under Thing. The star
    // matches any ending, so Slot* finds both Slot0 and Slot1.
    std::ofstream(file, std::ios::binary) << R"({"models": {"M": {"parts": [{"shape": "Sphere"}, {"shape": "Cube"}]}},
        "dress": {"P": [{"on": "{}Top", "model": "M"}, {"on": "Slot*", "model": "M", "keep": true}]}})";
    ModelLibrary library = ModelLibrary::Load(file.string());
    // Gives the owner a capsule child, standing in for the look a recipe builds.
    auto look = [](engine::GameObject* owner) {
        engine::GameObject* go = engine::GameObject::Create(owner->name() + "Look", owner->transform());
        go->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(engine::PrimitiveShape::Capsule);
        go->AddComponent<engine::MeshRenderer>();
    };
    engine::GameObject* root = engine::GameObject::Create("Thing");
    engine::GameObject* top = engine::GameObject::Create("ThingTop", root->transform());
    look(top);
    engine::GameObject* slot0 = engine::GameObject::Create("Slot0", root->transform());
    // Slot1 hangs under ThingTop and has no look of its own. It checks that matching goes below
    // the root's direct children and that replacing the look of ThingTop leaves its other children
    // in place.
    engine::GameObject* slot1 = engine::GameObject::Create("Slot1", top->transform());
    look(slot0);
    library.Dress("P", root);
    // Lists the meshes of direct children in child order. Children without a MeshFilter are
    // skipped, so Slot1 does not show up among the shapes of ThingTop.
    auto shapes = [](engine::GameObject* go) {
        std::vector<engine::PrimitiveShape> out;
        for (int i = 0; i < go->transform()->childCount(); ++i)
            if (auto* f = go->transform()->GetChild(i)->gameObject()->GetComponent<engine::MeshFilter>())
                out.push_back(f->mesh->shape);
        return out;
    };
    using S = engine::PrimitiveShape;
    EXPECT_EQ(shapes(top), (std::vector<S>{S::Sphere, S::Cube}));
    // With keep the capsule stays first and the model's parts follow it; without keep, as on
    // ThingTop, the capsule is gone as soon as Dress returns.
    EXPECT_EQ(shapes(slot0), (std::vector<S>{S::Capsule, S::Sphere, S::Cube}));
    EXPECT_EQ(shapes(slot1), (std::vector<S>{S::Sphere, S::Cube}));
}

TEST(WalkBob, TheAnimatorsVelocityBobsAndLeansAndStandingStillRestsExactly) {
    engine::Engine engine;
    engine::GameObject* walker = engine::GameObject::Create("Walker");
    auto* animator = walker->AddComponent<engine::Animator>();
    engine::GameObject* body = engine::GameObject::Create("WalkerLook", walker->transform());
    body->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
    body->AddComponent<engine::MeshRenderer>();
    // Shares the body's name, so the translucent black colour is what marks it as a shadow, which
    // must stay on the floor while the body bobs.
    engine::GameObject* shadow = engine::GameObject::Create("WalkerLook", walker->transform());
    shadow->AddComponent<engine::MeshRenderer>()->color = engine::Color(0, 0, 0, 0.3f);
    // Added last, when the body and the shadow already exist for it to find.
    walker->AddComponent<WalkBob>();
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(body->transform()->localPosition(), engine::Vector3(0.0f, 1.0f, 0.0f));

    animator->SetFloat("Velocity", 1.0f);
    float highest = 0.0f, forward = 0.0f;
    // One second of walking. The largest values are kept because the bob rises and falls, and the
    // last frame could catch it at any height.
    for (int i = 0; i < 60; ++i) {
        engine.Step(1.0f / 60.0f);
        highest = std::max(highest, body->transform()->localPosition().y);
        forward = std::max(forward, body->transform()->localPosition().z);
    }
    // Half the bob height is enough, since frames need not land on the exact peak.
    EXPECT_GT(highest, 1.0f + 0.5f * WalkBob::kBobHeight);
    EXPECT_GT(forward, 0.05f);  // the head leans into the walk
    EXPECT_EQ(shadow->transform()->localPosition(), engine::Vector3::zero);

    animator->SetFloat("Velocity", 0.0f);
    // Two seconds let the motion settle. The checks then ask for the starting pose with no
    // tolerance, so an offset left over from each walk would show.
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60.0f);
    EXPECT_EQ(body->transform()->localPosition(), engine::Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(body->transform()->localRotation(), engine::Quaternion::identity);
}

}  // namespace
