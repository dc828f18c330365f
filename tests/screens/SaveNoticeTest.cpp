#include <filesystem>

#include <gtest/gtest.h>

#include "data/UserSettingsRepository.h"
#include "platform/Files.h"
#include "screens/SaveNotice.h"
#include "support/GameScenario.h"

namespace {

namespace fs = std::filesystem;

class SaveNoticeTest : public testing_support::GameScenario {
protected:
    SaveNoticeTest() : GameScenario("tobberly-save-notice", 5) {
    }

    std::string Profile() const {
        return eng::files::Join(engine->DataDirectory(), "userData.json");
    }
    // A folder where the save's temporary file goes makes every save fail, even for root.
    void BlockSaves() {
        fs::create_directories(Profile() + ".tmp");
    }
    void AllowSaves() {
        fs::remove_all(Profile() + ".tmp");
    }
    bool NoticeShows() {
        const nlohmann::json snapshot = runner->Snapshot("");
        return snapshot.contains("texts") && snapshot["texts"].contains("saveNotice");
    }
    int Status(const std::string& script) {
        return runner->RunText(script).exitStatus;
    }
};

TEST_F(SaveNoticeTest, AFailedSaveIsToldOnceKeptInMemoryAndWrittenByTheNextSaveThatWorks) {
    Run("screen Menu\n");
    EXPECT_FALSE(NoticeShows());
    BlockSaves();
    EXPECT_EQ(Status("set profile coins 777\n"), 1);
    EXPECT_TRUE(NoticeShows());
    EXPECT_EQ(runner->Snapshot("")["texts"]["saveNotice"], tob::SaveNotice::kText);

    Run("wait 5\n");
    EXPECT_FALSE(NoticeShows()) << "it goes after a few seconds";
    EXPECT_EQ(Status("set profile coins 779\n"), 1);
    EXPECT_FALSE(NoticeShows()) << "the same trouble is told once";

    // The purchase made in memory outlives the screen, and the next save that works keeps it.
    Run("screen HeroSelect\n");
    EXPECT_EQ(tob::UserSettingsRepository::Instance()->UserData.coins, 779);
    AllowSaves();
    Run("screen Menu\n");
    EXPECT_NE(eng::files::ReadText(Profile()).value_or("").find("\"coins\":779"), std::string::npos);

    // Once saves work again, a new failure is told again.
    BlockSaves();
    EXPECT_EQ(Status("set profile coins 780\n"), 1);
    EXPECT_TRUE(NoticeShows());
    AllowSaves();
}

// Settings are the player's too: a failed settings save is told like a profile one, and the
// trouble counts as over only once every file that failed has been saved again.
TEST_F(SaveNoticeTest, AFailedSettingsSaveIsToldAndTheNoticeWaitsForEveryFileToRecover) {
    const std::string settingsTemp = eng::files::Join(engine->DataDirectory(), "settings.json.tmp");
    Run("screen Menu\n");
    fs::create_directories(settingsTemp);
    Run("set setting crashCounter 1\n");
    EXPECT_TRUE(NoticeShows());
    Run("wait 5\n");

    BlockSaves();
    EXPECT_EQ(Status("set profile coins 5\n"), 1);
    EXPECT_FALSE(NoticeShows()) << "the same run of trouble is told once";
    fs::remove_all(settingsTemp);
    Run("set setting crashCounter 2\n");
    EXPECT_EQ(Status("set profile coins 6\n"), 1);
    EXPECT_FALSE(NoticeShows()) << "the profile still fails: the trouble is not over";

    AllowSaves();
    Run("set profile coins 7\n");
    fs::create_directories(settingsTemp);
    Run("set setting crashCounter 3\n");
    EXPECT_TRUE(NoticeShows()) << "after every file saved again, a new failure is told again";
    fs::remove_all(settingsTemp);
}

}  // namespace
