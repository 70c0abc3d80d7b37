// The seedable generator: reproducible sequences and the exact range rules game code depends on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/RandomSource.h"

namespace engine {
namespace {

// Seeds whose first draw has all 24 used bits clear or set, found by search.
constexpr uint32_t kSeedFirstDrawZero = 3054910u;
// With its 24 used bits all set, this seed's first value() is exactly 1, which random sampling
// would seldom hit.
constexpr uint32_t kSeedFirstDrawOne = 19333426u;

TEST(RandomSource, SameSeedSameSequenceAndSeedRestarts) {
    RandomSource a(42);
    RandomSource b(42);
    RandomSource c(43);
    std::vector<float> first;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        float v = a.value();
        first.push_back(v);
        EXPECT_EQ(v, b.value());
        // Two streams may agree on single draws, so one mismatch in 100 is enough to tell the
        // seeds apart.
        differs = differs || v != c.value();
    }
    EXPECT_TRUE(differs);
    a.Seed(42);
    for (float v : first) EXPECT_EQ(a.value(), v);
}

TEST(RandomSource, SequenceIsStableAcrossBuilds) {
    // Recorded runs and determinism hashes rely on this exact stream.
    RandomSource random;
    // The default constructor has to start from a fixed seed for these values to hold. Changing
    // that seed or the generator step breaks recorded runs.
    EXPECT_EQ(random.NextUInt(), 1104872190u);
    EXPECT_EQ(random.NextUInt(), 151173159u);
    EXPECT_EQ(random.NextUInt(), 1865107298u);
}

TEST(RandomSource, FloatRangeIncludesBothEnds) {
    EXPECT_EQ(RandomSource::UnitFromBits(0u), 0.0f);
    // The low 8 bits are dropped, so setting just those still gives 0. All remaining bits set
    // gives exactly 1, which closes the range at the top.
    EXPECT_EQ(RandomSource::UnitFromBits(0xFFu), 0.0f);
    EXPECT_EQ(RandomSource::UnitFromBits(0xFFFFFFFFu), 1.0f);
    EXPECT_EQ(RandomSource(kSeedFirstDrawZero).Range(-2.5f, 7.3f), -2.5f);
    EXPECT_EQ(RandomSource(kSeedFirstDrawOne).Range(-2.5f, 7.3f), 7.3f);
    EXPECT_EQ(RandomSource(kSeedFirstDrawOne).Range(7.3f, -2.5f), -2.5f);  // reversed ends
    EXPECT_EQ(RandomSource(kSeedFirstDrawOne).value(), 1.0f);

    RandomSource random(5);
    EXPECT_EQ(random.Range(3.0f, 3.0f), 3.0f);
    float low = 1.0f;
    float high = 0.0f;
    for (int i = 0; i < 20000; ++i) {
        float v = random.Range(0.1f, 0.3f);
        ASSERT_GE(v, 0.1f);
        ASSERT_LE(v, 0.3f);
        float w = random.Range(1.0f, -1.0f);
        ASSERT_GE(w, -1.0f);
        ASSERT_LE(w, 1.0f);
        float u = random.value();
        low = std::min(low, u);
        high = std::max(high, u);
    }
    // With 20000 draws the smallest is expected near 0.00005, so these limits leave ample room.
    EXPECT_LT(low, 0.001f);
    EXPECT_GT(high, 0.999f);
}

TEST(RandomSource, IntRangeExcludesTheTopAndCoversTheRest) {
    RandomSource random(11);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        int v = random.Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    for (int i = 0; i < 1000; ++i) {
        // A span of one has a single possible result. Equal or reversed ends do not fail; they
        // return the first argument.
        ASSERT_EQ(random.Range(4, 5), 4);
        ASSERT_EQ(random.Range(7, 7), 7);
        ASSERT_EQ(random.Range(7, 2), 7);
    }
    // The widest span must not overflow.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 200; ++i) {
        // The span kMax - kMin is 4294967295, too large for int though it fits 32 unsigned bits.
        int v = random.Range(kMin, kMax);
        ASSERT_LT(v, kMax);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative && positive);
}

TEST(RandomSource, ShapesStayInsideAndSpreadOut) {
    RandomSource random(3);
    int outerCircle = 0;
    int innerCircle = 0;
    Vector3 sphereSum;
    for (int i = 0; i < 4000; ++i) {
        float r = random.insideUnitCircle().magnitude();
        ASSERT_LE(r, 1.0f + 1e-6f);
        // Uniform over the area: a quarter of the points fall within radius 0.5.
        innerCircle += r < 0.5f;
        // The ring beyond radius 0.9 holds 1 - 0.81 = 0.19 of the area.
        outerCircle += r > 0.9f;
        Vector3 on = random.onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        // Evenly spread directions cancel out, so the mean of the sum stays near zero; crowding
        // towards one side would push it away.
        sphereSum += on;
        ASSERT_LE(random.insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        Quaternion q = random.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
    // The spread of this share over 4000 draws is about 0.007, so 0.03 leaves more than four times
    // that.
    EXPECT_NEAR(innerCircle / 4000.0f, 0.25f, 0.03f);
    EXPECT_NEAR(outerCircle / 4000.0f, 0.19f, 0.03f);
    EXPECT_LT((sphereSum / 4000.0f).magnitude(), 0.05f);
}

// Tests script integer draws: they come first, clamped into the draw's range, per engine.
TEST(Random, ScriptedIntegerDrawsComeFirstClampedAndPerEngine) {
    {
        Engine engine;
        // 74 fits its range and passes through, 100 is clamped to 49 because the top of 50 is
        // excluded, and -5 is raised to 0. That leaves the 3 for the empty range.
        Random::ScriptIntDraws({74, 100, -5, 3});
        EXPECT_EQ(Random::Range(0, 101), 74);
        EXPECT_EQ(Random::Range(0, 50), 49);
        EXPECT_EQ(Random::Range(0, 50), 0);
        EXPECT_EQ(Random::scriptedIntDrawsLeft(), 1);
        EXPECT_EQ(Random::Range(4, 4), 4);  // an empty range still uses one
        EXPECT_EQ(Random::scriptedIntDrawsLeft(), 0);
        // This draw is left unused on purpose: the next engine must not inherit it.
        Random::ScriptIntDraws({7});
    }
    Engine next;
    EXPECT_EQ(Random::scriptedIntDrawsLeft(), 0);
}

}  // namespace
}  // namespace engine
