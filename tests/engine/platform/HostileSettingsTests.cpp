// platform.json made to hurt: deep nesting and out-of-range numbers change nothing and crash nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/PlatformSettings.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(HostilePlatformSettings, DeepOrHugeFilesKeepTheDefaults) {
    // The first two texts never close their brackets. The third is well-formed JSON with 70 nested
    // arrays, so a syntax error cannot be why it is refused.
    const std::string cases[] = {
        std::string(100000, '['),
        R"({"device":)" + std::string(100000, '{'),
        R"({"remoteConfig":{"remoteValues":{"a":)" + std::string(70, '[') + std::string(70, ']') + "}}}",
    };
    for (const std::string& text : cases) {
        // Shortened so that a failure does not print 100,000 brackets.
        SCOPED_TRACE(text.substr(0, 40));
        engine::testing::TempFolder folder;
        const auto file = folder.path() / engine::PlatformSettings::kFileName;
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before Load reads it.
        std::ofstream(file, std::ios::binary) << text;
        engine::LogCapture log;
        EXPECT_FALSE(engine::PlatformSettings::Load(file, engine::PlatformSettings{}, true).has_value());
        EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);
    }
}

TEST(HostilePlatformSettings, NumbersOutOfRangeKeepTheirDefaults) {
    const engine::PlatformSettings defaults;
    engine::LogCapture log;
    auto read = engine::PlatformSettings::FromJson(
        engine::Json::parse(R"({"device":{"screenWidth":1e300,"screenHeight":3000000000,"dpi":-1e300}})"));
    EXPECT_EQ(read.device.screenWidth, defaults.device.screenWidth);
    EXPECT_EQ(read.device.dpi, defaults.device.dpi);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 3);
}

}  // namespace
