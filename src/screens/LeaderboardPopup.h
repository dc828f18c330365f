#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "screens/LeaderboardProtocol.h"

namespace eng {
class GameObject;
class RectTransform;
class Scene;
class Text;
}  // namespace eng

namespace tob {

class LeaderboardClient;
class LeaderboardRank;
class LoadingUI;

// The online boards in one popup: best run, total score, total guests served, and today's daily
// kitchen. Opening it or switching to a tab posts the player's own figure for that board (under
// the settings value "playerName"; not on the daily board, which takes a run only with its
// replay, posted when the run ends), checks that the board service answers, downloads the board
// and fills a
// scrolling list of rank rows from it, the player's own row highlighted and the player's rank
// and figure on a line of their own below the list. Without an answer from the service the
// error panel with its retry button takes the list's place.
//
// The rows are filled from the first board text that yields at least one line and then stay as
// they are until a tab switch or a new popup. The template holds the first rows (named 1 to
// m_initialRankAmount); a longer board adds rows named on from there.
class LeaderboardPopup : public eng::Component {
public:
    enum class LeaderboardType { HighestScore = 0, HighestTotalScore = 1, HighestGuests = 2, Daily = 3 };

    static constexpr int kDefaultInitialRankAmount = 10;
    // Where the list goes after rows were added: far before its start, which the scroll view
    // takes back to the first row.
    static constexpr float kScrollToStart = -25000;
    // A player found at this position or later counts as not on the board.
    static constexpr int kRankShownUpTo = 1000;

    LeaderboardType m_leaderboardType = LeaderboardType::HighestScore;
    eng::Ref<LeaderboardClient> m_highestScoreLeaderboard;
    eng::Ref<LeaderboardClient> m_highestTotalScoreLeaderboard;
    eng::Ref<LeaderboardClient> m_highestGuestsLeaderboard;
    eng::Ref<LeaderboardClient> m_dailyLeaderboard;

    eng::Ref<eng::Text> m_titleText;
    std::string m_highestScoreTitleText = "Highest Match Score";
    std::string m_highestTotalScoreTitleText = "Highest Total Score";
    std::string m_highestTotalGuestsTitleText = "Total Guests Served";
    std::string m_dailyTitleText = "Today's Daily Kitchen";

    // Makes one rank row (the template's rows are already in place under m_leaderboardParent).
    std::function<eng::GameObject*(eng::Scene&)> m_rankTemplate;
    // The row template's background colour, which rows get back on a tab switch.
    eng::Color m_rankTemplateColor = eng::Color::White();
    // The height of one row in the list, in canvas units.
    float m_rankHeight = 100;
    int m_initialRankAmount = kDefaultInitialRankAmount;
    eng::Ref<eng::Text> m_rankNum;
    eng::Ref<eng::Text> m_scoreText;
    // The player's name on their own line.
    eng::Ref<eng::Text> m_playerNameText;
    eng::Ref<eng::GameObject> m_leaderboardParent;

    eng::Ref<eng::GameObject> m_connectionErrorUI;
    eng::Ref<eng::GameObject> m_playerInfo;
    eng::Ref<eng::GameObject> m_leaderboardContent;
    eng::Ref<LoadingUI> m_loadingText;
    eng::Ref<eng::GameObject> m_areaTop;
    eng::Ref<eng::GameObject> m_areaBot;

    bool m_connected = false;
    eng::Ref<LeaderboardClient> m_leaderboard;
    std::vector<eng::Ref<LeaderboardRank>> m_leaderboardRanks;
    eng::Ref<LeaderboardRank> m_playersRank;
    std::vector<leaderboard::BoardLine> m_scoreList;
    bool m_leaderBoardSwitching = false;
    // Called with the type each time a tab switch shows it (the tabs show which one is on).
    std::function<void(LeaderboardType)> onTypeShown;

    // The tabs.
    void SetHighestScoreLeaderboardType();
    void SetHighestTotalScoreLeaderboardType();
    void SetGuestLeaderboardType();
    void SetDailyLeaderboardType();
    // The retry button of the error panel.
    void OnRetryButton();
    // The name button: opens the name entry over the popup; a new name is posted to the board
    // shown as soon as the entry closes.
    void OpenNameEntry();

    // The title shown for a type.
    const std::string& TitleFor(LeaderboardType type) const;
    // The rows shown now as "name:score", joined by ",".
    std::string ShownRows() const;

protected:
    void Start() override;
    void Update() override;

private:
    void Setup();
    void LoadLeaderboards();
    eng::Task CheckNetwork(std::function<void(bool)> callback);
    void ResetBoards();
    void UpdateUI();
    void SwitchTo(LeaderboardType type);
    // The player's figure for the type, from the profile (the daily board has none there).
    int32_t PlayerFigure(LeaderboardType type) const;
    // The figure on the player's own line: the profile's, or for the daily board the player's
    // score on today's board ("-" before today's run is on it).
    std::string PlayerFigureText(const leaderboard::BoardLine* onBoard) const;
    eng::Ref<LeaderboardClient> ClientFor(LeaderboardType type) const;
    void AddMissingRows();
    // Stacks the rows from the top of the list and sizes the list to hold them.
    void LayOutRows();
    void SetListShown(bool shown);

    uint64_t m_parsedVersion = 0;
    eng::Ref<LeaderboardClient> m_parsedFrom;
};

}  // namespace tob
