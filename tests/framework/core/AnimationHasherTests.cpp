/*
 * Checks that an AnimationHasher finds animator ids by enum value or by string key, and that they
 * equal AnimatorHash of the name.
 */
#include <gtest/gtest.h>

#include "engine/animation/AnimatorHash.h"
#include "engine/core/Log.h"
#include "framework/core/states/AnimationHasher.h"

using namespace engine;
using namespace ZorvStudio;

namespace hashertest {

enum class Param { Velocity, IsCarrying };
ZS_JSON_ENUM(Param, {Param::Velocity, "Velocity"}, {Param::IsCarrying, "IsCarrying"})

}  // namespace hashertest

namespace {

// "Velocity" is passed as an extra key although the enum already names it, so a duplicate must do
// no harm. An unknown key gives 0 and logs one error.
TEST(AnimationHasherTest, IdsByEnumNameAndExtraKeys) {
    AnimationHasher<hashertest::Param> hasher({"SpeedMult", "Velocity"});
    EXPECT_EQ(hasher.GetAnimationId(hashertest::Param::Velocity), AnimatorHash("Velocity"));
    EXPECT_EQ(hasher.GetAnimationId("SpeedMult"), AnimatorHash("SpeedMult"));
    int id = 0;
    EXPECT_TRUE(hasher.TryGetAnimationId(hashertest::Param::IsCarrying, id));
    EXPECT_EQ(id, AnimatorHash("IsCarrying"));
    LogCapture log;
    EXPECT_EQ(hasher.GetAnimationId("Missing"), 0);
    EXPECT_EQ(log.Count("no id for 'Missing'", LogLevel::Error), 1);
}

}  // namespace
