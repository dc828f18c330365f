/*
 * Checks how the data services are found, made and replaced as screens come and go. Each test
 * builds a DataWorld first, because it supplies the assets and the scene that the services depend
 * on. Instance then hands out the one live service, adopting a component already in the scene or
 * making an object for it. Destroying that object ends the service, and the next Instance call
 * starts another.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/ChefRepository.h"
#include "data/HazardRepository.h"
#include "data/Singleton.h"

namespace {

using data_test::DataWorld;
using data_test::FixtureAssets;

TEST(SingletonTest, OneInstancePerScreenAndAFreshReloadedOneAfterAScreenChange) {
    DataWorld world(FixtureAssets("fixture_content"));
    tob::HazardRepository* first = tob::HazardRepository::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "HazardRepository");
    EXPECT_EQ(first->Hazards.size(), 2u) << "the file is loaded before Instance returns";
    EXPECT_EQ(tob::HazardRepository::Instance(), first);
    // Copied out now because the screen change destroys the service. The service pointers
    // themselves are not compared later, as a new object may land at the old address.
    const auto firstRecord = first->Hazards.front();

    world.ChangeScreen();
    tob::HazardRepository* second = tob::HazardRepository::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Hazards.size(), 2u);
    EXPECT_NE(second->Hazards.front(), firstRecord) << "the new screen's service loaded its own records";
}

TEST(SingletonTest, AdoptsAnInstanceAlreadyInTheScreen) {
    DataWorld world(FixtureAssets("fixture_content"));
    eng::GameObject* holder = world.driver->scene.CreateObject("Services");
    auto* placed = holder->AddComponent<tob::HazardRepository>();
    EXPECT_EQ(tob::HazardRepository::Instance(), placed);
    EXPECT_EQ(world.driver->scene.FindObject("HazardRepository"), nullptr) << "no second object was made";
}

TEST(SingletonTest, DefaultStepKeepsTheRegisteredInstanceAndDestroysADuplicate) {
    DataWorld world(FixtureAssets("fixture_content"));
    tob::ChefRepository* registered = tob::ChefRepository::Instance();
    eng::GameObject* duplicateObject = world.driver->scene.CreateObject("Another");
    duplicateObject->AddComponent<tob::ChefRepository>();
    EXPECT_TRUE(duplicateObject->IsDestroyRequested());
    // The duplicate is only marked for destruction when it is added; the frame gives the scene its
    // chance to carry that out.
    world.driver->Frame();
    EXPECT_EQ(tob::ChefRepository::Instance(), registered);

    // A registered instance whose object was destroyed counts as none.
    world.driver->scene.Destroy(&registered->gameObject());
    world.driver->Frame();
    tob::ChefRepository* replacement = tob::ChefRepository::Instance();
    ASSERT_NE(replacement, nullptr);
    EXPECT_TRUE(replacement->IsAlive());
    // A count of one shows that both the duplicate and the destroyed original have left the scene.
    EXPECT_EQ(world.driver->scene.FindObjectsOfType<tob::ChefRepository>().size(), 1u);
}

TEST(SingletonTest, DisplayTestWritesItsErrorLine) {
    DataWorld world(FixtureAssets("fixture_content"));
    // Has compares the whole line, level included, so the "error: " prefix is part of what is
    // checked.
    data_test::LogCapture log;
    tob::ChefRepository::Instance()->DisplayTest();
    EXPECT_TRUE(log.Has("error: display test is working"));
}

}  // namespace
