// The high-score platform and its blocks, and the money storage.
#include <gtest/gtest.h>

#include "engine/animation/ParticleSystem.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/rendering/Mesh.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "templates/runner/HighScorePlatform.h"
#include "templates/runner/MyStorage.h"
#include "tests/templates/runner/RunnerFixture.h"

using namespace runner_testing;
using engine::Vector3;
using Game::Scripts::Runner::HighScoreBlock;
using Game::Scripts::Runner::HighScorePlatform;
using Game::Scripts::Runner::MyStorage;

namespace {

// Gives the box its text as a child object, which is why TextUnder searches the children.
engine::GameObject* Box(const std::string& name, engine::Transform* parent) {
    engine::GameObject* box = engine::GameObject::Create(name, parent);
    box->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Primitive(engine::PrimitiveShape::Cube);
    box->AddComponent<engine::MeshRenderer>();
    engine::GameObject::Create(name + "Text", box->transform())->AddComponent<engine::TextMeshProUGUI>();
    return box;
}

// The block is returned before any step, so its score and colour are set by the time it starts.
HighScoreBlock* Block(int score, float z, engine::Color color) {
    engine::GameObject* go = engine::GameObject::Create("Block" + std::to_string(score));
    go->transform()->SetPosition({0.0f, 0.0f, z});
    auto* block = go->AddComponent<HighScoreBlock>();
    block->leftBox = Box("Left", go->transform());
    block->rightBox = Box("Right", go->transform());
    block->score = score;
    block->color = color;
    return block;
}

// Expects a box made by Box; a box without a text child would be dereferenced as null here.
std::string TextUnder(engine::GameObject* box) {
    return box->GetComponentInChildren<engine::TextMeshProUGUI>()->text();
}

TEST_F(RunnerTest, BlocksWearTheirColourAndReadTheirScore) {
    // The alpha of 1/255 is nearly invisible if drawn as it is. The material keeps the value
    // unchanged, while the renderer's colour takes the same red, green and blue with an alpha of
    // 1.
    const engine::Color tint(0.2f, 0.4f, 0.8f, 1.0f / 255.0f);
    HighScoreBlock* block = Block(5, 0.0f, tint);
    Step();
    for (engine::GameObject* box : {block->leftBox.Get(), block->rightBox.Get()}) {
        auto* renderer = box->GetComponent<engine::Renderer>();
        EXPECT_EQ(renderer->materialAt(0)->GetColor(HighScoreBlock::kColor), tint);
        EXPECT_EQ(renderer->color, engine::Color(0.2f, 0.4f, 0.8f, 1.0f));  // drawn opaque
    }
    block->SetScore();
    EXPECT_EQ(TextUnder(block->leftBox.Get()), "5x");
    EXPECT_EQ(TextUnder(block->rightBox.Get()), "5x");
    // Changes score and colour in one call and shows both at once, with no step or further
    // SetScore needed.
    block->Set(7, engine::Color::red);
    EXPECT_EQ(TextUnder(block->rightBox.Get()), "7x");
    EXPECT_EQ(block->leftBox->GetComponent<engine::Renderer>()->color, engine::Color::red);
}

TEST_F(RunnerTest, ThePresetColoursAreAHueRampWithAlphaByteOne) {
    const auto colors = HighScorePlatform::PresetColors();
    ASSERT_EQ(colors.size(), 42u);
    EXPECT_FLOAT_EQ(colors.front().r, 1.0f);  // red-orange
    EXPECT_LT(colors.front().g, 0.5f);
    EXPECT_EQ(colors.front().b, 0.0f);
    for (const engine::Color& c : colors) EXPECT_FLOAT_EQ(c.a, 1.0f / 255.0f);
    // Entry 21 of 42 is half of the hue circle away from the red end, so blue has to be strong
    // there.
    EXPECT_GT(colors[21].b, 0.5f);  // half way round: cyan to blue
}

struct PlatformTest : RunnerTest {
    HighScorePlatform* platform = nullptr;
    engine::VirtualCamera* cam = nullptr;
    engine::Transform* from = nullptr;

    // Starts the platform with blocks 2, 4 and 6 and a speed factor of 1. Tests that change a
    // field afterwards rely on it being read anew at each call.
    void Build() {
        engine::GameObject* go = engine::GameObject::Create("Platform");
        cam = engine::GameObject::Create("PlatformCam")->AddComponent<engine::VirtualCamera>();
        platform = go->AddComponent<HighScorePlatform>();
        platform->virtualCam = cam;
        platform->minScore = 2;
        platform->maxScore = 10;
        platform->speedFactor = 1.0f;
        // Each block's z equals its score, and `from` stays at the origin, so score and distance
        // are the same number in the expected speeds.
        for (int score = 2; score <= 6; score += 2)
            platform->blocks.emplace_back(Block(score, static_cast<float>(score), engine::Color::white));
        from = engine::GameObject::Create("From")->transform();
        Step();
    }
};

TEST_F(PlatformTest, StartActionPointsTheCameraAtTheTargetAboveTheFollowerCam) {
    Build();
    platform->generate = true;
    Step();
    platform->StartAction(from, 5);
    EXPECT_EQ(cam->follow.Get(), from);
    EXPECT_EQ(cam->lookAt.Get(), from);
    EXPECT_EQ(cam->priority, 11);

    engine::GameObject* followerCam = engine::GameObject::Create("FollowerCam");
    followerCam->SetTag("FollowerCam");
    // The follower camera is found by its tag during the second StartAction. The platform's camera
    // has to go one above its priority, 40 + 1 = 41, to win over it.
    followerCam->AddComponent<engine::VirtualCamera>()->priority = 40;
    platform->StartAction(from, 5);
    EXPECT_EQ(cam->priority, 41);
}

struct DestinationCase {
    const char* name;
    int score;
    float speedFactor;
    int blockScore;  // 0: no block
    float speed;
};

class Destinations : public PlatformTest, public ::testing::WithParamInterface<DestinationCase> {};

// Scores are clamped to 2 to 10 and then rounded to a multiple of minScore, with halves going to
// the even multiple: 5 / 2 = 2.5 becomes 2, so block 4, and 3 / 2 = 1.5 also becomes 2. Score 30
// clamps to 10, where no block stands, so 10 serves as the distance and the speed is 0.5 x 10 / 2
// = 2.5. For score 6 with factor 4 the result of 12 is cut to 4.
TEST_P(Destinations, RoundClampAndSpeed) {
    const DestinationCase c = GetParam();
    Build();
    platform->speedFactor = c.speedFactor;
    auto [block, speed] = platform->CalculateDestinationExact(*from, c.score);
    // A missing block is mapped to 0, which no block in the table has as its score.
    EXPECT_EQ(block ? block->score : 0, c.blockScore) << c.name;
    EXPECT_FLOAT_EQ(speed, c.speed) << c.name;
}

// Blocks 2, 4 and 6 lie at their score's distance; minScore 2 and maxScore 10, so the speed is
// factor x distance / 2 within [0, 4].
INSTANTIATE_TEST_SUITE_P(Table, Destinations,
                         ::testing::Values(DestinationCase{"exact", 4, 1.0f, 4, 2.0f},
                                           DestinationCase{"halfDownToEven", 5, 1.0f, 4, 2.0f},
                                           DestinationCase{"halfUpToEven", 3, 1.0f, 4, 2.0f},
                                           DestinationCase{"belowMin", 0, 1.0f, 2, 1.0f},
                                           DestinationCase{"noBlockGoesTheScore", 8, 0.5f, 0, 2.0f},
                                           DestinationCase{"aboveMax", 30, 0.5f, 0, 2.5f},
                                           DestinationCase{"speedClamped", 6, 4.0f, 6, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, AMinScoreBelowOneReadsAsOne) {
    Build();
    platform->minScore = 0;
    // With no blocks left the score itself is the distance, so the result shows what a minimum of
    // 1 does to the speed.
    platform->blocks.clear();
    auto [block, speed] = platform->CalculateDestinationExact(*from, 3);
    EXPECT_EQ(block, nullptr);
    EXPECT_FLOAT_EQ(speed, 2.0f);  // 3 / 1 clamped to 2 x 1
    // The second call proves that the message is logged once for the platform and not once per
    // calculation.
    platform->CalculateDestinationExact(*from, 3);
    EXPECT_EQ(log.Count("minScore is 0"), 1);
}

TEST_F(RunnerTest, AStorageShowsItsMoneyAndGetsAngryOnce) {
    // Fills all fields before the first step, because the storage sets up its amount, text and
    // canvas when it starts. The spawn point is left unset on purpose, for the fallback to the
    // storage's own transform.
    auto make = [](bool bank, int amount) {
        engine::GameObject* go = engine::GameObject::Create("Storage");
        engine::GameObject* canvas = engine::GameObject::Create("MoneyCanvas", go->transform());
        auto* storage = go->AddComponent<MyStorage>();
        storage->isBank = bank;
        storage->moneyAmount = amount;
        storage->moneyCanvas = canvas;
        storage->moneyText =
            engine::GameObject::Create("MoneyText", canvas->transform())->AddComponent<engine::TextMeshProUGUI>();
        storage->angryParticle =
            engine::GameObject::Create("Angry", go->transform())->AddComponent<engine::ParticleSystem>();
        return storage;
    };
    MyStorage* bank = make(true, 5);
    MyStorage* shop = make(false, 12);
    MyStorage* empty = make(false, 0);
    Step();
    // A bank ignores the amount it was given: the 5 becomes 999, while the shop keeps its 12.
    EXPECT_EQ(bank->moneyAmount, 999);
    EXPECT_EQ(bank->moneyText->text(), "999");
    EXPECT_EQ(bank->spawnPoint.Get(), bank->transform());
    EXPECT_EQ(shop->moneyText->text(), "12");
    EXPECT_TRUE(shop->moneyCanvas->activeSelf());
    EXPECT_FALSE(empty->moneyCanvas->activeSelf());
    // Negative amounts hide the canvas just as 0 does.
    shop->SetMoneyText(-3);
    EXPECT_FALSE(shop->moneyCanvas->activeSelf());

    engine::ParticleSystem* angry = shop->angryParticle.Get();
    // Stopped before each trigger, so isPlaying shows what that trigger did and not what was left
    // running. The first call starts the particles; the second must not.
    angry->Stop();
    shop->TriggerStartEvent();
    EXPECT_TRUE(angry->isPlaying());
    angry->Stop();
    shop->TriggerStartEvent();
    EXPECT_FALSE(angry->isPlaying());
}

}  // namespace
