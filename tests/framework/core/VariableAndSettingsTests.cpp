/*
 * Covers shared values and settings objects. A reference yields either its own constant or the
 * current value of a variable that several references may share. Settings are looked up by name in
 * a registry belonging to the running engine, with a logged default instance when no suitable
 * asset is there. Errors are counted through LogCapture, which has to exist before the read that
 * logs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/core/events/BaseReference.h"
#include "framework/core/events/BaseSettings.h"
#include "framework/core/events/BaseVariable.h"
#include "framework/core/events/FloatReference.h"

using namespace engine;
using namespace ZorvStudio;

namespace {

TEST(FloatReferenceTest, DefaultReadsZeroAndAVariableIsFollowed) {
    FloatReference reference;
    EXPECT_EQ(reference.Value(), 0.0f);
    EXPECT_EQ(FloatReference(2.5f), 2.5f);

    auto shared = std::make_shared<FloatVariable>();
    shared->SetValue(0.5f);
    // A new FloatReference uses its constant, so setting the variable alone would change nothing.
    reference.useConstant = false;
    reference.variable = shared;
    // Changes the variable after it was assigned: 0.5 + 0.25 = 0.75 is seen because the reference
    // holds the variable, not a copy of its value.
    shared->ApplyChange(0.25f);
    EXPECT_FLOAT_EQ(reference, 0.75f);

    FloatReference other;
    other.useConstant = false;
    other.variable = shared;
    FloatVariable source;
    source.SetValue(3.0f);
    // Copies the number 3 out of source; both references keep pointing at shared and so both read
    // it.
    shared->SetValue(source);
    EXPECT_FLOAT_EQ(reference.Value(), 3.0f);
    EXPECT_FLOAT_EQ(other.Value(), 3.0f);
}

TEST(FloatReferenceTest, AMissingVariableReadsZeroWithAnError) {
    LogCapture log;
    FloatReference reference;
    reference.useConstant = false;
    EXPECT_EQ(reference.Value(), 0.0f);
    EXPECT_EQ(log.Count("assign a FloatVariable", LogLevel::Error), 1);
}

// The generic pair is deprecated; these tests are its only users.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
using TextVariable = BaseVariable<std::string>;
using TextReference = BaseReference<std::string, TextVariable>;

TEST(BaseVariableTest, SetsCopiesAndLeavesChangesAlone) {
    TextVariable variable;
    variable.SetValue("dough");
    TextVariable other;
    other.SetValue(variable);
    EXPECT_EQ(other.Value(), "dough");
    // Unlike the float variable, the generic one ignores ApplyChange in both forms, and the value
    // stays "dough".
    other.ApplyChange("more");
    other.ApplyChange(variable);
    EXPECT_EQ(other.value, "dough");
}

TEST(BaseVariableTest, AReferenceReadsItsVariableUnlessMadeFromAValue) {
    LogCapture log;
    TextReference fromValue("pizza");
    EXPECT_TRUE(fromValue.useConstant);
    EXPECT_EQ(static_cast<std::string>(fromValue), "pizza");

    TextReference shared;
    // The default differs from FloatReference: an unassigned generic reference expects a variable,
    // so reading it logs an error and gives an empty string.
    EXPECT_FALSE(shared.useConstant);
    EXPECT_EQ(shared.Value(), "");
    EXPECT_EQ(log.Count("none is set", LogLevel::Error), 1);
    shared.variable = std::make_shared<TextVariable>();
    shared.variable->SetValue("drink");
    EXPECT_EQ(shared.Value(), "drink");
}
#pragma GCC diagnostic pop

class TuningSettings : public BaseSettings<TuningSettings> {
public:
    // The key under which Current() looks for the asset; tests must register under exactly this
    // name.
    static constexpr std::string_view kAssetName = "TuningSettings";
    float speed = 1.0f;
};

// Fits the registry as a SettingsAsset but is not a TuningSettings, so a lookup by name succeeds
// while the type does not match.
class WrongSettings : public SettingsAsset {};

struct SettingsTest : ::testing::Test {
    Engine engine;
};

TEST_F(SettingsTest, TwoReadsReturnTheRegisteredObject) {
    auto shipped = std::make_shared<TuningSettings>();
    shipped->speed = 4.0f;
    SettingsRegistry::Current()->Register("TuningSettings", shipped);
    TuningSettings& first = TuningSettings::Current();
    // Comparing addresses rules out a copy, so the write to speed below is seen by the next read.
    EXPECT_EQ(&first, shipped.get());
    first.speed = 7.0f;
    EXPECT_EQ(TuningSettings::Current().speed, 7.0f);
}

TEST_F(SettingsTest, AMissingAssetLogsOnceAndGivesOneDefaultInstance) {
    LogCapture log;
    TuningSettings& first = TuningSettings::Current();
    // The default made by the first read is kept and returned here, which is why the error is not
    // logged again.
    TuningSettings& second = TuningSettings::Current();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.speed, 1.0f);
    EXPECT_EQ(log.Count("Settings asset TuningSettings is missing", LogLevel::Error), 1);
}

TEST_F(SettingsTest, AnAssetOfAnotherClassUnderTheNameCountsAsMissing) {
    LogCapture log;
    SettingsRegistry::Current()->Register("TuningSettings", std::make_shared<WrongSettings>());
    EXPECT_EQ(TuningSettings::Current().speed, 1.0f);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1);
}

TEST(SettingsFreshEngine, NothingOfOneEngineReachesTheNext) {
    LogCapture log;
    {
        // The first engine is destroyed at the end of this block, before the second one is made;
        // its default instance, with speed 9, must go with it.
        Engine engine;
        TuningSettings::Current().speed = 9.0f;
    }
    Engine engine;
    EXPECT_EQ(TuningSettings::Current().speed, 1.0f);
}

}  // namespace
