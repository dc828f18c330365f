#pragma once

#include <cstdint>
#include <string>

#include "platform/Math.h"
#include "platform/Object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace tob {

// One row of a board: rank, name and score over a background. A row's object name is its rank
// number; on its first frame the rank text shows that name followed by ".".
class LeaderboardRank : public eng::Component {
public:
    static inline const eng::Color kDefaultPlayerColor = eng::Color::Rgba8(96, 88, 48, 150);

    eng::Ref<eng::Text> m_nameUI;
    eng::Ref<eng::Text> m_scoreUI;
    eng::Ref<eng::Text> m_rankUI;
    eng::Ref<eng::Image> m_playerRankBG;
    eng::Color m_playerColor = kDefaultPlayerColor;

    // Name text = name, score text = the score in decimal.
    void UpdateStats(const std::string& name, int32_t score);
    // Marks the row as the player's own: the background takes m_playerColor.
    void PlayerRankBG();

protected:
    void Start() override;
};

}  // namespace tob
