/*
 * Damages the profile and the settings file in the same set of ways and checks that loading copes
 * and that saving works afterwards. Cases() lists each damage with the outcome expected for either
 * file, and each test walks the list with a fresh folder per case. The damaged contents are noted
 * before the load, because loading may move the file to its .damaged name. The unreadable case may
 * load in a child process, so the parent judges it by what is left on disk.
 */
#include <climits>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "DataTestSupport.h"
#include "data/UserSettingsRepository.h"
#include "platform/SettingsStore.h"

namespace {

namespace fs = std::filesystem;
using data_test::DataWorld;
using data_test::FixtureAssets;
using data_test::LogCapture;
using data_test::ReadFile;
using data_test::WriteFile;

const std::string kProfile =
    R"({"currentHero":"Rusko","coins":4200,"coinsLastRound":7,"highestScore":900,"totalScore":5000,)"
    R"("highestGuest":9,"totalGuest":80,"heroUpgrades":[{"heroName":"Rusko","upgradeLevel":2}]})";
const std::string kSettings = R"({"firstTime": 0, "playerName": "Mo", "sound_enabled": 1})";

// What loading makes of a damaged file.
enum class Outcome {
    KeptAside,  // moved to <file>.damaged unchanged; a fresh profile or empty settings start
    Replaced,   // nothing worth keeping (an empty profile): a fresh profile, nothing aside
    Read,       // usable: read, with out-of-range values held in range
};

// A damage done to one file: given the file's path and its good text.
using Damage = std::function<void(const std::string& path, const std::string& good)>;

void Write(const std::string& path, const std::string& text) {
    WriteFile(path, text);
}

// Makes the file unreadable and runs the load where that counts: root reads every file, so as
// root the load runs in a child process that has dropped to the "nobody" user.
void LoadWithoutPermissionToRead(const std::string& dir, const std::string& path, const std::function<void()>& load) {
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    // Without root the permission bits already block this process, so no child is needed.
    if (::geteuid() != 0) {
        load();
        return;
    }
    ASSERT_EQ(::chmod(dir.c_str(), 0777), 0) << "the unprivileged load writes the new file here";
    // Dropping root cannot be undone in this process, so a child does it and the tests after this
    // one keep their rights.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        constexpr uid_t kNobody = 65534;
        // The group has to go first: once the user is no longer root, changing the group would be
        // refused. Exit code 2 reports a failed drop to the parent.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) {
            ::_exit(2);
        }
        // The child ends with _exit so that it does not return into the test run or run the exit
        // handlers it inherited from the parent.
        load();
        ::_exit(0);
    }
    int status = 0;
    // Waits for the child to finish, so the caller finds its files complete.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged load failed";
}

// The same damage can mean different things to the two files, hence two outcomes. When unreadable
// is set, the damage only writes good text and the test takes the read permission away later.
struct Case {
    const char* what;
    Damage damage;
    Outcome profile;
    Outcome settings;
    bool unreadable = false;
};

// Some neighbouring cases differ on purpose. 1e400 fits no double, so the whole text fails to
// parse and is put aside, while 99999999999999 parses and is only held in range. The binary text
// passes its length of 8 because it starts with a zero byte, where a plain C string would end.
std::vector<Case> Cases() {
    // 104,857,600 spaces. Trailing blanks are valid JSON, so the good text in front would still
    // parse, and only the size can be what puts the file aside.
    const std::string hundredMegabytes(100u << 20, ' ');
    return {
        {"truncated", [](auto& p, auto& good) { Write(p, good.substr(0, good.size() / 2)); }, Outcome::KeptAside,
         Outcome::KeptAside},
        {"empty", [](auto& p, auto&) { Write(p, ""); }, Outcome::Replaced, Outcome::KeptAside},
        {"binary", [](auto& p, auto&) { Write(p, std::string("\x00\xff\xfe\x10\x89PNG", 8)); }, Outcome::KeptAside,
         Outcome::KeptAside},
        {"wrong shape", [](auto& p, auto&) { Write(p, "[4200, \"Rusko\"]"); }, Outcome::KeptAside, Outcome::KeptAside},
        {"wrong types", [](auto& p, auto&) { Write(p, R"({"coins": "4200", "sound_enabled": [1]})"); },
         Outcome::KeptAside, Outcome::Read},
        {"1e400", [](auto& p, auto&) { Write(p, R"({"coins": 1e400, "sound_enabled": 1e400})"); }, Outcome::KeptAside,
         Outcome::KeptAside},
        {"huge numbers", [](auto& p, auto&) { Write(p, R"({"coins": 99999999999999, "sound_enabled": 99999999999})"); },
         Outcome::Read, Outcome::Read},
        {"negative numbers",
         [](auto& p, auto&) {
             Write(p, R"({"coins": -50, "heroUpgrades": [{"heroName": "Rusko", "upgradeLevel": -7}],)"
                      R"( "sound_enabled": -5})");
         },
         Outcome::Read, Outcome::Read},
        {"a directory in its place", [](auto& p, auto&) { fs::create_directories(p + "/inside"); }, Outcome::KeptAside,
         Outcome::KeptAside},
        {"unreadable", [](auto& p, auto& good) { Write(p, good); }, Outcome::KeptAside, Outcome::KeptAside, true},
        {"100 MB", [hundredMegabytes](auto& p, auto& good) { Write(p, good + hundredMegabytes); }, Outcome::KeptAside,
         Outcome::KeptAside},
    };
}

// What the damaged file held, to compare with what was kept aside.
std::optional<std::string> Contents(const std::string& path) {
    // A directory has no text to compare, so a fixed marker stands for it. The check then shows
    // that a directory was moved, not what is inside it.
    if (fs::is_directory(path)) {
        return "(a directory)";
    }
    ::chmod(path.c_str(), 0644);
    return ReadFile(path);
}

TEST(DamagedFilesTest, AProfileIsKeptAsideOrReadInRangeAndTheGameGoesOn) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        DataWorld world(FixtureAssets("fixture_content"));
        const std::string path = world.ProfilePath();
        c.damage(path, kProfile);
        // Must be read before the first Instance() call, which may move the file away.
        const std::optional<std::string> damaged = Contents(path);
        if (c.unreadable) {
            ::chmod(path.c_str(), 0644);
        }
        LogCapture log;
        auto load = [] { tob::UserSettingsRepository::Instance(); };
        if (c.unreadable) {
            LoadWithoutPermissionToRead(world.dataDir.Path(), path, load);
        } else {
            load();
        }
        // Makes the next Instance() read the profile from disk again. In the unreadable case this
        // shows the parent what the child left there.
        world.ChangeScreen();
        // A copy, so that the text saved further down can be compared with the state as loaded.
        const tob::UserData profile = tob::UserSettingsRepository::Instance()->UserData;
        const std::string aside = path + tob::UserSettingsRepository::kDamagedSuffix;

        switch (c.profile) {
            case Outcome::KeptAside:
                EXPECT_EQ(Contents(aside), damaged) << "kept byte for byte";
                EXPECT_EQ(profile, tob::UserData::FirstRun());
                // (An unreadable file is loaded in a child process, which has its own log.)
                EXPECT_TRUE(c.unreadable || log.Find({"error: the profile " + path, "kept as " + aside}) != "");
                break;
            case Outcome::Replaced:
                EXPECT_FALSE(fs::exists(aside));
                EXPECT_EQ(profile, tob::UserData::FirstRun());
                break;
            case Outcome::Read:
                EXPECT_FALSE(fs::exists(aside));
                // Covers both ends: -50 must not come through as it is, and 99999999999999 must
                // not wrap to a negative number when narrowed to int.
                EXPECT_GE(profile.coins, 0);
                for (const tob::HeroUpgrades& entry : profile.heroUpgrades) {
                    EXPECT_GE(entry.upgradeLevel, 0) << entry.heroName;
                }
                EXPECT_NE(log.Find({"warning: " + path, "key \"coins\""}), "") << "the change is named";
                break;
        }
        ASSERT_TRUE(tob::UserSettingsRepository::Instance()->Save());
        // Also shows that the path is free again where a directory had taken it.
        EXPECT_EQ(ReadFile(path), profile.ToText()) << "the game saves again";
    }
}

TEST(DamagedFilesTest, SettingsAreKeptAsideOrReadAndTheStoreGoesOn) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        data_test::TempDir dir;
        const std::string path = dir.File("settings.json");
        c.damage(path, kSettings);
        const std::optional<std::string> damaged = Contents(path);
        LogCapture log;
        std::unique_ptr<eng::SettingsStore> store;
        // The braces in the lambda matter: with round brackets the statement would declare a new
        // variable named path instead of building a store from the file.
        if (c.unreadable) {
            // The child's store is gone with it; what counts is what it left on disk.
            LoadWithoutPermissionToRead(dir.Path(), path, [&path] { eng::SettingsStore{path}; });
            ::chmod(path.c_str(), 0644);
        }
        store = std::make_unique<eng::SettingsStore>(path);
        const std::string aside = path + ".damaged";

        if (c.settings == Outcome::KeptAside) {
            EXPECT_EQ(Contents(aside), damaged) << "kept byte for byte";
            // Nothing from the damaged file may leak in: the store starts as an empty object, not
            // as a partly read one.
            EXPECT_EQ(store->Snapshot(), nlohmann::json::object());
            EXPECT_TRUE(c.unreadable || log.Find({"error: settings file " + path, "kept as " + aside}) != "");
        } else {
            EXPECT_FALSE(fs::exists(aside));
        }
        store->SetInt("music_enabled", 1);
        // A second store built from the same path can only know the value from disk, so SetInt
        // must have written it.
        EXPECT_EQ(eng::SettingsStore(path).GetInt("music_enabled"), 1) << "the store saves again";
    }
}

}  // namespace
