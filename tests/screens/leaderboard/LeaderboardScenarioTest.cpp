/*
 * Plays the headless game against servers on loopback and checks what the leaderboard popup shows,
 * what the board server holds and what the log says. Each test first writes a server's address
 * into the game's settings, then opens the boards by script and reads the result from script
 * expectations, the popup object or the server itself. The fixture owns the real BoardServer,
 * while MisbehavingServer answers from a thread of its own. Scripts run on the test's thread, so a
 * server has to be up before the script that needs it starts.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "data/SettingsKeys.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "screens/EnterNamePopup.h"
#include "screens/LeaderboardPopup.h"
#include "screens/LeaderboardRank.h"
#include "support/BoardServer.h"
#include "support/GameScenario.h"
#include "support/TempDir.h"

namespace {

using testing_support::BoardServer;

// Two codes for the same board, the one for the highest match score: scores are posted with the
// first and the list is read with the second.
constexpr const char* kBestWrite = "tob-hs-w-5c1e9a";
constexpr const char* kBestRead = "tob-hs-r-5c1e9a";

std::string TestFolder(const std::string& what) {
    return testing_support::TestTempDir("board-" + what);
}

// A TCP socket bound to a free loopback port, and the port.
int BindLoopback(int& port) {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    // The port was left at 0 in the bind, so the system picked one; getsockname is the way to
    // learn which.
    socklen_t length = sizeof(address);
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return s;
}

// A loopback port nobody listens on (free again once this returns).
int FreePort() {
    int port = 0;
    ::close(BindLoopback(port));
    return port;
}

// A server that gets HTTP wrong on purpose, one way per instance.
class MisbehavingServer {
public:
    enum class Mode { Reset, NotHttp, GarbageBoard, Silent };

    // Listening starts before the thread does, so a client can connect before the first accept.
    // The thread is started in the body, when m_held, which is declared after m_thread, already
    // exists.
    explicit MisbehavingServer(Mode mode) : m_mode(mode) {
        m_socket = BindLoopback(m_port);
        ::listen(m_socket, 16);
        m_thread = std::thread([this] { Serve(); });
    }
    ~MisbehavingServer() {
        // The order matters: shutting the listening socket down makes a blocked accept fail, which
        // ends Serve and lets the join return. The held connections are closed after the join,
        // because until then the thread may still add to m_held.
        m_stop = true;
        ::shutdown(m_socket, SHUT_RDWR);
        ::close(m_socket);
        m_thread.join();
        for (int held : m_held) {
            ::close(held);
        }
    }
    std::string BaseAddress() const {
        return "http://127.0.0.1:" + std::to_string(m_port) + "/lb/";
    }

private:
    // Handles one connection at a time. The stop flag is looked at only between connections; a
    // thread waiting in accept is ended by the failed accept instead.
    void Serve() {
        while (!m_stop) {
            const int client = ::accept(m_socket, nullptr, nullptr);
            if (client < 0) {
                return;
            }
            // One read is enough, as the answer depends on the mode and not on the request.
            char request[2048];
            (void)::recv(client, request, sizeof request, 0);
            switch (m_mode) {
                case Mode::Reset: {
                    // Lingering switched on with a time of 0 makes close send a reset instead of
                    // an orderly end of the connection.
                    linger abort{1, 0};
                    ::setsockopt(client, SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
                    ::close(client);
                    break;
                }
                case Mode::NotHttp: {
                    // Sent with sizeof because the text holds a zero byte: a string length would
                    // stop after the first two bytes.
                    const char noise[] = "\x01\xfe\x00 no protocol here \xff\xff\r\n\r\n";
                    (void)::send(client, noise, sizeof noise, MSG_NOSIGNAL);
                    ::close(client);
                    break;
                }
                case Mode::GarbageBoard: {
                    std::string body;
                    for (int i = 0; i < 3000; ++i) {
                        // A multiple of 7 gives a pipe, a multiple of 11 a line break, anything
                        // else the low byte of i * 37. So 0 gives "|", 11 a line break, 77 a pipe
                        // since 7 is tested first, and 256 a zero byte.
                        body += (i % 7 == 0) ? "|" : (i % 11 == 0) ? "\n" : std::string(1, static_cast<char>(i * 37));
                    }
                    // Ends with numbers far outside 32 bits and with a line of nothing but
                    // separators.
                    body += "\n99999999999999999999|-99999999999999999999|x\n|||||||||\n";
                    // The HTTP around the garbage is well formed and its length is right, so the
                    // transfer succeeds and the nonsense gets as far as the board parser.
                    const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) +
                                               "\r\nConnection: close\r\n\r\n" + body;
                    (void)::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
                    ::close(client);
                    break;
                }
                case Mode::Silent:
                    // The connection stays open without an answer until the destructor closes it,
                    // so the client sees neither data nor an end.
                    m_held.push_back(client);
                    break;
            }
        }
    }

    Mode m_mode;
    int m_socket = -1;
    int m_port = 0;
    // Written by the destructor and read by the serving thread, hence atomic.
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    std::vector<int> m_held;
};

class LeaderboardScenario : public testing_support::GameScenario {
protected:
    LeaderboardScenario() : GameScenario("leaderboard", 7) {
    }

    void UseBoards(const std::string& baseAddress) {
        engine->settings().SetString(tob::SettingsKeys::kLeaderboardUrl, baseAddress);
    }

    // Starts the real server with a store of its own and points the game at it.
    BoardServer& StartBoards(const std::string& what, int port = 0) {
        // The server lives until the fixture is destroyed, which is after TearDown has released
        // the engine, so it outlasts the game's requests.
        m_server = std::make_unique<BoardServer>(TestFolder(what), port);
        // An ASSERT cannot be used in a function that returns a value, so a failed start is only
        // recorded here, and the tests check Running() again to stop early.
        EXPECT_TRUE(m_server->Running()) << TOBBERLY_BOARD_EXE << " did not start";
        UseBoards(m_server->BaseAddress());
        return *m_server;
    }

    // Opens the boards on "HeroSelect" for the player and waits for the answers.
    void OpenBoardsAs(const std::string& playerName) {
        Run("set setting playerName " + playerName + R"(
            screen HeroSelect
            press LeaderboardButton
            settle
        )");
    }

    // Looks the popup up afresh on each call, null when none is open. Call it again after a script
    // that may have closed or reopened the boards rather than keeping the pointer.
    tob::LeaderboardPopup* Board() {
        auto boards = engine->scene().FindObjectsOfType<tob::LeaderboardPopup>();
        return boards.empty() ? nullptr : boards.front();
    }

    nlohmann::json Texts() {
        return runner->Snapshot("").value("texts", nlohmann::json::object());
    }

    // The rows under the list, by object name, with what their rank text shows.
    std::vector<std::pair<std::string, std::string>> RowNames() {
        std::vector<std::pair<std::string, std::string>> out;
        tob::LeaderboardPopup* board = Board();
        if (!board || !board->m_leaderboardParent) {
            return out;
        }
        for (eng::Transform* child : board->m_leaderboardParent->transform().Children()) {
            auto* rank = child->gameObject().GetComponent<tob::LeaderboardRank>();
            // A row whose removal has been requested can still be among the children, so it is
            // left out of the count.
            if (!child->gameObject().IsDestroyRequested() && rank) {
                out.emplace_back(child->gameObject().name, rank->m_rankUI ? rank->m_rankUI->text : "");
            }
        }
        return out;
    }

private:
    std::unique_ptr<BoardServer> m_server;
};

TEST_F(LeaderboardScenario, PostsTheCleanedNameAndShowsTheBoardHighestFirstWithThePlayersRow) {
    BoardServer& server = StartBoards("basics");
    ASSERT_TRUE(server.Running());
    ASSERT_TRUE(server.Post(kBestWrite, "Bob", 300));
    ASSERT_TRUE(server.Post(kBestWrite, "Ann", 120));
    ASSERT_TRUE(server.Post(kBestWrite, "Cid", 0));
    Run(R"(
        set setting playerName a/b|c
        set profile highestScore 50
        screen HeroSelect
        press LeaderboardButton
        settle
        expect /texts/title == "Highest Match Score"
        expect /texts/rows == "Bob:300,Ann:120,abc:50,Cid:0"
        expect /texts/rank == "#3"
        expect /texts/score == "50"
        expect /texts/error == "hidden"
        expect /texts/loading == ""
    )");
    // The leading line break makes sure "abc" is the whole name on its line and not the end of a
    // longer one.
    EXPECT_NE(server.Board(kBestRead).find("\nabc|50|"), std::string::npos) << server.Board(kBestRead);

    tob::LeaderboardPopup* board = Board();
    ASSERT_TRUE(board);
    ASSERT_EQ(board->m_leaderboardRanks.size(), 10u);
    // The list has ten rows even though four are filled. Only index 2, the player's third place,
    // takes the player colour; the unused rows keep the template's.
    for (size_t i = 0; i < board->m_leaderboardRanks.size(); ++i) {
        const eng::Color shown = board->m_leaderboardRanks[i]->m_playerRankBG->color;
        const eng::Color wanted = i == 2 ? tob::LeaderboardRank::kDefaultPlayerColor : board->m_rankTemplateColor;
        EXPECT_EQ(shown, wanted) << "row " << i + 1;
    }
    EXPECT_EQ(RowNames()[2], (std::pair<std::string, std::string>{"3", "3."}));

    // The first place shows #1; a player the board does not hold (an empty name is refused)
    // shows #1000+ and no row of theirs.
    Run(R"(
        set profile totalScore 999
        press TotalScoreTab
        settle
        expect /texts/title == "Highest Total Score"
        expect /texts/rank == "#1"
        expect /texts/rows == "abc:999"
    )");
    engine->settings().SetString(tob::SettingsKeys::kPlayerName, "");
    Run(R"(
        press GuestsTab
        settle
        expect /texts/title == "Total Guests Served"
        expect /texts/rank == "#1000+"
        expect /texts/rows == ""
        expect /texts/loading == ""
    )");
    // No row belongs to the player, so the popup must not keep the one from the previous tab.
    EXPECT_FALSE(Board()->m_playersRank);
}

TEST_F(LeaderboardScenario, RowsBeyondTheTemplateAreAddedAndATabSwitchRemovesThem) {
    BoardServer& server = StartBoards("rows");
    ASSERT_TRUE(server.Running());
    // Scores fall from 1400 for N1 to 100 for N14. The game then plays as N14 with the same 100,
    // so its own post adds no fifteenth line.
    for (int i = 1; i <= 14; ++i) {
        ASSERT_TRUE(server.Post(kBestWrite, "N" + std::to_string(i), 1500 - 100 * i));
    }
    Run(R"(
        set setting playerName N14
        set profile highestScore 100
        screen Hub
        press LeaderboardButton
        settle
        expect /texts/rank == "#14"
        expect /texts/rows contains "N10:500,N11:400,N12:300,N13:200,N14:100"
    )");
    const auto rows = RowNames();
    ASSERT_EQ(rows.size(), 14u);
    // Rows 11 to 14 go beyond the ten of the template. Index 10 must be named "11" and read "11.",
    // the same pattern as the first ten.
    for (int i = 10; i < 14; ++i) {
        EXPECT_EQ(rows[i].first, std::to_string(i + 1));
        EXPECT_EQ(rows[i].second, std::to_string(i + 1) + ".");
    }
    EXPECT_EQ(Board()->m_leaderboardRanks.size(), 14u);

    Run(R"(
        press TotalScoreTab
        settle
        expect /texts/rows == "N14:0"
    )");
    // The four added rows are gone and the ten of the template stay, although this board has a
    // single entry.
    EXPECT_EQ(RowNames().size(), 10u);
    EXPECT_EQ(Board()->m_leaderboardRanks.size(), 10u);
}

// Back to a board within 2 s of its last two requests: the post goes, the download is refused
// with an error line, and the list shows the board the post answered with. One more request at
// once is refused too, and after a pause they go out again.
TEST_F(LeaderboardScenario, ARequestOverTheRateLimitIsRefusedAndTheNextSwitchRecovers) {
    BoardServer& server = StartBoards("rate");
    ASSERT_TRUE(server.Running());
    ASSERT_TRUE(server.Post(kBestWrite, "Bob", 300));
    OpenBoardsAs("Ann");
    // Opening the boards used two requests on this board, a post and a download. Coming back makes
    // the post the third, which passes, and the download the fourth, which does not. Total score
    // is another board, so visiting it in between does not use up this one's allowance.
    Run(R"(
        expect /texts/rows == "Bob:300,Ann:0"
        dump
        press TotalScoreTab
        press HighestScoreTab
        settle
        expect /log contains "error: Leaderboard: too many requests to board tob-hs-r-5c1e9a, board download not sent"
        expect /texts/rows == "Bob:300,Ann:0"
        dump
        set profile highestScore 70
        press TotalScoreTab
        press HighestScoreTab
        settle
        expect /log contains "error: Leaderboard: too many requests to board tob-hs-r-5c1e9a, score post not sent"
    )");
    // The server is asked through the test's own client, so this look does not count towards the
    // game's limit.
    EXPECT_NE(server.Board(kBestRead).find("Ann|0|"), std::string::npos) << "the refused post was not sent";
    // The pause is longer than the 2 s window, so the post with 70 goes out this time.
    Run(R"(
        wait 2.5
        press HighestScoreTab
        settle
        expect /texts/rows == "Bob:300,Ann:70"
    )");
}

TEST_F(LeaderboardScenario, TheNameEntryRefusesAnEmptyNameAndStoresAnyOtherAsTyped) {
    BoardServer& server = StartBoards("name");
    ASSERT_TRUE(server.Running());
    OpenBoardsAs("Ann");
    Run(R"(
        press NameButton
        wait 0.5
        expect /popups == ["PopUps/LeaderboardManagerPopup", "PopUps/EnterNamePopup"]
        press SubmitButton
        wait 0.5
        expect /popups == ["PopUps/LeaderboardManagerPopup", "PopUps/EnterNamePopup"]
        expect /settings/playerName == "Ann"
    )");
    // After the empty submit the entry is still open, with its field focused and its animator in
    // the error state.
    auto entries = engine->scene().FindObjectsOfType<tob::EnterNamePopup>();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0]->m_inputField->IsFocused()) << "the field has the focus when the entry opens";
    EXPECT_EQ(entries[0]->m_inputFieldAnim->CurrentState(), tob::EnterNamePopup::kErrorTrigger);

    // The two spaces in the name must survive typing, storing and the trip to the server and back.
    // The row check uses "contains" because Ann's row from the first opening is on the board too.
    Run(R"(
        wait 2
        type Mei  Lin
        press SubmitButton
        wait 0.5
        expect /popups == ["PopUps/LeaderboardManagerPopup"]
        expect /settings/playerName == "Mei  Lin"
        settle
        expect /texts/rows contains "Mei  Lin:0"
    )");
    ASSERT_TRUE(Board()->m_playersRank);
    EXPECT_EQ(Board()->m_playersRank->m_nameUI->text, "Mei  Lin");
    EXPECT_EQ(Board()->m_playerNameText->text, "Mei  Lin");
}

TEST_F(LeaderboardScenario, WithTheServerDownTheErrorPanelShowsAndRetryBringsTheBoard) {
    // Nobody listens on this port yet, so connections are refused. The real server is started on
    // the same port later, which lets Retry reach it without a change of address in the popup.
    const int port = FreePort();
    UseBoards("http://127.0.0.1:" + std::to_string(port) + "/lb/");
    OpenBoardsAs("Ann");
    Run(R"(
        expect /texts/error == "shown"
        expect /texts/rows == ""
        expect /texts/loading == ""
    )");
    BoardServer& server = StartBoards("retry", port);
    ASSERT_TRUE(server.Running());
    ASSERT_TRUE(server.Post(kBestWrite, "Bob", 300));
    // Retry loads the board but does not repeat the failed post, so Ann has no row and her rank
    // reads "#1000+".
    Run(R"(
        press RetryButton
        settle
        expect /texts/error == "hidden"
        expect /texts/rows == "Bob:300"
        expect /texts/rank == "#1000+"
    )");
}

// The player opens the boards and leaves before the score post went out (it waits behind a
// transfer that never ends): leaving aborts the rest, but the post still reaches the board.
TEST_F(LeaderboardScenario, AScorePostInFlightIsDeliveredWhenThePlayerLeaves) {
    BoardServer& server = StartBoards("leave");
    ASSERT_TRUE(server.Running());
    MisbehavingServer silent(MisbehavingServer::Mode::Silent);
    // This request occupies the game's HTTP client, which keeps the score post waiting behind it.
    // The script then runs a fixed 12 frames, because settling would wait for a transfer that does
    // not end.
    engine->http().Get(silent.BaseAddress(), nullptr);
    Run(R"(
        set setting playerName Ann
        set profile highestScore 640
        screen HeroSelect
        press LeaderboardButton
        frames 12
    )");
    ASSERT_TRUE(Board());
    EXPECT_EQ(server.Board(kBestRead), "") << "the post is still queued";
    Run("screen Menu");
    // Frames go on while the test waits, so the game can carry its transfer forward, and the short
    // sleep gives the server process real time. The deadline turns a lost post into a failed
    // expectation instead of an endless loop.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    std::string board;
    while (board.find("Ann|640|") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        runner->Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        board = server.Board(kBestRead);
    }
    EXPECT_NE(board.find("Ann|640|"), std::string::npos) << board;
    runner->Settle(5);
    EXPECT_EQ(engine->http().Pending(), 0u) << "its answer is taken in and dropped";
}

// Each kind of broken server: the game goes on drawing frames, shows the error panel (or
// whatever the garbage parses to) and leaves the screen at once when asked.
TEST_F(LeaderboardScenario, BrokenServersNeverHangOrCrashTheGame) {
    using Mode = MisbehavingServer::Mode;
    // The first two servers never give a valid HTTP answer, so the error panel shows. The third
    // answers with status 200, so the load counts as a success whatever the body holds.
    const std::pair<Mode, const char*> cases[] = {
        {Mode::Reset, "shown"},
        {Mode::NotHttp, "shown"},
        {Mode::GarbageBoard, "hidden"},
    };
    for (const auto& [mode, error] : cases) {
        MisbehavingServer server(mode);
        UseBoards(server.BaseAddress());
        // The first raw string ends with an opening quote and the last begins with the closing
        // one, so the line reads, for example, expect /texts/error == "shown". The popup is closed
        // before the next round, which opens it anew against another server.
        Run(std::string(R"(
            set setting playerName Ann
            screen HeroSelect
            press LeaderboardButton
            settle 5
            expect /texts/error == ")") +
            error + R"("
            press CloseButton
            wait 1
            expect /popups == []
        )");
    }

    // A server that takes the connection and never answers: the list keeps loading, and leaving
    // the screen drops the requests at once.
    MisbehavingServer silent(Mode::Silent);
    UseBoards(silent.BaseAddress());
    // Real time is measured, since leaving must not wait for the unanswered requests. The settle
    // gives up after 1 s with the list still loading, which leaves ample room below the 5 s bound.
    const auto start = std::chrono::steady_clock::now();
    Run(R"(
        screen HeroSelect
        press LeaderboardButton
        settle 1
        expect /texts/loading contains "Loading"
        expect /texts/error == "hidden"
        screen Menu
        frames 10
        expect /screen == "Menu"
    )");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
