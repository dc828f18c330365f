/*
 * Tests lookups by name, reward queries and random picks against the fixture content. Lookups hand
 * out the stored record itself, while reward queries return a separate item carrying the amount
 * asked for. Random picks draw on the shared eng::Random, so seeding it fixes the whole sequence
 * of guests and hazards.
 */
#include <set>

#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/FoodRepository.h"
#include "data/GuestRepository.h"
#include "data/HazardRepository.h"
#include "data/ItemRepository.h"
#include "platform/Random.h"

namespace {

using data_test::DataWorld;
using data_test::FixtureAssets;

TEST(ContentQueriesTest, FoodAndItemLookupsIgnoreCaseAndTheFilter) {
    DataWorld world(FixtureAssets("fixture_content"));
    // No fixture match is needed for "tray": the filter argument has no effect on the result.
    const auto food = tob::FoodRepository::Instance()->GetFoodByName("hagow", tob::SharedList<std::string>{"tray"});
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(food->name, "HaGow");
    EXPECT_EQ(food->sprite, "Foods/HaGow");
    EXPECT_EQ(tob::FoodRepository::Instance()->GetFoodByName("HaGow"), food) << "the stored record, not a copy";

    tob::ItemRepository* items = tob::ItemRepository::Instance();
    ASSERT_NE(items->GetItemByName("FortuneCookie"), nullptr);
    // The fixture spells the coin "Coin"; the reward queries match without regard to case.
    const std::optional<tob::ItemData> coin = items->GetCoin(7);
    ASSERT_TRUE(coin.has_value());
    EXPECT_EQ(coin->name, "Coin");
    EXPECT_EQ(coin->value, 7);
    // GetCoin(7) set the amount on its own copy. Had it written to the stored item, this would
    // read 7 and later rewards would start from a changed record.
    EXPECT_EQ(items->GetItemByName("coin")->value, 1) << "the stored item keeps its value";
    EXPECT_EQ(items->GetHP(1)->sprite, "Items/Heart");
    EXPECT_EQ(items->GetPoints(25)->value, 25);
}

TEST(ContentQueriesTest, RandomPicksRepeatWithTheSeedAndReachEveryRecord) {
    DataWorld world(FixtureAssets("fixture_content"));
    tob::GuestRepository* guests = tob::GuestRepository::Instance();
    tob::HazardRepository* hazards = tob::HazardRepository::Instance();
    constexpr int kDraws = 60;
    // Guests and hazards are drawn in turn from the same generator, giving 120 names per call. The
    // name passed for the guest does not steer the pick.
    auto draw = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < kDraws; ++i) {
            names.push_back(guests->GetGuestByName("ignored")->name);
            names.push_back(hazards->GetRandomHazard()->name);
        }
        return names;
    };
    eng::Random::Seed(20261223);
    const std::vector<std::string> first = draw();
    eng::Random::Seed(20261223);
    EXPECT_EQ(draw(), first);
    const std::set<std::string> seen(first.begin(), first.end());
    // Equal sets mean that each of the three guests and two hazards turned up and nothing else
    // did. The fixed seed keeps this from failing by chance.
    EXPECT_EQ(seen, (std::set<std::string>{"Alpha", "Beta", "Gamma", "Spill", "Smoke"}));
}

}  // namespace
