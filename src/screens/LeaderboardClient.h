#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Object.h"
#include "screens/LeaderboardProtocol.h"

namespace tob {

// The game's side of one board on the board service: posts the player's score and downloads the
// board text, which it keeps until the next answer replaces it. Requests go through the
// engine's HTTP client and answer on the frame loop; both kinds share one rate limit (see
// leaderboard::RateLimit), and a refused request logs an error and sends nothing.
//
// Only an answer with a 2xx status replaces the board text: an error answer (a refused name, a
// busy server) carries a reason, not a board, and is logged instead. A post is delivered even
// when the player leaves the screen before it is answered.
class LeaderboardClient : public eng::Component {
public:
    // Ends with "/lb/"; the codes name the board for writing and for reading.
    std::string baseAddress;
    std::string writeCode;
    std::string readCode;

    // Posts the score under the name ("/" and "|" taken out). Returns at once.
    void PostScore(const std::string& playerName, int32_t score);
    // Empties the board text and asks for the board. Returns at once.
    void LoadBoard();

    const std::string& BoardText() const {
        return m_boardText;
    }
    // Grows by one each time the board text changes, so readers parse it only when it did.
    uint64_t TextVersion() const {
        return m_textVersion;
    }
    // Whether an answer has come in since the last LoadBoard (or at all, before the first): an
    // empty board is an answer too.
    bool HasAnswer() const {
        return m_answered;
    }
    // The board text parsed, highest score first (empty without a board text).
    std::vector<leaderboard::BoardLine> LinesHighestFirst() const;

protected:
    void Awake() override;

private:
    bool RateLimitAllows(const char* what);
    void SetBoardText(std::string text);
    void Send(const std::string& address, const char* what, bool delivered);

    std::string m_boardText;
    uint64_t m_textVersion = 0;
    bool m_answered = false;
    std::optional<leaderboard::RateLimit> m_rateLimit;
};

}  // namespace tob
