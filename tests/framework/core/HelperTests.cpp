/*
 * Covers the small helper functions: text and number formatting, rounding and remapping, random
 * picks and list operations, tablet detection, vector maths, bit access and searches through the
 * object tree. Most tests are plain input and output tables built around edge cases such as empty
 * lists, empty ranges and indices out of bounds. Those that use Random or game objects run on the
 * WithEngine fixture, and the random ones set a seed first so that results repeat.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "framework/core/app/DeviceTypeChecker.h"
#include "framework/core/extensions/Bitwise.h"
#include "framework/core/extensions/ListExtensions.h"
#include "framework/core/extensions/NumberExtensions.h"
#include "framework/core/extensions/SceneObjectExtensions.h"
#include "framework/core/extensions/StringExtensions.h"
#include "framework/core/extensions/TransformExtensions.h"
#include "framework/core/extensions/VectorExtensions.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

// Returns the text of the exception thrown by the callback, or an empty string if there was none,
// so comparing with a message also fails when nothing is thrown. Exceptions not derived from
// std::exception pass through.
std::string ThrownMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}

TEST(ToKiloFormat, Table) {
    struct Case {
        int num;
        const char* text;
    };
    // A decimal-comma locale with digit grouping must not change the output. Built in place, so it
    // needs no installed system locale.
    struct GermanDigits : std::numpunct<char> {
        char do_decimal_point() const override { return ','; }
        char do_thousands_sep() const override { return '.'; }
        // The character with value 3 asks for groups of three digits.
        std::string do_grouping() const override { return "\3"; }
    };
    // The new locale owns the facet and frees it, so there is no delete here.
    const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new GermanDigits));
    // Puts the old locale back on any way out, including the early return of a failed ASSERT_EQ.
    // Otherwise later tests would format numbers with the comma.
    struct Restore {
        std::locale previous;
        ~Restore() { std::locale::global(previous); }
    } restore{saved};
    // A stream takes the global locale when it is constructed, so this one has to be created after
    // the switch.
    std::ostringstream probe;
    probe << 12345 << ' ' << 2.5;
    ASSERT_EQ(probe.str(), "12.345 2,5");  // the guard is in force
    // Below 10000 and for negative numbers the plain digits are kept. Up to 100 units there are
    // two decimals, so 10005 gives 10.01K; above that there is one, so 100050 gives 100.1K. The
    // unit is chosen before rounding, which is why 999999 becomes 1000K and not 1M. Trailing zeros
    // are dropped.
    for (const Case& c :
         {Case{0, "0"}, Case{9999, "9999"}, Case{10000, "10K"}, Case{12340, "12.34K"}, Case{15000, "15K"},
          Case{10005, "10.01K"}, Case{10050, "10.05K"}, Case{99999, "100K"}, Case{100000, "100K"},
          Case{100050, "100.1K"}, Case{999999, "1000K"}, Case{1000000, "1M"}, Case{2500000, "2.5M"},
          Case{100000000, "100M"}, Case{2147483647, "2147.5M"}, Case{-5, "-5"}, Case{-20000, "-20000"}}) {
        EXPECT_EQ(StringExtensions::ToKiloFormat(c.num), c.text) << c.num;
    }
}

TEST(StringHelpers, WithZeroVersionsAndTruncate) {
    EXPECT_EQ(StringExtensions::WithZero(7), "07");
    EXPECT_EQ(StringExtensions::WithZero(0), "00");
    EXPECT_EQ(StringExtensions::WithZero(10), "10");
    // Parts that are not numbers are skipped instead of read as 0, and so are empty parts: "1..2."
    // gives two numbers.
    EXPECT_EQ(StringExtensions::ToVersionIntegerList("2.x.3"), (std::vector<int>{2, 3}));
    EXPECT_EQ(StringExtensions::ToVersionIntegerList("1.0.12"), (std::vector<int>{1, 0, 12}));
    EXPECT_EQ(StringExtensions::ToVersionIntegerList("1..2."), (std::vector<int>{1, 2}));
    EXPECT_EQ(StringExtensions::Truncate("abcdef", 3), "abc");
    EXPECT_EQ(StringExtensions::Truncate("ab", 3), "ab");
}

TEST(StringHelpers, SubstringBetweenAnchors) {
    EXPECT_EQ(StringExtensions::Substring("key=value;", "=", ";"), "value");
    // An empty first anchor means the start of the text, and an empty last anchor means its end.
    EXPECT_EQ(StringExtensions::Substring("key=value;", "", "="), "key");
    EXPECT_EQ(StringExtensions::Substring("key=value;", "=", ""), "value;");
    EXPECT_EQ(StringExtensions::Substring("Key=V;", "KEY=", ";", StringComparison::OrdinalIgnoreCase), "V");
    // The message tells which anchor was missing, so both are compared in full.
    EXPECT_EQ(ThrownMessage([] { StringExtensions::Substring("key=value", "=", ";"); }),
              "until: Failed to find an instance of the last anchor");
    EXPECT_EQ(ThrownMessage([] { StringExtensions::Substring("key=value;", "#", ";"); }),
              "from: Failed to find an instance of the first anchor");
    EXPECT_THROW(StringExtensions::Substring(";key=value", "=", ";"), std::invalid_argument);  // only after from
}

TEST(StringHelpers, RemoveBetweenKeepsTheTagsAndStaysOnOneLine) {
    // Each pair of tags is emptied separately; a match from the first opening tag to the last
    // closing one would lose the text between them.
    EXPECT_EQ(StringExtensions::RemoveBetween("a<b>x</b> <b>y</b>", "<b>", "</b>"), "a<b></b> <b></b>");
    EXPECT_EQ(StringExtensions::RemoveBetween("<b>x\ny</b>", "<b>", "</b>"), "<b>x\ny</b>");
    // With two opening tags in a row, only the text after the nearer one is removed.
    EXPECT_EQ(StringExtensions::RemoveBetween("<b><b>x</b>", "<b>", "</b>"), "<b><b></b>");
}

TEST(NumberHelpers, RoundingAndRemap) {
    // Ties go to the even multiple: 2.5 gives 2 and 3.5 gives 4. For 12.5 and a step of 5 the
    // quotient is 2.5, which rounds to 2 and gives 10.
    EXPECT_EQ(NumberExtensions::RoundToNearest(2.5, 1), 2);
    EXPECT_EQ(NumberExtensions::RoundToNearest(3.5, 1), 4);
    EXPECT_EQ(NumberExtensions::RoundToNearest(7, 5), 5);
    EXPECT_EQ(NumberExtensions::RoundToNearest(-2.5, 1), -2);
    EXPECT_EQ(NumberExtensions::RoundToNearest(12.5, 5), 10);

    EXPECT_FLOAT_EQ(NumberExtensions::Remap(5.0f, 0.f, 10.f, 0.f, 100.f, false), 50.0f);
    // 20 lies at twice the input range, so the result is 200 unclamped and 100 when clamped to the
    // output range.
    EXPECT_FLOAT_EQ(NumberExtensions::Remap(20.0f, 0.f, 10.f, 0.f, 100.f, false), 200.0f);
    EXPECT_FLOAT_EQ(NumberExtensions::Remap(20.0f, 0.f, 10.f, 0.f, 100.f, true), 100.0f);
    EXPECT_FLOAT_EQ(NumberExtensions::Remap(7.0f, 3.f, 3.f, 0.f, 1.f, false), 7.0f);  // empty input range
    // An empty input range returns the value itself, here 7, and the clamp then brings it down to
    // 1.
    EXPECT_FLOAT_EQ(NumberExtensions::Remap(7.0f, 3.f, 3.f, 0.f, 1.f, true), 1.0f);
    EXPECT_FLOAT_EQ(NumberExtensions::Map(7.0f, 5, 3, 0, 1), 7.0f);  // reversed range
    EXPECT_DOUBLE_EQ(NumberExtensions::Remap(0.5, 0.0, 1.0, 0.0, 10.0, false), 5.0);
    // The int form truncates before the clamp: 9.9 → 9, and −0.5 → 0 stays inside [0, 10].
    EXPECT_EQ(NumberExtensions::Remap(99, 0, 100, 0, 10, true), 9);
    EXPECT_EQ(NumberExtensions::Remap(-1, 0, 20, 0, 10, true), 0);
    // -1 of 20 maps to -0.5, which truncates toward zero, so the result is 0 even without the
    // clamp.
    EXPECT_EQ(NumberExtensions::Remap(-1, 0, 20, 0, 10, false), 0);
    EXPECT_EQ(NumberExtensions::Remap(4, 4, 4, 0, 2, true), 2);
    EXPECT_EQ(NumberExtensions::Remap(2000000000, 0, 1, 0, 2000000000, false), 2147483647);  // saturates
    EXPECT_EQ(NumberExtensions::ToZeroIfNegative(-3.0f), 0.0f);
}

// For helpers that draw from Random or create game objects.
struct WithEngine : ::testing::Test {
    Engine engine;
};

TEST_F(WithEngine, RandomPicks) {
    Random::InitState(7);
    std::vector<int> one{42};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ListExtensions::RandomElement(one), 42);
    // Excluding the only element leaves nothing to choose from and is reported like an empty list.
    EXPECT_EQ(ThrownMessage([&] { ListExtensions::RandomElement(one, {42}); }),
              "Cannot get a random element from an empty list");
    EXPECT_EQ(ThrownMessage([] { ListExtensions::RandomElement(std::vector<int>{}); }),
              "Cannot get a random element from an empty list");
    EXPECT_EQ(ThrownMessage([] { ListExtensions::CollectAllowedElements(std::vector<int>{}, {}); }),
              "Cannot collect from an empty list");
    std::vector<int> empty;
    EXPECT_EQ(ThrownMessage([&] { ListExtensions::RemoveRandomElement(empty); }),
              "Cannot remove a random element from an empty list");
    std::vector<int> three{1, 2, 3};
    // Repeated draws, because a single one could avoid the excluded 2 by chance.
    for (int i = 0; i < 20; ++i) EXPECT_NE(ListExtensions::RandomElement(three, {2}), 2);
    int removed = ListExtensions::RemoveRandomElement(three);
    EXPECT_EQ(three.size(), 2u);
    // The elements are distinct, so a count of 0 shows that the returned element is the one that
    // was removed.
    EXPECT_EQ(std::count(three.begin(), three.end(), removed), 0);
}

TEST_F(WithEngine, ShuffleKeepsTheElementsAndIsSeeded) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    Random::InitState(3);
    ListExtensions::Shuffle(a);
    // Seeding again with the same value must reproduce the same order, so the shuffle may depend
    // on nothing but Random.
    Random::InitState(3);
    ListExtensions::Shuffle(b);
    EXPECT_EQ(a, b);
    // Sorting undoes the shuffle and shows that no element was lost or repeated.
    std::sort(a.begin(), a.end());
    EXPECT_EQ(a, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(ListHelpers, MinMaxTieBreakAndSplit) {
    struct Item {
        int key;
        char tag;
    };
    std::vector<Item> items{{3, 'a'}, {5, 'b'}, {5, 'c'}, {3, 'd'}};
    int evaluations = 0;
    // Counts its calls, to show how often the key of an element is computed.
    auto key = [&](const Item& i) {
        ++evaluations;
        return i.key;
    };
    // On equal keys the first element wins: 'b' before 'c' for the maximum, 'a' before 'd' for the
    // minimum.
    EXPECT_EQ(ListExtensions::MaxElement(items, key).tag, 'b');
    // Four calls for four items: the key of the best item so far is kept, not computed again at
    // each comparison.
    EXPECT_EQ(evaluations, 4);
    EXPECT_EQ(ListExtensions::MinElement(items, key).tag, 'a');
    EXPECT_THROW(ListExtensions::MaxElement(std::vector<Item>{}, key), std::invalid_argument);

    auto chunks = ListExtensions::Split(std::vector<int>{1, 2, 3, 4, 5}, 2);
    // Five elements in chunks of two give sizes 2, 2 and 1; the last chunk is not padded.
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[2].size(), 1u);
    // A chunk size of 0 yields no chunks at all.
    EXPECT_TRUE(ListExtensions::Split(std::vector<int>{1}, 0).empty());

    std::vector<std::vector<int>> grid{{1, 2}, {3, 4}};
    ListExtensions::ResizeArray(grid, 3, 3);
    // Existing cells keep their row and column, and the new ones are 0.
    EXPECT_EQ(grid, (std::vector<std::vector<int>>{{1, 2, 0}, {3, 4, 0}, {0, 0, 0}}));
}

TEST(DeviceHelpers, IsTablet) {
    // Works out the density that gives a screen of the wanted size in inches. 2048 by 1536 has a
    // diagonal of 2560 pixels, so 9.7 inches needs about 264 dots per inch.
    auto dpiFor = [](int w, int h, float inches) { return std::sqrt(float(w * w + h * h)) / inches; };
    EXPECT_TRUE(DeviceTypeChecker::IsTablet({2048, 1536, dpiFor(2048, 1536, 9.7f)}));
    EXPECT_FALSE(DeviceTypeChecker::IsTablet({2400, 1080, dpiFor(2400, 1080, 6.7f)}));  // ratio 2
    EXPECT_FALSE(DeviceTypeChecker::IsTablet({1280, 800, dpiFor(1280, 800, 6.0f)}));    // too small
    EXPECT_FALSE(DeviceTypeChecker::IsTablet({2048, 1536, 0.0f}));                      // density unknown
    // A screen without any size must give a plain false although its aspect ratio is undefined.
    EXPECT_FALSE(DeviceTypeChecker::IsTablet({0, 0, 300.0f}));
    EXPECT_NEAR(DeviceTypeChecker::DeviceDiagonalSizeInInches({2048, 1536, dpiFor(2048, 1536, 9.7f)}), 9.7f, 1e-4f);
}

TEST(VectorHelpers, ShootPhysics) {
    const Vector3 gravity(0, -9.81f, 0);
    Vector3 ahead = VectorExtensions::CalculateShootPhysics({0, 0, 0}, {0, 0, 10}, 45, gravity);
    // On level ground the speed is the root of distance times gravity over the sine of twice the
    // angle: the root of 98.1, about 9.90.
    EXPECT_NEAR(ahead.magnitude(), 9.90f, 0.01f);
    EXPECT_NEAR(ahead.x, 0.0f, 1e-4f);
    // At 45 degrees the upward and forward parts are equal, about 7.0 each.
    EXPECT_NEAR(ahead.y, ahead.z, 1e-4f);

    Vector3 right = VectorExtensions::CalculateShootPhysics({0, 0, 0}, {10, 0, 0}, 45, gravity);
    EXPECT_NEAR(right.magnitude(), 9.90f, 0.01f);
    EXPECT_NEAR(right.x, ahead.z, 1e-3f);  // turned about up toward the target
    EXPECT_NEAR(right.z, 0.0f, 1e-3f);
    Vector3 left = VectorExtensions::CalculateShootPhysics({0, 0, 0}, {-10, 0, 0}, 45, gravity);
    EXPECT_NEAR(left.x, -ahead.z, 1e-3f);

    // An angle of 0 gives the zero vector, unlike the unreachable target below, whose result is
    // not finite.
    EXPECT_EQ(VectorExtensions::CalculateShootPhysics({0, 0, 0}, {0, 0, 10}, 0, gravity), Vector3::zero);
    // Too high to reach at this angle: not a real velocity.
    EXPECT_TRUE(
        VectorExtensions::IsNaNOrInfinity(VectorExtensions::CalculateShootPhysics({0, 0, 0}, {0, 50, 1}, 10, gravity)));
}

TEST(VectorHelpers, ProjectionsAndCopies) {
    // The axis need not have unit length: the direction (0, 0, 2) still gives (0, 0, 5).
    EXPECT_EQ(VectorExtensions::NearestPointOnAxis({0, 0, 2}, {3, 4, 5}), Vector3(0, 0, 5));
    // A zero axis has no direction, and the result is the origin instead of NaN.
    EXPECT_EQ(VectorExtensions::NearestPointOnAxis({0, 0, 0}, {3, 4, 5}), Vector3::zero);
    // The arguments are the line's direction, the point and a point on the line, so only x is
    // taken over from (3, 4, 5).
    EXPECT_EQ(VectorExtensions::NearestPointOnLine({1, 0, 0}, {3, 4, 5}, {0, 1, 1}), Vector3(3, 1, 1));
    EXPECT_EQ(VectorExtensions::WithY({1, 2, 3}, 9), Vector3(1, 9, 3));
    EXPECT_EQ(VectorExtensions::WithZ(Vector2(1, 2), 3), Vector3(1, 2, 3));
}

TEST(BitwiseTest, Table) {
    struct Case {
        int index;
        int32_t data;
        int32_t set, reset;
        bool read;
    };
    // Bit 31 is the sign bit: setting it in 0 gives INT32_MIN and clearing it in -1 gives
    // INT32_MAX. The indices 32 and -1 are out of range, so the data comes back unchanged and the
    // bit reads as false.
    for (const Case& c : {Case{0, 0, 1, 0, false}, Case{3, 8, 8, 0, true}, Case{31, 0, INT32_MIN, 0, false},
                          Case{31, -1, -1, INT32_MAX, true}, Case{32, 5, 5, 5, false}, Case{-1, 5, 5, 5, false}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(Bitwise::SetBitValue(c.index, c.data), c.set);
        EXPECT_EQ(Bitwise::ResetBitValue(c.index, c.data), c.reset);
        EXPECT_EQ(Bitwise::GetBitValue(c.index, c.data), c.read);
    }
}

// An empty component, used only to be found or missed by the lookups below.
struct Marker : Component {};

TEST_F(WithEngine, DeepSearchIsBreadthFirstAndLookupsLogMisses) {
    GameObject* root = GameObject::Create("Root");
    GameObject* a = GameObject::Create("A", root->transform());
    GameObject* b = GameObject::Create("B", root->transform());
    GameObject* deep = GameObject::Create("Target", a->transform());
    GameObject* shallow = GameObject::Create("Target", b->transform());
    // A third "Target", placed below another one so that it sits deeper than both.
    GameObject::Create("Target", deep->transform());
    (void)shallow;
    // Both upper targets are at the same depth; the one under A wins because A was created before
    // B.
    EXPECT_EQ(TransformExtensions::FindDeepComponentInChildren(*root->transform(), "Target"), deep->transform());
    // The search includes the object it starts from.
    EXPECT_EQ(TransformExtensions::FindDeepComponentInChildren(*root->transform(), "Root"), root->transform());
    EXPECT_EQ(TransformExtensions::FindDeepComponentInChildren(*root->transform(), "None"), nullptr);
    // Three objects have this name but two are expected: the third lies below a match.
    EXPECT_EQ(TransformExtensions::FindDeepComponentsInChildren(*root->transform(), "Target").size(), 2u);
    EXPECT_EQ(TransformExtensions::GetChildren(*root->transform()).size(), 2u);

    root->AddComponent<Marker>();
    Marker* found = nullptr;
    // The marker is on the root, two levels above this object. Looking down from A, as the next
    // check does, must not find it.
    EXPECT_TRUE(SceneObjectExtensions::TryGetComponentInParent(*deep->transform(), found));
    EXPECT_FALSE(SceneObjectExtensions::TryGetComponentInChildren(*a->transform(), found));
    LogCapture log;
    // Unlike the Try lookups, a miss here returns null and also logs an error naming the component
    // type and the object.
    EXPECT_EQ(SceneObjectExtensions::GetComponentRequired<Marker>(*a->transform()), nullptr);
    EXPECT_EQ(log.Count("Could not find (anonymous namespace)::Marker on A", LogLevel::Error), 1);
    // A null event is accepted and only logged as a warning.
    SceneObjectExtensions::Trigger(*a->transform(), nullptr);
    EXPECT_EQ(log.Count("a null event was invoked", LogLevel::Warning), 1);
    Event<int> wired;
    int got = 0;
    wired.Attach([&](int v) { got = v; });
    SceneObjectExtensions::Trigger(*a->transform(), &wired, 4);
    EXPECT_EQ(got, 4);
}

}  // namespace
