/*
 * Checks the file helpers and what is built on them: atomic writes, renames, path joining, the
 * choice of data directory, the stored device id and the clean-up at engine start. The fixture
 * gives a test its own directory and drains the log first, so files and log lines found later come
 * from that test. Failures are provoked with real obstacles on disk, such as a directory where a
 * file should go, rather than with fakes. State that reaches beyond the directory, namely
 * environment variables and the change observer, has to be put back before the test ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/DataDirectory.h"
#include "platform/DeviceId.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

// A fresh directory per test, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = testing_support::TestTempDir("files");
        Log::TakeRecent();
    }
    void TearDown() override {
        fs::remove_all(m_dir);
    }

    // Built with files::Join, so paths compare equal to the strings the file functions report
    // back.
    std::string PathOf(const std::string& name) const {
        return files::Join(m_dir, name);
    }

    // Works on lines already taken, because Log::TakeRecent empties the log: a test that asks
    // several questions must take the lines once and keep them.
    static bool AnyLogLineHas(const std::vector<std::string>& lines, const std::string& needle) {
        for (const std::string& line : lines) {
            if (line.find(needle) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    std::string m_dir;
};

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable, while "" sets it to an empty string; the data directory
    // test depends on that difference.
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the text getenv returns may change or go away once
            // setenv runs.
            m_old = old;
        }
        if (value) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    // An empty m_old means the variable did not exist before, so it is removed again rather than
    // left behind as an empty one.
    ~ScopedEnv() {
        if (m_old) {
            ::setenv(m_name, m_old->c_str(), 1);
        } else {
            ::unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* m_name;
    std::optional<std::string> m_old;
};

}  // namespace

TEST_F(FilesTest, WriteThenReadKeepsEveryByte) {
    // The explicit length keeps the zero byte in the middle, where a plain C string would stop.
    // The literal has 17 characters and 18 also takes in its closing zero, so the file holds
    // 100018 bytes.
    const std::string contents = std::string("line\r\nnul:\0:end\xff\xfe", 18) + std::string(100000, 'x');
    const std::string path = PathOf("blob");

    std::string error;
    ASSERT_TRUE(files::WriteTextAtomic(path, contents, &error)) << error;
    EXPECT_EQ(files::ReadText(path), contents);

    // Overwrites the long file with nothing. An empty file must read back as an empty string, not
    // as nullopt, which stands for a failed read.
    ASSERT_TRUE(files::WriteTextAtomic(path, "", &error)) << error;
    EXPECT_EQ(files::ReadText(path), std::string());
    EXPECT_FALSE(files::Exists(path + ".tmp"));
}

TEST_F(FilesTest, ReadTextGivesNothingForMissingFilesAndDirectories) {
    EXPECT_EQ(files::ReadText(PathOf("missing")), std::nullopt);
    EXPECT_EQ(files::ReadText(m_dir), std::nullopt);
}

TEST_F(FilesTest, FailedWriteLeavesTheOldStateAndNamesThePath) {
    struct Case {
        const char* what;
        std::string target;
        // Taken from strerror, so the expected wording follows the C library the test runs on.
        std::string errnoText;
        std::optional<std::string> oldContents;  // a file at the target before the write
    };
    // A regular file standing where a directory should be: fails even for root.
    ASSERT_TRUE(files::WriteTextAtomic(PathOf("plain"), "i am a file"));
    // The target is a directory holding something, so the rename over it fails after the
    // temporary file was written.
    fs::create_directories(PathOf("folder/inside"));
    // Something that is not a file blocks the temporary name while an old file exists.
    ASSERT_TRUE(files::WriteTextAtomic(PathOf("kept"), "old contents"));
    fs::create_directories(PathOf("kept.tmp/blocker"));

    // The three cases fail at different points. A path through a regular file gives ENOTDIR,
    // renaming a file over a directory gives EISDIR, and opening a directory for writing gives
    // EISDIR before the old file is touched.
    const std::vector<Case> cases = {
        {"parent is a regular file", PathOf("plain/settings.json"), std::strerror(ENOTDIR), std::nullopt},
        {"target is a directory", PathOf("folder"), std::strerror(EISDIR), std::nullopt},
        {"temporary name blocked", PathOf("kept"), std::strerror(EISDIR), "old contents"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(files::WriteTextAtomic(c.target, "new contents", &error));
        EXPECT_NE(error.find(c.target), std::string::npos) << error;
        EXPECT_NE(error.find(c.errnoText), std::string::npos) << error;
        if (c.oldContents) {
            EXPECT_EQ(files::ReadText(c.target), *c.oldContents);
        }
    }
    EXPECT_EQ(files::ReadText(PathOf("plain")), "i am a file");
    EXPECT_TRUE(fs::is_directory(PathOf("folder/inside")));
    EXPECT_FALSE(files::Exists(PathOf("folder.tmp"))) << "the temporary file must not be left behind";
    EXPECT_TRUE(fs::is_directory(PathOf("kept.tmp/blocker"))) << "only our own temporary file may be removed";
}

TEST_F(FilesTest, MakeDirectoriesAndRename) {
    EXPECT_TRUE(files::MakeDirectories(PathOf("a/b/c")));
    EXPECT_TRUE(files::MakeDirectories(PathOf("a/b/c"))) << "an existing directory is fine";
    EXPECT_TRUE(fs::is_directory(PathOf("a/b/c")));

    ASSERT_TRUE(files::WriteTextAtomic(PathOf("file"), "x"));
    EXPECT_FALSE(files::MakeDirectories(PathOf("file"))) << "a file is not a directory";
    EXPECT_FALSE(files::MakeDirectories(PathOf("file/sub")));

    ASSERT_TRUE(files::WriteTextAtomic(PathOf("other"), "y"));
    // The destination already exists with "y" in it, so this also pins that a rename replaces it.
    EXPECT_TRUE(files::Rename(PathOf("file"), PathOf("other")));
    EXPECT_FALSE(files::Exists(PathOf("file")));
    EXPECT_EQ(files::ReadText(PathOf("other")), "x");
    // The source moved away in the rename above, so the same source must now fail.
    EXPECT_FALSE(files::Rename(PathOf("file"), PathOf("again")));
}

// The browser copies the data directory to lasting storage when this reports a change: every
// completed save and rename must be reported, and a failed one must not.
TEST_F(FilesTest, ChangeObserverHearsEveryCompletedSaveAndRenameOnly) {
    std::vector<std::string> changed;
    files::SetChangeObserver([&changed](const std::string& path) { changed.push_back(path); });
    ASSERT_TRUE(files::WriteTextAtomic(PathOf("profile"), "one"));
    ASSERT_TRUE(files::Rename(PathOf("profile"), PathOf("profile.damaged")));
    fs::create_directories(PathOf("folder/inside"));
    EXPECT_FALSE(files::WriteTextAtomic(PathOf("folder"), "blocked"));
    EXPECT_FALSE(files::Rename(PathOf("missing"), PathOf("anywhere")));
    // The observer is global and its lambda refers to the local vector, so it has to be cleared
    // before this test returns; a later write would otherwise call into a dead object. The write
    // below shows that clearing works.
    files::SetChangeObserver({});
    ASSERT_TRUE(files::WriteTextAtomic(PathOf("after"), "unheard"));
    // A rename is reported by its new name, and neither failed call leaves an entry.
    EXPECT_EQ(changed, (std::vector<std::string>{PathOf("profile"), PathOf("profile.damaged")}));
}

TEST(FilesJoin, PutsExactlyOneSeparatorBetween) {
    struct Case {
        std::string dir;
        std::string name;
        std::string joined;
    };
    // Extra slashes on both sides of the seam collapse into one. An empty directory adds no slash,
    // so the name stays relative, while "/" must keep its slash or the path would stop being
    // absolute.
    const std::vector<Case> cases = {
        {"/data", "save.json", "/data/save.json"},
        {"/data/", "save.json", "/data/save.json"},
        {"/data//", "/save.json", "/data/save.json"},
        {"", "save.json", "save.json"},
        {"/", "save.json", "/save.json"},
        {"rel", "sub/save.json", "rel/sub/save.json"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files::Join(c.dir, c.name), c.joined) << "dir \"" << c.dir << "\" name \"" << c.name << "\"";
    }
}

TEST_F(FilesTest, DataDirectoryPrefersCommandLineThenEnvironmentThenUserFolder) {
    // Set for the whole test, so the fallback to the user folder lands inside the temporary
    // directory and not in the real home.
    const ScopedEnv home("XDG_DATA_HOME", (m_dir + "/xdg").c_str());
    {
        const ScopedEnv env("TOBBERLY_DATA_DIR", (m_dir + "/from-env").c_str());
        // The flag wins although the environment variable is set too, and its trailing slash is
        // dropped from the result.
        EXPECT_EQ(ResolveDataDirectory(m_dir + "/from-flag/"), m_dir + "/from-flag");
        EXPECT_TRUE(fs::is_directory(m_dir + "/from-flag"));
        EXPECT_EQ(ResolveDataDirectory(std::nullopt), m_dir + "/from-env");
        EXPECT_TRUE(fs::is_directory(m_dir + "/from-env"));
    }
    {
        // An empty variable counts as not set, so the choice falls through to the user folder.
        const ScopedEnv env("TOBBERLY_DATA_DIR", "");
        const std::string dir = ResolveDataDirectory(std::nullopt);
        EXPECT_EQ(dir, m_dir + "/xdg/Tobberly/Tobberly");
        EXPECT_TRUE(fs::is_directory(dir));
    }
}

TEST_F(FilesTest, DeviceIdIsMadeOnceAndKept) {
    const std::string first = GetOrCreateDeviceId(m_dir);
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
    EXPECT_EQ(GetOrCreateDeviceId(m_dir), first);
    EXPECT_EQ(GetOrCreateDeviceId(m_dir + "/"), first);

    // The same game seed must not give two installs the same id.
    fs::create_directories(PathOf("second"));
    // Seeding the generator alike before both calls would make the ids equal if they were drawn
    // from it. The stored file is removed in between, because otherwise the second call would just
    // read the first id back.
    Random::Seed(7);
    const std::string a = GetOrCreateDeviceId(PathOf("second"));
    fs::remove(PathOf("second/device_id"));
    Random::Seed(7);
    const std::string b = GetOrCreateDeviceId(PathOf("second"));
    EXPECT_NE(a, b);
}

TEST_F(FilesTest, DeviceIdFileIsTrimmedOrReplaced) {
    const std::string valid = "0123456789abcdef0123456789abcdef";
    struct Case {
        std::string stored;
        std::optional<std::string> kept;  // nothing: a new id replaces it
    };
    // Outer white space is trimmed and capitals are lowered before the check for exactly 32 hex
    // digits. The rejected rows are empty, 31 digits, 33 digits, a "g" at the end, and a space
    // inside, which trimming does not reach.
    const std::vector<Case> cases = {
        {"  " + valid + "\n", valid},
        {"0123456789ABCDEF0123456789ABCDEF", valid},
        {"", std::nullopt},
        {valid.substr(1), std::nullopt},
        {valid + "0", std::nullopt},
        {"0123456789abcdef0123456789abcdeg", std::nullopt},
        {"0123456789abcdef 0123456789abcdef", std::nullopt},
    };
    const std::string path = PathOf("device_id");
    for (const Case& c : cases) {
        SCOPED_TRACE("stored \"" + c.stored + "\"");
        ASSERT_TRUE(files::WriteTextAtomic(path, c.stored));
        // Emptied right before the call, so a warning from an earlier row cannot be mistaken for
        // one from this row.
        Log::TakeRecent();
        const std::string id = GetOrCreateDeviceId(m_dir);
        const std::vector<std::string> lines = Log::TakeRecent();
        if (c.kept) {
            EXPECT_EQ(id, *c.kept);
            EXPECT_FALSE(AnyLogLineHas(lines, "warning:"));
        } else {
            EXPECT_EQ(id.size(), 32u);
            EXPECT_TRUE(AnyLogLineHas(lines, "warning: device id file " + path)) << "no warning naming the file";
            EXPECT_EQ(GetOrCreateDeviceId(m_dir), id) << "the replacement was not stored";
        }
    }
}

namespace {

// What a save cut off before its rename leaves goes at the next start; nothing else does.
TEST_F(FilesTest, AStartRemovesTheTemporaryFilesOfUnfinishedSaves) {
    for (const char* name :
         {"userData.json.tmp", "settings.json.tmp", "notes.tmp", "userData.json", "sub/other.json.tmp"}) {
        // Needed for the entry under sub; for the other names the parent is the test directory,
        // which already exists.
        fs::create_directories(fs::path(PathOf(name)).parent_path());
        std::ofstream(PathOf(name)) << "x";
    }
    // Has the matching ending but is a directory, so the clean-up must look at the kind of entry
    // and not only at its name.
    fs::create_directories(PathOf("folder.json.tmp"));

    EngineOptions options;
    options.headless = true;
    options.assetsDir = TOBBERLY_TEST_ASSETS;
    options.dataDir = m_dir;
    // Creating the engine is enough to trigger the clean-up; no frame is run.
    auto engine = Engine::Create(options);
    ASSERT_TRUE(engine);
    EXPECT_FALSE(files::Exists(PathOf("userData.json.tmp")));
    EXPECT_FALSE(files::Exists(PathOf("settings.json.tmp")));
    // Each survivor misses one condition: the ending .json.tmp, a place directly in the data
    // directory, or being a regular file.
    for (const char* kept : {"notes.tmp", "userData.json", "sub/other.json.tmp", "folder.json.tmp"}) {
        EXPECT_TRUE(files::Exists(PathOf(kept))) << kept;
    }
    EXPECT_TRUE(AnyLogLineHas(Log::TakeRecent(), "userData.json.tmp"));
}

}  // namespace
