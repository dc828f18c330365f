/*
 * Checks that a settings store and its JSON file stay in step: what is set can be read by a second
 * store, and what cannot be read is reported and handled without losing the file. Each test works
 * on a path in its own temporary folder, often writing the file by hand before a store opens it,
 * since loading happens in the constructor. The log is the other output under test, so it is
 * emptied just before the step whose messages are counted.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/SettingsStore.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = testing_support::TestTempDir("settings");
        m_path = files::Join(m_dir, "settings.json");
        // Drops lines left by earlier tests, which would otherwise be counted here.
        Log::TakeRecent();
    }
    void TearDown() override {
        fs::remove_all(m_dir);
    }

    // Matches plain substrings and keeps the lines in log order; no match gives an empty list.
    static std::vector<std::string> LinesWith(const std::vector<std::string>& lines, const std::string& needle) {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.find(needle) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    std::string m_dir;
    std::string m_path;
};

}  // namespace

TEST_F(SettingsStoreTest, ValuesSurviveAReload) {
    {
        SettingsStore store(m_path);
        EXPECT_FALSE(store.HasKey("music"));
        store.SetInt("music", 70);
        store.SetInt("lowest", INT_MIN);
        store.SetInt("highest", INT_MAX);
        // Quotes, a line break and non-ASCII text all need to survive JSON escaping.
        store.SetString("name", "Mei \"Dumpling\" Lin\n\u9903\u5b50");
        store.SetString("empty", "");
        store.SetInt("gone", 1);
        store.DeleteKey("gone");
    }
    const SettingsStore reloaded(m_path);
    EXPECT_EQ(reloaded.GetInt("music"), 70);
    EXPECT_EQ(reloaded.GetInt("lowest"), INT_MIN);
    EXPECT_EQ(reloaded.GetInt("highest"), INT_MAX);
    EXPECT_EQ(reloaded.GetString("name"), "Mei \"Dumpling\" Lin\n\u9903\u5b50");
    EXPECT_TRUE(reloaded.HasKey("empty"));
    EXPECT_EQ(reloaded.GetString("empty", "default"), "");
    EXPECT_FALSE(reloaded.HasKey("gone"));
    EXPECT_EQ(reloaded.Snapshot(), nlohmann::json::parse(*files::ReadText(m_path)));
    // Six keys were set before "gone" was added and deleted, less none: music, lowest, highest,
    // name and empty make five.
    EXPECT_EQ(reloaded.Snapshot().size(), 5u);
    // The temporary file used while saving must not stay behind.
    EXPECT_FALSE(files::Exists(m_path + ".tmp"));
}

TEST_F(SettingsStoreTest, DeleteAllEmptiesTheFileToo) {
    {
        SettingsStore store(m_path);
        store.SetInt("a", 1);
        store.SetString("b", "two");
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("a"));
    }
    const SettingsStore reloaded(m_path);
    EXPECT_EQ(reloaded.Snapshot(), nlohmann::json::object());
}

TEST_F(SettingsStoreTest, NumbersAndTextsAreNotMixedUp) {
    SettingsStore store(m_path);
    store.SetInt("volume", 5);
    store.SetString("label", "12");
    // Asking for the wrong kind gives the caller's default. "12" is not converted to a number, nor
    // 5 to text.
    EXPECT_EQ(store.GetString("volume", "none"), "none");
    EXPECT_EQ(store.GetInt("label", -1), -1);
    EXPECT_EQ(store.GetInt("missing", 9), 9);
    EXPECT_EQ(store.GetString("missing", "x"), "x");

    // A key can change kind by being set again.
    store.SetString("volume", "loud");
    EXPECT_EQ(store.GetInt("volume", -1), -1);
    // The first store is still alive here, so the value must have been written when it was set,
    // not on destruction.
    const SettingsStore reloaded(m_path);
    EXPECT_EQ(reloaded.GetString("volume"), "loud");
    EXPECT_EQ(reloaded.Snapshot()["label"], "12");
}

TEST_F(SettingsStoreTest, DamagedFileIsKeptAsideAndTheStoreStartsEmpty) {
    struct Case {
        const char* what;
        std::string contents;
        std::string reason;  // part of the logged error
    };
    // The last two are valid JSON but not an object, so their error names the kind found. The
    // binary text passes its length because its leading zero byte would end a C string.
    const std::vector<Case> cases = {
        {"cut short", "{\"music\": 7", "not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"binary junk", std::string("\x00\xff\x10", 3), "not valid JSON"},
        {"an array", "[1, 2]", "array"},
        {"a number", "42", "number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An older damaged copy is kept and a new one gets another name, so without this the check
        // below would read the previous case's contents.
        fs::remove(m_path + ".damaged");
        ASSERT_TRUE(files::WriteTextAtomic(m_path, c.contents));
        Log::TakeRecent();

        SettingsStore store(m_path);
        EXPECT_EQ(store.Snapshot(), nlohmann::json::object());
        EXPECT_EQ(files::ReadText(m_path + ".damaged"), c.contents);
        // The damaged file is moved, not copied, which leaves the path free for the next save.
        EXPECT_FALSE(files::Exists(m_path));
        const std::vector<std::string> errors = LinesWith(Log::TakeRecent(), "error: settings file " + m_path);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];

        store.SetInt("music", 3);
        EXPECT_EQ(SettingsStore(m_path).GetInt("music"), 3) << "a fresh file replaces the damaged one";
    }
}

TEST_F(SettingsStoreTest, AnEarlierDamagedCopyIsNeverOverwritten) {
    ASSERT_TRUE(files::WriteTextAtomic(m_path, "first damage"));
    SettingsStore first(m_path);
    // The first store moved its file away, so this creates a new one at the same path for the
    // second store to reject.
    ASSERT_TRUE(files::WriteTextAtomic(m_path, "second damage"));
    SettingsStore second(m_path);
    EXPECT_EQ(files::ReadText(m_path + ".damaged"), "first damage");
    EXPECT_EQ(files::ReadText(m_path + ".damaged.2"), "second damage");
}

TEST_F(SettingsStoreTest, ValuesOfOtherKindsAreSkippedByName) {
    ASSERT_TRUE(files::WriteTextAtomic(m_path, R"({
        "whole": 4, "text": "hi", "wholeFloat": 8.0, "negative": -3,
        "fraction": 2.5, "huge": 3000000000, "list": [1], "object": {"a": 1}, "nothing": null, "flag": true
    })"));
    Log::TakeRecent();
    const SettingsStore store(m_path);
    // Four of the ten entries are kept. 8.0 counts as the whole number 8, while 2.5 has a fraction
    // and 3000000000 is above INT_MAX, 2147483647.
    EXPECT_EQ(store.Snapshot(),
              nlohmann::json::parse(R"({"whole": 4, "text": "hi", "wholeFloat": 8, "negative": -3})"));

    const std::vector<std::string> warnings = LinesWith(Log::TakeRecent(), "warning: settings file " + m_path);
    EXPECT_EQ(warnings.size(), 6u);
    for (const char* key : {"fraction", "huge", "list", "object", "nothing", "flag"}) {
        // The quotes around the key keep it from matching inside another word of the message.
        EXPECT_EQ(LinesWith(warnings, "\"" + std::string(key) + "\"").size(), 1u) << key;
    }
    EXPECT_TRUE(files::Exists(m_path)) << "a readable file with odd values is not damaged";
}

TEST_F(SettingsStoreTest, FailedWriteIsLoggedAndTheValueKept) {
    // A regular file stands where the path needs a folder, so saving fails whatever rights the
    // test runs with.
    ASSERT_TRUE(files::WriteTextAtomic(files::Join(m_dir, "plain"), "a file, not a folder"));
    const std::string path = files::Join(m_dir, "plain/settings.json");
    SettingsStore store(path);
    Log::TakeRecent();

    store.SetInt("music", 40);
    // A failed save does not roll back the value in memory.
    EXPECT_EQ(store.GetInt("music"), 40);
    const std::vector<std::string> errors = LinesWith(Log::TakeRecent(), "error: settings not saved");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
}
