/*
 * Checks which links the platform's URL opener hands to the system and how it starts the opening
 * program. The fixture tests swap the launcher for a recorder, so OpenURL makes its decision as
 * usual and the argument list it would have started lands in launched. The last test builds its
 * own engine and keeps the real launcher, with a stub script placed first on PATH that writes down
 * what it was given.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "tests/engine/platform/PlatformFixture.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct UrlOpenerTest : PlatformTest {
    UrlOpener& opener = platform.urlOpener();
    std::vector<std::vector<std::string>> launched;

    UrlOpenerTest() {
        opener.SetLauncher([this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        });
    }
};

TEST_F(UrlOpenerTest, NothingReachesTheSystemUnlessTheSettingAllowsIt) {
    const std::string mail = "mailto:help@example.com?subject=Arcade%20Idle&body=%0A%0A";
    EXPECT_FALSE(opener.OpenURL(mail));
    EXPECT_TRUE(launched.empty());

    opener.settings().allowSystemOpen = true;
    EXPECT_TRUE(opener.OpenURL(mail));
    ASSERT_EQ(launched.size(), 1u);
    EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", mail}));

    // A refused call leaves a request behind as well, so two calls give two entries, told apart by
    // handedToSystem.
    ASSERT_EQ(opener.requests().size(), 2u);
    EXPECT_EQ(opener.requests()[0].url, mail);
    EXPECT_FALSE(opener.requests()[0].handedToSystem);
    EXPECT_TRUE(opener.requests()[1].handedToSystem);
}

TEST_F(UrlOpenerTest, OnlyPlainHttpHttpsAndMailtoLinksAreHandedOn) {
    opener.settings().allowSystemOpen = true;
    struct Case {
        std::string url;
        bool opens;
    };
    // Three links open and eleven are refused, which is the warning count expected after the loop,
    // so a new refused case must raise that number too. The NUL case passes its length, 22 for the
    // 20 characters of the address plus the NUL and the x, because a plain literal would end at
    // the NUL and read as an ordinary link.
    const Case cases[] = {
        {"https://example.com/privacy?a=1&b=2", true},
        {"HTTP://example.com", true},
        {"mailto:someone@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"--help", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nrm", false},
        {std::string("https://example.com/\0x", 22), false},
        {"https://example.com/\x7f", false},
        {"https://", false},
        {"mailto:", false},
        {"", false},
    };
    for (const Case& c : cases) {
        launched.clear();
        EXPECT_EQ(opener.OpenURL(c.url), c.opens) << c.url;
        EXPECT_EQ(launched.size(), c.opens ? 1u : 0u) << c.url;
    }
    // The refusal says how to fix the call, without repeating the link.
    EXPECT_EQ(log.Count("only http, https and mailto", LogLevel::Warning), 11);
    EXPECT_EQ(log.Count("passwd"), 0);
}

TEST(UrlOpenerSpawn, TheLinkIsOneArgumentOfTheOpenerAndNoShellSeesIt) {
    TempFolder folder;
    const auto bin = folder.path() / "bin";
    const auto out = folder.path() / "args.txt";
    // A stand-in xdg-open that writes how many arguments it got and the first one.
    WriteText(bin / "xdg-open", "#!/bin/sh\nprintf '%s\\n%s' \"$#\" \"$1\" > '" + out.string() + "'\n");
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);

    // Full of shell syntax: a semicolon, ${IFS} for whitespace, command substitutions and loose
    // quotes. The stub must still receive it byte for byte.
    const std::string url = "https://x.example/?q=1;touch${IFS}pwned&r=$(touch${IFS}pwned2)`id`'\"|";
    {
        Engine engine{DataIn(folder)};
        UrlOpener& opener = engine.GetSubsystem<PlatformSystem>().urlOpener();
        opener.settings().allowSystemOpen = true;
        EXPECT_TRUE(opener.OpenURL(url));
        int status = 0;
        // Waits for the spawned script to exit. The script writes args.txt, so reading the file
        // any earlier could find it missing or incomplete.
        ASSERT_GT(waitpid(-1, &status, 0), 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    setenv("PATH", savedPath.c_str(), 1);

    EXPECT_EQ(ReadLines(out), (std::vector<std::string>{"1", url}));
    for (const char* planted : {"pwned", "pwned2"}) {
        EXPECT_FALSE(std::filesystem::exists(folder.path() / planted));
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::current_path() / planted));
    }
}

}  // namespace
