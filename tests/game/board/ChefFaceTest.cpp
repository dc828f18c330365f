/*
 * Follows the chef's picture through a hit that is survived and one that is not, using the
 * picture's name and the sprite's tint.
 */
#include <string>

#include "game/board/BoardFixture.h"
#include "game/cards/HeroCard.h"
#include "platform/SpriteRenderer.h"

namespace tob::testing_board {
namespace {

class ChefFaceTest : public BoardFixture {
protected:
    std::string Face() {
        return Chef()->m_heroCard->FacePicture();
    }
};

TEST_F(ChefFaceTest, AHitWincesForAMomentAndTheFatalOneLeavesTheChefSad) {
    StartGame();
    const std::string happy = Face();
    ASSERT_EQ(happy, "Chefs/Pavok/Board");
    Script("set card 1 2 hazard timer 4\ntap 1 2\nwait 0.1\n");
    EXPECT_EQ(Face(), happy + "Hurt");
    const eng::Color tint = Chef()->m_heroCard->GetComponent<eng::SpriteRenderer>()->color;
    EXPECT_LT(tint.g, 0.9f) << "a red flash";
    Script("wait 1.5\nexpect /busy == 0\n");
    EXPECT_EQ(Face(), happy);
    EXPECT_EQ(Chef()->m_heroCard->GetComponent<eng::SpriteRenderer>()->color, eng::Color::White());

    // The chef now stands on 1 2, where the first hazard was, so the second one goes on 1 1. With
    // one health left the hit is fatal.
    Script("set hero health 1\nset card 1 1 hazard timer 4\ntap 1 1\nwait 3\nexpect /dead == true\n");
    EXPECT_EQ(Face(), happy + "Sad");
}

}  // namespace
}  // namespace tob::testing_board
