/*
 * Checks that a data folder has one holder at a time, both inside a process and across a fork, and
 * that destroying the holder frees the folder. Acquire returns an optional holder and explains a
 * refusal in the error string.
 */
#include "engine/storage/DataFolderLock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/TempFolder.h"

namespace engine {
namespace {

TEST(DataFolderLockTest, OneHolderPerFolderUntilItGoes) {
    testing::TempFolder a, b;
    std::string error;
    auto first = DataFolderLock::Acquire(a.path(), error);
    ASSERT_TRUE(first.has_value()) << error;
    EXPECT_FALSE(DataFolderLock::Acquire(a.path(), error).has_value());
    EXPECT_NE(error.find("another game is already running on the data folder"), std::string::npos);
    EXPECT_TRUE(DataFolderLock::Acquire(b.path(), error).has_value());  // another folder is free

    // Another process is refused too.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave through _exit, or it would run on into the rest of the parent's test.
    if (child == 0) {
        std::string childError;
        ::_exit(DataFolderLock::Acquire(a.path(), childError) ? 0 : 3);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Code 3 means the child was refused and 0 that it got the lock. The parent still holds
    // "first" here, so the wait must come before the reset.
    EXPECT_EQ(WEXITSTATUS(status), 3);

    first.reset();
    EXPECT_TRUE(DataFolderLock::Acquire(a.path(), error).has_value());
    EXPECT_FALSE(DataFolderLock::Acquire(a.path() / "missing", error).has_value());
    EXPECT_NE(error.find("cannot open the data folder"), std::string::npos);
}

}  // namespace
}  // namespace engine
