/*
 * Tests the coin counts, the text that shows them and their move into the user profile, with a
 * fake text behind the binding. Each test builds a DataWorld before it touches the singletons and,
 * where starting figures matter, sets them straight in the profile. CoinManager's writes then land
 * in the fields of a FakeCoinText, and a flash moves on only as the test runs frames through the
 * world's driver. ChangeScreen makes the next Instance() call read the profile file again.
 */
#include <climits>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "DataTestSupport.h"
#include "data/CoinManager.h"
#include "data/CoinUiInitializer.h"
#include "data/UserSettingsRepository.h"

namespace {

using data_test::DataWorld;
using data_test::FixtureAssets;

// A coin text as a test sees it: the text, the colour and the scale of its object.
struct FakeCoinText {
    std::string text;
    eng::Color color = eng::Color::White();
    eng::GameObject* object = nullptr;

    // The callbacks capture this, so the label must stay alive and at the same address while the
    // binding is used; a copy would leave them writing to the first label. The object pointer is
    // null until Bind has run.
    tob::TextBinding Bind(eng::Scene& scene) {
        object = scene.CreateObject("CoinText");
        tob::TextBinding binding;
        binding.Object = object;
        binding.WriteText = [this](const std::string& value) { text = value; };
        binding.ReadColor = [this] { return color; };
        binding.WriteColor = [this](eng::Color value) { color = value; };
        return binding;
    }
};

// Values reached by stepping through frames can miss the exact float, so each channel, alpha
// included, may be off by less than 0.0001.
bool Near(eng::Color a, eng::Color b) {
    constexpr float kTolerance = 1e-4f;
    return std::fabs(a.r - b.r) < kTolerance && std::fabs(a.g - b.g) < kTolerance &&
           std::fabs(a.b - b.b) < kTolerance && std::fabs(a.a - b.a) < kTolerance;
}

struct FlashSeen {
    bool reachedColor = false;
    float largestScale = 0;
};

// The label must already be bound, because its object is read on each frame. The cast drops a part
// frame, so two frames are added to get past the end of the flash and its return. Callers can
// therefore check the resting colour and scale straight afterwards.
FlashSeen WatchFlash(testing_support::SceneDriver& driver, const FakeCoinText& label, eng::Color flashColor) {
    constexpr float kFlashAndReturnSeconds = 2 * tob::CoinManager::kFlashSeconds;
    const int frames = static_cast<int>(kFlashAndReturnSeconds / testing_support::SceneDriver::kFrame) + 2;
    FlashSeen seen;
    for (int i = 0; i < frames; ++i) {
        driver.Frame();
        seen.reachedColor = seen.reachedColor || Near(label.color, flashColor);
        seen.largestScale = std::max(seen.largestScale, label.object->transform().localScale.x);
    }
    return seen;
}

TEST(CoinManagerTest, PayingSavesAndFlashesTheTextRedThenBack) {
    DataWorld world(FixtureAssets("fixture_content"));
    tob::UserSettingsRepository::Instance()->UserData.coins = 250;
    FakeCoinText label;
    tob::CoinManager* coins = tob::CoinManager::Instance();
    coins->_coinText = label.Bind(world.driver->scene);

    coins->ModifyUserCoins(-100);
    EXPECT_EQ(coins->GetUserDataCoins(), 150);
    EXPECT_EQ(label.text, "150");
    // Reading the file itself shows that ModifyUserCoins saved the new sum, as the test makes no
    // save call of its own.
    const auto saved = nlohmann::json::parse(*data_test::ReadFile(world.ProfilePath()));
    EXPECT_EQ(saved["coins"], 150);

    // The flash reaches red and 1.25 times the size, then comes back, within 0.2 s and a frame.
    const FlashSeen flash = WatchFlash(*world.driver, label, tob::CoinManager::kSpendColor);
    EXPECT_TRUE(flash.reachedColor);
    EXPECT_NEAR(flash.largestScale, tob::CoinManager::kFlashScale, 1e-4f);
    EXPECT_TRUE(Near(label.color, eng::Color::White()));
    EXPECT_NEAR(label.object->transform().localScale.x, 1.0f, 1e-4f);

    // 150 + 20 gives 170, and a positive change must pick the gain colour rather than the spend
    // colour.
    coins->ModifyUserCoins(20);
    EXPECT_TRUE(WatchFlash(*world.driver, label, tob::CoinManager::kGainColor).reachedColor);
    EXPECT_EQ(label.text, "170");
}

TEST(CoinManagerTest, AFlashDuringAFlashReturnsToTheTextsOwnColour) {
    DataWorld world(FixtureAssets("fixture_content"));
    FakeCoinText label;
    tob::CoinManager* coins = tob::CoinManager::Instance();
    coins->_coinText = label.Bind(world.driver->scene);
    coins->AddCoins(3);
    world.driver->Frames(4);
    // Starts a second flash while the first is still under way. If the tinted, enlarged state were
    // taken as the one to return to, the text would never get back to white and scale 1.
    coins->AddCoins(4);
    world.driver->Frames(30);
    EXPECT_EQ(label.text, "7");
    EXPECT_TRUE(Near(label.color, eng::Color::White()));
    EXPECT_NEAR(label.object->transform().localScale.x, 1.0f, 1e-4f);
}

TEST(CoinManagerTest, TheRunsCoinsMoveIntoTheProfileOnlyWhenThereAreAny) {
    DataWorld world(FixtureAssets("fixture_content"));
    tob::UserSettingsRepository* profile = tob::UserSettingsRepository::Instance();
    profile->UserData.coins = 10;
    profile->UserData.coinsLastRound = 8;
    tob::CoinManager* coins = tob::CoinManager::Instance();
    // The run's count is 0 here; copying it regardless would overwrite the 8.
    coins->SaveCoins();
    EXPECT_EQ(profile->UserData.coinsLastRound, 8) << "a run without coins keeps the last run's figure";

    coins->AddCoins(5);
    coins->AddCoins(6);
    EXPECT_EQ(coins->GetCurrentCoins(), 11) << "no coin text bound: the counts still change";
    // Moves 5 + 6 = 11: the profile goes from 10 to 21, the last run's figure becomes 11, and the
    // run's count drops to 0 so that the same coins cannot be added again.
    coins->SaveCoins();
    EXPECT_EQ(coins->GetCurrentCoins(), 0);
    EXPECT_EQ(profile->UserData.coins, 21);
    EXPECT_EQ(coins->GetCoinsLastRound(), 11);
}

TEST(CoinManagerTest, CoinTextsShowTheProfileOnTheirFirstFrame) {
    DataWorld world(FixtureAssets("fixture_content"));
    tob::UserSettingsRepository* profile = tob::UserSettingsRepository::Instance();
    profile->UserData.coins = 640;
    profile->UserData.coinsLastRound = 32;
    FakeCoinText owned;
    FakeCoinText lastRun;
    FakeCoinText neither;
    neither.text = "as placed";
    auto* ownedInit = world.driver->scene.CreateObject("Owned")->AddComponent<tob::CoinUiInitializer>();
    ownedInit->_coinText = owned.Bind(world.driver->scene);
    ownedInit->IsGlobalCoinAmount = true;
    // With both flags set the profile's total wins: the text must read 640, not 32.
    ownedInit->IsLastRoundCoinAmount = true;
    auto* lastInit = world.driver->scene.CreateObject("LastRun")->AddComponent<tob::CoinUiInitializer>();
    lastInit->_coinText = lastRun.Bind(world.driver->scene);
    lastInit->IsLastRoundCoinAmount = true;
    world.driver->scene.CreateObject("Neither")->AddComponent<tob::CoinUiInitializer>()->_coinText =
        neither.Bind(world.driver->scene);

    world.driver->Frame();
    EXPECT_EQ(owned.text, "640");
    EXPECT_EQ(lastRun.text, "32");
    EXPECT_EQ(neither.text, "as placed");
}

}  // namespace

TEST(CoinManagerTest, CountersStopAtTheLargestNumberInsteadOfWrapping) {
    DataWorld world(FixtureAssets("fixture_content"));
    tob::UserSettingsRepository* profile = tob::UserSettingsRepository::Instance();
    tob::CoinManager* coins = tob::CoinManager::Instance();
    profile->UserData.coins = INT_MAX;
    coins->ModifyUserCoins(5);
    EXPECT_EQ(profile->UserData.coins, INT_MAX);

    // The run's count is now at the top, and adding 5 with plain int arithmetic would overflow,
    // which is undefined behaviour in C++.
    coins->AddCoins(INT_MAX);
    coins->AddCoins(5);
    EXPECT_EQ(coins->GetCurrentCoins(), INT_MAX);
    // Saving adds INT_MAX to a profile that already holds INT_MAX, so this sum must be held too.
    coins->SaveCoins();
    EXPECT_EQ(profile->UserData.coins, INT_MAX);
    coins->ModifyUserCoins(-100);
    EXPECT_EQ(profile->UserData.coins, INT_MAX - 100) << "paying still works at the top";

    // A level far beyond any chef's is held on load, so level-based sums stay small.
    data_test::WriteFile(world.ProfilePath(), R"({"heroUpgrades":[{"heroName":"Pavok","upgradeLevel":2147483647}]})");
    // The file must be written before this call, since the next Instance() reads it. The checks
    // below fetch the instance anew instead of using the pointer taken at the top.
    world.ChangeScreen();
    EXPECT_EQ(tob::UserSettingsRepository::Instance()->GetUpgradesForHero("Pavok"), tob::HeroUpgrades::kMaxLevel);
    tob::UserSettingsRepository::Instance()->Upgrade("Pavok");
    EXPECT_EQ(tob::UserSettingsRepository::Instance()->GetUpgradesForHero("Pavok"), tob::HeroUpgrades::kMaxLevel);
}
