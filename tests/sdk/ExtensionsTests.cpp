// Calls by method name and the Unix times of a date-time.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "engine/core/Log.h"
#include "sdk/state/VestrelExtensions.h"
#include "sdk/utils/DateTimeExtensions.h"

namespace shop_sample {

// Covers the shapes a registered method can take: a const one with a result, one that answers
// void, one that throws, and statics with and without a result.
struct Shop {
    int stock = 3;
    int Price(int count) const { return count * 5; }
    void Restock(int amount) { stock += amount; }
    int Broken(int) { throw std::runtime_error("till jammed"); }
    static std::string Name() { return "corner"; }
    static void Open() { ++opened; }
    int Hidden() const { return 1; }  // not listed
    // Shared by every test in the process and never reset, so a check must compare against a value
    // read beforehand.
    static inline int opened = 0;
};

// Only the methods listed here can be found by name. Hidden is left out on purpose: it exists in
// the class, yet a call to it must look the same as a call to a name that doesn't exist.
VESTREL_METHODS(Shop, VESTREL_METHOD(Price), VESTREL_METHOD(Restock), VESTREL_METHOD(Broken), VESTREL_METHOD(Name),
                VESTREL_METHOD(Open))

}  // namespace shop_sample

namespace {

using shop_sample::Shop;
using Vestrel::VestrelExtensions;

TEST(VestrelExtensions, CallAnswersARegisteredMethodsResultAndNoneForAnUnknownOne) {
    Shop shop;
    EXPECT_EQ(VestrelExtensions::Call<int>("Price", &shop, {4}), 20);
    // A static method needs no object. The cast is there to give the null pointer the type Shop,
    // from which the method list is chosen.
    EXPECT_EQ(VestrelExtensions::Call<std::string>("Name", static_cast<Shop*>(nullptr), {}), "corner");
    // A void method gives a present 0, not nullopt, so the caller can still tell it from an
    // unknown name.
    EXPECT_EQ(VestrelExtensions::Call<int>("Restock", &shop, {2}), 0);  // answers nothing
    EXPECT_EQ(shop.stock, 5);
    EXPECT_EQ(VestrelExtensions::Call<int>("Hidden", &shop, {}), std::nullopt);
    EXPECT_EQ(VestrelExtensions::Call<int>("Missing", &shop, {}), std::nullopt);
    // What the method throws, or a wrong argument, reaches the caller.
    EXPECT_THROW(VestrelExtensions::Call<int>("Broken", &shop, {1}), std::runtime_error);
    // Price takes one argument. None at all fails on the count, while the text "4" passes the
    // count and fails on the type, since it isn't converted to int.
    EXPECT_THROW(VestrelExtensions::Call<int>("Price", &shop, {}), std::invalid_argument);
    EXPECT_THROW(VestrelExtensions::Call<int>("Price", &shop, {std::string("4")}), std::bad_any_cast);
}

TEST(VestrelExtensions, InvokeMethodLogsAFailureAndAnswersTheDefault) {
    engine::LogCapture log;
    Shop shop;
    // One argument may be passed as a bare std::any; a list of them goes in as MethodArgs.
    EXPECT_EQ(VestrelExtensions::InvokeMethod<int>("Price", &shop, std::any(2)), 10);
    EXPECT_EQ(VestrelExtensions::InvokeMethod<int>("Price", &shop, Vestrel::MethodArgs{3}), 15);
    EXPECT_EQ(VestrelExtensions::InvokeMethod<std::string>("Name", &shop), "corner");
    const int before = Shop::opened;
    // With no target to deduce from, the class is named as the template argument and only a static
    // method can run.
    VestrelExtensions::InvokeMethod<Shop>("Open");
    EXPECT_EQ(Shop::opened, before + 1);
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 0);

    EXPECT_EQ(VestrelExtensions::InvokeMethod<int>("Broken", &shop, std::any(1)), 0);
    EXPECT_TRUE(log.Contains("till jammed"));
    EXPECT_TRUE(log.Contains("[VestrelSDK] Exception"));
    EXPECT_EQ(VestrelExtensions::InvokeMethod<int>("Missing", &shop), 0);
    EXPECT_EQ(VestrelExtensions::InvokeMethod<int>("Price", static_cast<Shop*>(nullptr), std::any(1)), 0);  // no target
    VestrelExtensions::InvokeMethod<Shop>("Price");  // not static
    // The four failures are the throw in Broken, the unknown name, the null target and the
    // non-static method called without a target. Each logs once and none throws.
    EXPECT_EQ(log.Count("[VestrelSDK] Exception"), 4);
}

TEST(DateTimeExtensions, UnixTimesDropTheFraction) {
    using namespace std::chrono;
    // The fraction is 0.1234567 s. Milliseconds keep 123 and microseconds 123456; rounding would
    // give 123457 for the latter.
    const engine::SystemTime at =
        Vestrel::DateTimeExtensions::UnixEpoch + seconds(1700000000) + microseconds(123456) + nanoseconds(700);
    EXPECT_EQ(Vestrel::DateTimeExtensions::ToUnixTimeMilliseconds(at), 1700000000123);
    EXPECT_EQ(Vestrel::DateTimeExtensions::ToUnixTimeMicroseconds(at), 1700000000123456);
    EXPECT_EQ(Vestrel::DateTimeExtensions::ToUnixTimeMilliseconds(Vestrel::DateTimeExtensions::UnixEpoch), 0);
}

}  // namespace
