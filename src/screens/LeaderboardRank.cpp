/*
 * Writes one board row's texts and background colour, skipping parts that are not set; Start takes
 * the rank from the object's name, which must be set by then.
 */
#include "screens/LeaderboardRank.h"

#include "platform/Image.h"
#include "platform/Text.h"

namespace tob {

void LeaderboardRank::Start() {
    if (m_rankUI) {
        m_rankUI->text = gameObject().name + ".";
    }
}

void LeaderboardRank::UpdateStats(const std::string& name, int32_t score) {
    if (m_nameUI) {
        m_nameUI->text = name;
    }
    if (m_scoreUI) {
        m_scoreUI->text = std::to_string(score);
    }
}

void LeaderboardRank::PlayerRankBG() {
    if (m_playerRankBG) {
        m_playerRankBG->color = m_playerColor;
    }
}

}  // namespace tob
