// Built as a release translation unit: the framework logger must leave no line at all.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/core/app/ZLogger.h"

#ifndef NDEBUG
#error "this test must be built with NDEBUG"
#endif

TEST(ZLoggerRelease, WritesNothing) {
    engine::LogCapture log;
    ZorvStudio::ZLogger::Log("hi");
    ZorvStudio::ZLogger::LogAnalytics("hi");
    ZorvStudio::ZLogger::LogWarning("hi");
    ZorvStudio::ZLogger::LogError("hi");
    ZorvStudio::ZLogger::LogException(std::runtime_error("hi"));
    EXPECT_FALSE(ZorvStudio::ZLogger::kEnabled);
    EXPECT_TRUE(log.entries().empty());
}
