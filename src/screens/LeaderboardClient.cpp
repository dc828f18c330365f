/*
 * Exchanges scores with the board service and keeps the latest board text. PostScore and LoadBoard
 * both pass the rate limit and then go through Send, whose callback stores a successful body, so
 * an answered post refreshes the board just as a download does.
 */
#include "screens/LeaderboardClient.h"

#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace tob {

namespace {

// An error answer is quoted in the log up to this many bytes.
constexpr size_t kQuotedAnswerBytes = 120;

bool IsSuccess(long status) {
    return status >= 200 && status < 300;
}

}  // namespace

void LeaderboardClient::Awake() {
    m_rateLimit.emplace(scene().Time());
}

bool LeaderboardClient::RateLimitAllows(const char* what) {
    // Covers a request made before Awake has run.
    if (!m_rateLimit) {
        m_rateLimit.emplace(scene().Time());
    }
    if (m_rateLimit->Allow(scene().Time())) {
        return true;
    }
    eng::Log::Error(std::string("Leaderboard: too many requests to board ") + readCode + ", " + what + " not sent");
    return false;
}

void LeaderboardClient::PostScore(const std::string& playerName, int32_t score) {
    if (!RateLimitAllows("score post")) {
        return;
    }
    Send(leaderboard::PostAddress(baseAddress, writeCode, playerName, score), "score post", true);
}

void LeaderboardClient::LoadBoard() {
    // Checked before anything is cleared, so a refused download leaves the old board and its
    // answered state in place.
    if (!RateLimitAllows("board download")) {
        return;
    }
    SetBoardText("");
    m_answered = false;
    Send(leaderboard::LoadAddress(baseAddress, readCode), "board download", false);
}

void LeaderboardClient::Send(const std::string& address, const char* what, bool delivered) {
    // The answer may arrive after this component is gone, hence the checked reference and the
    // copied label.
    eng::Ref<LeaderboardClient> self(this);
    const std::string label = what;
    eng::Engine::Get().http().Get(
        address,
        [self, label](const eng::HttpResult& result) {
            if (!self) {
                return;
            }
            if (result.networkError) {
                eng::Log::Warning("Leaderboard: " + label + " failed: " + result.error);
                return;
            }
            if (!IsSuccess(result.status)) {
                eng::Log::Warning("Leaderboard: " + label + " answered " + std::to_string(result.status) + ": " +
                                  result.body.substr(0, kQuotedAnswerBytes));
                return;
            }
            self->SetBoardText(result.body);
            // Set even for an empty body; after a failure it stays false, which tells "no answer"
            // from "empty board".
            self->m_answered = true;
        },
        delivered ? eng::HttpScope::Delivered : eng::HttpScope::Screen);
}

void LeaderboardClient::SetBoardText(std::string text) {
    // LoadBoard's clearing counts as a change: from version 4 it gives 5, the same board coming
    // back gives 6, and an empty answer stays at 5.
    if (text == m_boardText) {
        return;
    }
    m_boardText = std::move(text);
    ++m_textVersion;
}

std::vector<leaderboard::BoardLine> LeaderboardClient::LinesHighestFirst() const {
    return leaderboard::HighestFirst(leaderboard::ParseBoardText(m_boardText));
}

}  // namespace tob
