#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// Test data folders are the test run's own: two runs of one test on the machine at once (two
// worktrees) never share one, and none outlives its test program.
TEST(TempDirTest, EachFolderIsFreshAndGoneWhenItsProgramEnds) {
    std::set<std::string> made;
    for (int i = 0; i < 3; ++i) {
        const std::string dir = testing_support::TestTempDir("same/label");
        EXPECT_TRUE(fs::is_directory(dir));
        EXPECT_TRUE(fs::is_empty(dir));
        EXPECT_EQ(fs::path(dir).filename().string().rfind("tobberly-same_label-TempDirTest.", 0), 0u) << dir;
        made.insert(dir);
    }
    EXPECT_EQ(made.size(), 3u);

    // A child process makes one (with a file in it) and exits normally: the folder goes with it,
    // and the parent's stay.
    const std::string note = testing_support::TestTempDir("note") + "/child-dir";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string dir = testing_support::UniqueTempDir("child");
        std::ofstream(dir + "/profile.json") << "{}";
        std::ofstream(note) << dir;
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string childDir;
    std::getline(std::ifstream(note), childDir);
    ASSERT_FALSE(childDir.empty());
    EXPECT_FALSE(fs::exists(childDir)) << childDir;
    for (const std::string& dir : made) {
        EXPECT_TRUE(fs::is_directory(dir)) << "a child's exit removed its parent's " << dir;
    }
}

}  // namespace
