/*
 * Checks how the player's profile is loaded, repaired and saved, and how the sound and music
 * switches are stored. The first Instance call on a screen reads userData.json, so a test that
 * needs a certain file writes it after building the DataWorld and before that call. What happens
 * next depends on the file: a missing or empty one gives the first-run profile, a damaged one is
 * also copied aside, and one that merely lacks keys is used as it is. The log capture has to exist
 * before the step whose lines are checked, since it drops earlier ones.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/SettingsKeys.h"
#include "data/UserSettingsRepository.h"

namespace {

using data_test::DataWorld;
using data_test::FixtureAssets;
using data_test::LogCapture;
using data_test::ReadFile;
using data_test::WriteFile;

// Compact, keys in the profile's field order, the six chefs owned at level 0.
const std::string kFirstRunProfile =
    R"({"currentHero":"Pavok","coins":0,"coinsLastRound":0,"highestScore":0,"totalScore":0,)"
    R"("highestGuest":0,"totalGuest":0,"heroUpgrades":[{"heroName":"Pavok","upgradeLevel":0},)"
    R"({"heroName":"Dravi","upgradeLevel":0},{"heroName":"Fenwa","upgradeLevel":0},)"
    R"({"heroName":"Rusko","upgradeLevel":0},{"heroName":"Ilvo","upgradeLevel":0},)"
    R"({"heroName":"Enzi","upgradeLevel":0}]})";

TEST(UserProfileTest, AFirstStartWritesTheFirstRunProfileAndSwitchesSoundOn) {
    DataWorld world(FixtureAssets("fixture_content"));
    // The world's data folder is new, so there is no profile to read. Loading reports that with
    // the same "Exception loading" line a damaged file gets.
    LogCapture log;
    tob::UserSettingsRepository* profile = tob::UserSettingsRepository::Instance();
    ASSERT_NE(profile, nullptr);
    // The text is compared exactly, so a change in key order, spacing or the list of first chefs
    // has to be made in kFirstRunProfile too.
    EXPECT_EQ(ReadFile(world.ProfilePath()), kFirstRunProfile);
    EXPECT_EQ(profile->UserData, tob::UserData::FirstRun());
    EXPECT_TRUE(log.Has("error: Exception loading"));
    EXPECT_EQ(world.settings->GetInt(tob::SettingsKeys::kSoundEnabled), 1);
    EXPECT_EQ(world.settings->GetInt(tob::SettingsKeys::kMusicEnabled), 1);
}

TEST(UserProfileTest, ChangesSurviveAScreenChange) {
    DataWorld world(FixtureAssets("fixture_content"));
    tob::UserSettingsRepository* profile = tob::UserSettingsRepository::Instance();
    profile->UserData.currentHero = "Ilvo";
    profile->UserData.coins = 1234;
    profile->UserData.coinsLastRound = 56;
    profile->UserData.highestScore = 780;
    profile->UserData.totalScore = 9001;
    profile->UserData.highestGuest = 12;
    profile->UserData.totalGuest = 345;
    // Fields set directly reach the file only through this call. The upgrades and unlocks below
    // have no Save after them, so the reload matches only if those methods write the profile
    // themselves.
    ASSERT_TRUE(profile->Save());
    profile->Upgrade("Ilvo");
    profile->Upgrade("Ilvo");
    profile->Upgrade("Ilvo");
    profile->Upgrade("Zolt");
    profile->Unlock("Quenna");
    profile->Unlock("Pavok");
    // A copy, because the service and its UserData are destroyed with the screen.
    const tob::UserData expected = profile->UserData;

    world.ChangeScreen();
    tob::UserSettingsRepository* reloaded = tob::UserSettingsRepository::Instance();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_EQ(reloaded->UserData, expected);
    // Ilvo starts at level 0 and is upgraded three times, which gives 3. A chef without an entry
    // reads as -1, which keeps "not owned" apart from "owned at level 0".
    EXPECT_EQ(reloaded->GetUpgradesForHero("Ilvo"), 3);
    EXPECT_EQ(reloaded->GetUpgradesForHero("Zolt"), 1) << "an upgrade without an entry makes it at level 1";
    EXPECT_EQ(reloaded->GetUpgradesForHero("Quenna"), 0);
    EXPECT_EQ(reloaded->GetUpgradesForHero("Pavok"), 0) << "unlocking an owned chef changes nothing";
    EXPECT_EQ(reloaded->GetUpgradesForHero("ilvo"), -1) << "names match exactly";
    // Six chefs from the first run plus Zolt and Quenna make eight; upgrading Ilvo and unlocking
    // Pavok add no entry.
    EXPECT_EQ(reloaded->UserData.heroUpgrades.size(), 8u);
}

TEST(UserProfileTest, ADamagedProfileIsKeptAsideAndANewOneStarts) {
    // One bad value condemns the whole file: in the second case currentHero could be read, yet
    // nothing of the file is carried over into the new profile.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"malformed JSON", R"({"currentHero":"Rusko","coins":4200,"heroUp)"},
        {"a key of the wrong type", R"({"currentHero":"Rusko","coins":"4200","heroUpgrades":[]})"},
        {"an upgrade entry of the wrong type",
         R"({"coins":4200,"heroUpgrades":[{"heroName":"Rusko","upgradeLevel":"3"}]})"},
        {"not an object", R"([4200])"},
    };
    for (const auto& [what, text] : damaged) {
        SCOPED_TRACE(what);
        // A new world for each case brings an empty data folder. In a shared one the second copy
        // would find ".damaged" taken and get a numbered name.
        DataWorld world(FixtureAssets("fixture_content"));
        WriteFile(world.ProfilePath(), text);
        LogCapture log;
        tob::UserSettingsRepository* profile = tob::UserSettingsRepository::Instance();
        ASSERT_NE(profile, nullptr);
        const std::string aside = world.ProfilePath() + ".damaged";
        EXPECT_EQ(ReadFile(aside), text) << "the player's file is kept byte for byte";
        EXPECT_EQ(ReadFile(world.ProfilePath()), kFirstRunProfile);
        EXPECT_TRUE(log.Has("error: Exception loading"));
        // Find wants both parts on the same line, so the player can see from one message which
        // file was damaged and where the copy is.
        EXPECT_NE(log.Find({"error: the profile " + world.ProfilePath(), "kept as " + aside}), "");

        // Later saves write the new profile only.
        profile->Upgrade("Pavok");
        EXPECT_EQ(ReadFile(aside), text);
        EXPECT_EQ(tob::UserSettingsRepository::Instance()->GetUpgradesForHero("Pavok"), 1);
    }
}

TEST(UserProfileTest, AnOlderDamagedCopyIsNeverOverwritten) {
    DataWorld world(FixtureAssets("fixture_content"));
    const std::string aside = world.ProfilePath() + ".damaged";
    // With the plain name and number 2 both taken, the third damaged file must go to ".damaged.3".
    // The first copy has no number, so the numbering starts at 2.
    WriteFile(aside, "first damage");
    WriteFile(world.ProfilePath() + ".damaged.2", "second damage");
    WriteFile(world.ProfilePath(), "third damage");
    LogCapture log;
    tob::UserSettingsRepository::Instance();
    EXPECT_EQ(ReadFile(aside), "first damage");
    EXPECT_EQ(ReadFile(world.ProfilePath() + ".damaged.2"), "second damage");
    EXPECT_EQ(ReadFile(world.ProfilePath() + ".damaged.3"), "third damage");
    EXPECT_EQ(ReadFile(world.ProfilePath()), kFirstRunProfile);
}

TEST(UserProfileTest, AnEmptyProfileIsReplacedWithItsOwnLine) {
    DataWorld world(FixtureAssets("fixture_content"));
    // An empty file is told apart from a missing one by its log line, and from a damaged one by
    // leaving no copy.
    WriteFile(world.ProfilePath(), "");
    LogCapture log;
    tob::UserSettingsRepository::Instance();
    EXPECT_TRUE(log.Has("error: Cannot load data"));
    EXPECT_FALSE(eng::files::Exists(world.ProfilePath() + ".damaged")) << "nothing to keep";
    EXPECT_EQ(ReadFile(world.ProfilePath()), kFirstRunProfile);
}

TEST(UserProfileTest, AProfileLackingKeysKeepsWhatItHas) {
    DataWorld world(FixtureAssets("fixture_content"));
    // Absent keys are no damage: coins stays 75 and currentHero falls back to Pavok. The upgrades
    // stay empty instead of getting the six first-run chefs, and the unknown key does not make the
    // file count as damaged.
    WriteFile(world.ProfilePath(), R"({"coins":75,"futureKey":true})");
    LogCapture log;
    tob::UserSettingsRepository* profile = tob::UserSettingsRepository::Instance();
    EXPECT_EQ(profile->UserData.coins, 75);
    EXPECT_EQ(profile->UserData.currentHero, "Pavok");
    EXPECT_TRUE(profile->UserData.heroUpgrades.empty());
    EXPECT_NE(log.Find({"warning: " + world.ProfilePath() + ": key \"heroUpgrades\" is missing"}), "");
    EXPECT_FALSE(eng::files::Exists(world.ProfilePath() + ".damaged"));
    EXPECT_EQ(ReadFile(world.ProfilePath()), R"({"coins":75,"futureKey":true})") << "not rewritten until a change";
}

TEST(UserProfileTest, AFailedSaveSaysSoAndLeavesTheFileAlone) {
    DataWorld world(FixtureAssets("fixture_content"));
    // This call also writes the first-run profile, so it must come before the temporary path is
    // blocked; the last check relies on that file.
    tob::UserSettingsRepository* profile = tob::UserSettingsRepository::Instance();
    // A directory where the temporary file should go makes the write fail.
    ASSERT_TRUE(eng::files::MakeDirectories(world.ProfilePath() + ".tmp"));
    // Created after the first load, so the lines of that load are dropped and only the failed save
    // is searched.
    LogCapture log;
    profile->UserData.coins = 99;
    EXPECT_FALSE(profile->Save());
    EXPECT_NE(log.Find({"error: profile not saved", world.ProfilePath()}), "");
    // The new text goes to the temporary file first, so a write that fails there never touches the
    // old profile, and the 99 coins do not reach it.
    EXPECT_EQ(ReadFile(world.ProfilePath()), kFirstRunProfile);
}

TEST(SettingsKeysTest, SwitchesToggleAndAbsentKeysReadTheirDefaults) {
    data_test::TempDir dir;
    eng::SettingsStore settings(dir.File("settings.json"));
    EXPECT_FALSE(tob::SettingsKeys::IsSwitchOn(settings, tob::SettingsKeys::kSoundEnabled));
    // The caller chooses what an absent key reads as: here the menu's -1, which differs from both
    // stored values, 0 and 1, while IsSwitchOn treats absence as off.
    EXPECT_EQ(settings.GetInt(tob::SettingsKeys::kSoundEnabled, tob::SettingsKeys::kAbsentInMenu), -1);
    EXPECT_TRUE(tob::SettingsKeys::IsFirstTime(settings));
    EXPECT_EQ(tob::SettingsKeys::PlayerName(settings), "");

    settings.SetInt(tob::SettingsKeys::kMusicEnabled, 1);
    // ToggleSwitch returns the value it has just stored, not the old one: from 1 it gives 0, and
    // the second call gives 1 again.
    EXPECT_EQ(tob::SettingsKeys::ToggleSwitch(settings, tob::SettingsKeys::kMusicEnabled), 0);
    EXPECT_FALSE(tob::SettingsKeys::IsSwitchOn(settings, tob::SettingsKeys::kMusicEnabled));
    EXPECT_EQ(tob::SettingsKeys::ToggleSwitch(settings, tob::SettingsKeys::kMusicEnabled), 1);
    EXPECT_TRUE(tob::SettingsKeys::IsSwitchOn(settings, tob::SettingsKeys::kMusicEnabled));
}

}  // namespace
