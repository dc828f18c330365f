/*
 * Drives the leaderboard popup from posting a score to filled rows. Start and each tab switch run
 * Setup, which collects the rows, picks the client, posts the figure except on the daily board,
 * and starts a network check; once that succeeds, the client loads its board. Update then polls
 * the client, parses a changed text once, and fills the rows while the first one has no name.
 * m_connected and m_leaderBoardSwitching gate that work, so code that changes the board shown has
 * to go through SwitchTo to keep rows, flags and client in step.
 */
#include "screens/LeaderboardPopup.h"

#include <algorithm>
#include <charconv>
#include <memory>

#include "data/SettingsKeys.h"
#include "data/UserSettingsRepository.h"
#include "platform/Engine.h"
#include "platform/HttpClient.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "screens/EnterNamePopup.h"
#include "screens/LeaderboardClient.h"
#include "screens/LeaderboardManagerPopup.h"
#include "screens/LeaderboardRank.h"
#include "ui/BaseEngine.h"
#include "ui/LoadingUI.h"

namespace tob {

namespace {

void SetActive(const eng::Ref<eng::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// A row's object name as its rank number (0 for a name that is not one).
int RowNumber(const eng::GameObject& row) {
    int number = 0;
    const std::string& name = row.name;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name has to be consumed: "12" gives 12, but "12a" stops before the "a" and gives
    // 0.
    return error == std::errc() && end == name.data() + name.size() ? number : 0;
}

// ResetBoards asks for rows to be destroyed, and Setup looks the rows up again in the same call.
// Rows on their way out can still be found then, so each lookup or layout pass filters them with
// this.
bool IsGoing(const eng::GameObject& object) {
    return object.IsDestroyRequested();
}

}  // namespace

void LeaderboardPopup::Start() {
    if (m_titleText) {
        m_titleText->text = TitleFor(m_leaderboardType);
    }
    Setup();
}

const std::string& LeaderboardPopup::TitleFor(LeaderboardType type) const {
    switch (type) {
        case LeaderboardType::HighestTotalScore:
            return m_highestTotalScoreTitleText;
        case LeaderboardType::HighestGuests:
            return m_highestTotalGuestsTitleText;
        case LeaderboardType::Daily:
            return m_dailyTitleText;
        case LeaderboardType::HighestScore:
        default:
            return m_highestScoreTitleText;
    }
}

eng::Ref<LeaderboardClient> LeaderboardPopup::ClientFor(LeaderboardType type) const {
    switch (type) {
        case LeaderboardType::HighestTotalScore:
            return m_highestTotalScoreLeaderboard;
        case LeaderboardType::HighestGuests:
            return m_highestGuestsLeaderboard;
        case LeaderboardType::Daily:
            return m_dailyLeaderboard;
        case LeaderboardType::HighestScore:
        default:
            return m_highestScoreLeaderboard;
    }
}

// Read from the profile at the time of the call. The 0 for the daily board is only a filler: Setup
// does not post on that board, and PlayerFigureText answers for it without coming here.
int32_t LeaderboardPopup::PlayerFigure(LeaderboardType type) const {
    const UserData& profile = UserSettingsRepository::Instance()->UserData;
    switch (type) {
        case LeaderboardType::HighestTotalScore:
            return profile.totalScore;
        case LeaderboardType::HighestGuests:
            return profile.totalGuest;
        case LeaderboardType::Daily:
            return 0;
        case LeaderboardType::HighestScore:
        default:
            return profile.highestScore;
    }
}

// The pointer matters only for the daily board; the other boards ignore it. Setup passes null
// because no board text has been matched yet, and UpdateUI passes the player's line once it has
// looked for it.
std::string LeaderboardPopup::PlayerFigureText(const leaderboard::BoardLine* onBoard) const {
    if (m_leaderboardType != LeaderboardType::Daily) {
        return std::to_string(PlayerFigure(m_leaderboardType));
    }
    return onBoard ? std::to_string(onBoard->score) : "-";
}

// Shared by the first opening and by tab switches. It expects m_leaderboardType to be set already,
// and after a switch it relies on ResetBoards having dropped the surplus rows.
void LeaderboardPopup::Setup() {
    m_leaderboardRanks.clear();
    // The order in which the rows are found is the order in which UpdateUI pairs them with the
    // sorted score lines.
    for (LeaderboardRank* rank : gameObject().GetComponentsInChildren<LeaderboardRank>(true)) {
        if (!IsGoing(rank->gameObject())) {
            m_leaderboardRanks.emplace_back(rank);
        }
    }
    m_leaderboard = ClientFor(m_leaderboardType);
    if (m_leaderboard && m_leaderboardType == LeaderboardType::Daily) {
        // The day's run went to the board with its replay when it ended: the board is only read.
    } else if (m_leaderboard) {
        m_leaderboard->PostScore(SettingsKeys::PlayerName(eng::Engine::Get().settings()),
                                 PlayerFigure(m_leaderboardType));
    } else {
        eng::Log::Error("Leaderboard: no board client for the type shown");
    }
    if (m_playerNameText) {
        m_playerNameText->text = SettingsKeys::PlayerName(eng::Engine::Get().settings());
    }
    if (m_scoreText) {
        m_scoreText->text = PlayerFigureText(nullptr);
    }
    if (m_loadingText) {
        m_loadingText->gameObject().SetActive(true);
    }
    // Update shows the list again once the rows are filled or the board turns out to be empty.
    SetListShown(false);
    LoadLeaderboards();
}

void LeaderboardPopup::LoadLeaderboards() {
    // The answer may come after the popup is gone, so the callback holds a reference it can test
    // instead of a bare this.
    eng::Ref<LeaderboardPopup> self(this);
    StartCoroutine(CheckNetwork([self](bool connected) {
        if (!self) {
            return;
        }
        if (connected) {
            // The client is read when the answer arrives, not when the check started, so after a
            // tab switch in between it is the board now shown that gets loaded.
            if (self->m_leaderboard) {
                self->m_leaderboard->LoadBoard();
            }
            // Both flags have to be in this state before Update fills anything. They change after
            // LoadBoard, so the new board has been requested by the time Update goes on.
            self->m_connected = true;
            self->m_leaderBoardSwitching = false;
            return;
        }
        // m_leaderBoardSwitching is left as it was, so after a failed tab switch Update stays idle
        // until a later check succeeds. On a first opening it is m_connected that holds the list
        // back.
        if (self->m_loadingText) {
            self->m_loadingText->gameObject().SetActive(false);
        }
        SetActive(self->m_connectionErrorUI, true);
        SetActive(self->m_playerInfo, false);
        SetActive(self->m_leaderboardContent, false);
        self->m_connected = false;
    }));
}

// Asks the board service's own base address: any answer, whatever its status, means the service
// can be reached; only a network error (nothing listening, no route, a timeout) means it cannot.
eng::Task LeaderboardPopup::CheckNetwork(std::function<void(bool)> callback) {
    struct Outcome {
        bool done = false;
        bool connected = false;
    };
    // Shared between the coroutine and the request's callback, so the callback has somewhere valid
    // to write even if the coroutine has been dropped by then.
    auto outcome = std::make_shared<Outcome>();
    const std::string address = m_leaderboard ? m_leaderboard->baseAddress : std::string();
    eng::Engine::Get().http().Get(address, [outcome](const eng::HttpResult& result) {
        outcome->done = true;
        outcome->connected = !result.networkError;
    });
    // Waits one frame at a time, so the result is handed on from the coroutine and not from inside
    // the HTTP callback. The callback parameter is taken by value and therefore lives as long as
    // the coroutine does.
    while (!outcome->done) {
        co_await eng::NextFrame{};
    }
    callback(outcome->connected);
}

// Repeats only the check and the download. The score is not posted again and the rows are left
// alone, since Setup is not run.
void LeaderboardPopup::OnRetryButton() {
    SetActive(m_connectionErrorUI, false);
    if (m_loadingText) {
        m_loadingText->gameObject().SetActive(true);
    }
    LoadLeaderboards();
}

void LeaderboardPopup::SetHighestScoreLeaderboardType() {
    SwitchTo(LeaderboardType::HighestScore);
}

void LeaderboardPopup::SetHighestTotalScoreLeaderboardType() {
    SwitchTo(LeaderboardType::HighestTotalScore);
}

void LeaderboardPopup::SetGuestLeaderboardType() {
    SwitchTo(LeaderboardType::HighestGuests);
}

void LeaderboardPopup::SetDailyLeaderboardType() {
    SwitchTo(LeaderboardType::Daily);
}

// The order matters. The flag goes up first to stop Update, the type is set before Setup picks a
// client by it, and ResetBoards runs before Setup collects the rows that remain. Calling this with
// the type already shown is a full reload, which OpenNameEntry uses to post under a new name.
void LeaderboardPopup::SwitchTo(LeaderboardType type) {
    m_leaderBoardSwitching = true;
    m_leaderboardType = type;
    ResetBoards();
    Setup();
    if (m_titleText) {
        m_titleText->text = TitleFor(type);
    }
    if (onTypeShown) {
        onTypeShown(type);
    }
}

void LeaderboardPopup::OpenNameEntry() {
    auto* holder = gameObject().GetComponentInParent<LeaderboardManagerPopup>();
    if (!holder || !holder->parentScene) {
        eng::Log::Warning("Leaderboard: the name entry needs a screen to open on");
        return;
    }
    // Remembered before the entry opens, so that closing it without a change can be told from a
    // new name and causes no reload.
    const std::string before = SettingsKeys::PlayerName(eng::Engine::Get().settings());
    eng::Ref<LeaderboardPopup> self(this);
    holder->parentScene->OpenPopupAs<EnterNamePopup>(
        EnterNamePopup::kResourcePath,
        [self, before](EnterNamePopup* entry) {
            if (!entry) {
                return;
            }
            entry->onClose.push_back([self, before] {
                if (self && SettingsKeys::PlayerName(eng::Engine::Get().settings()) != before) {
                    self->SwitchTo(self->m_leaderboardType);
                }
            });
        },
        true);
}

void LeaderboardPopup::ResetBoards() {
    // A negative amount converted straight to size_t would become a huge number and keep every
    // row, hence the floor of 0.
    const size_t keep = static_cast<size_t>(std::max(0, m_initialRankAmount));
    // With 10 rows to keep and 14 present, the rows at indexes 10 to 13 are destroyed and the list
    // is cut back to 10.
    for (size_t i = keep; i < m_leaderboardRanks.size(); ++i) {
        if (m_leaderboardRanks[i]) {
            scene().Destroy(&m_leaderboardRanks[i]->gameObject());
        }
    }
    if (m_leaderboardRanks.size() > keep) {
        m_leaderboardRanks.resize(keep);
    }
    for (const eng::Ref<LeaderboardRank>& rank : m_leaderboardRanks) {
        if (!rank) {
            continue;
        }
        // Clearing the names is what makes Update fill the rows again, because it takes an empty
        // first name as unfilled.
        if (rank->m_nameUI) {
            rank->m_nameUI->text.clear();
        }
        if (rank->m_scoreUI) {
            rank->m_scoreUI->text.clear();
        }
        if (rank->m_playerRankBG) {
            rank->m_playerRankBG->color = m_rankTemplateColor;
        }
    }
    m_playersRank.Reset();
    m_leaderboardRanks.clear();
    m_scoreList.clear();
    // Forgetting the client makes Update parse its text again even when the same board is reloaded
    // and its version has not moved.
    m_parsedFrom.Reset();
    // Rows about to be destroyed are left out of the layout, so the list shrinks to the kept rows
    // at once.
    LayOutRows();
}

void LeaderboardPopup::Update() {
    if (m_leaderBoardSwitching) {
        return;
    }
    // The client is compared as well as the version, because two clients may be at the same
    // version number with different texts.
    if (m_leaderboard && (m_parsedFrom != m_leaderboard || m_parsedVersion != m_leaderboard->TextVersion())) {
        m_scoreList = m_leaderboard->LinesHighestFirst();
        m_parsedFrom = m_leaderboard;
        m_parsedVersion = m_leaderboard->TextVersion();
    }
    const bool firstRowEmpty = m_leaderboardRanks.empty() || !m_leaderboardRanks.front() ||
                               !m_leaderboardRanks.front()->m_nameUI ||
                               m_leaderboardRanks.front()->m_nameUI->text.empty();
    if (firstRowEmpty && m_connected) {
        // Rows are added before UpdateUI runs, because it fills only as many lines as there are
        // rows.
        if (m_leaderboardRanks.size() < m_scoreList.size()) {
            AddMissingRows();
        }
        UpdateUI();
    }
    // Evaluated again because UpdateUI may have filled the first row just above, which lets the
    // list appear in the same frame.
    const bool firstRowFilled = !m_leaderboardRanks.empty() && m_leaderboardRanks.front() &&
                                m_leaderboardRanks.front()->m_nameUI &&
                                !m_leaderboardRanks.front()->m_nameUI->text.empty();
    // An empty board is shown as an empty list once it has come in, not left on "Loading.".
    const bool emptyBoardIn = m_scoreList.empty() && m_leaderboard && m_leaderboard->HasAnswer();
    if ((firstRowFilled || emptyBoardIn) && m_connected) {
        if (m_loadingText && m_loadingText->gameObject().ActiveSelf()) {
            m_loadingText->gameObject().SetActive(false);
        }
        SetListShown(true);
    }
}

void LeaderboardPopup::AddMissingRows() {
    if (!m_leaderboardParent || !m_rankTemplate) {
        return;
    }
    eng::Transform& parent = m_leaderboardParent->transform();
    int last = 0;
    // Finds the number of the last row that is staying. The index is unsigned, so it is tested
    // before it is decremented and the loop ends cleanly at 0.
    for (size_t i = parent.ChildCount(); i-- > 0;) {
        if (!IsGoing(parent.GetChild(i)->gameObject())) {
            last = RowNumber(parent.GetChild(i)->gameObject());
            break;
        }
    }
    // Update calls this only when there are more lines than rows, so the subtraction cannot wrap.
    // With 13 lines, 10 rows and a last row named "10", three rows named "11", "12" and "13" are
    // added.
    const size_t missing = m_scoreList.size() - m_leaderboardRanks.size();
    for (size_t i = 0; i < missing; ++i) {
        eng::GameObject* row = m_rankTemplate(scene());
        if (!row) {
            break;
        }
        // LeaderboardRank::Start copies the object's name into the rank text, so the name has to
        // be in place before that runs.
        row->name = std::to_string(last + 1 + static_cast<int>(i));
        row->transform().SetParent(&parent, false);
        if (auto* rank = row->GetComponent<LeaderboardRank>()) {
            m_leaderboardRanks.emplace_back(rank);
        }
    }
    LayOutRows();
    if (auto* rect = m_leaderboardParent->GetComponent<eng::RectTransform>()) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, kScrollToStart});
    }
}

void LeaderboardPopup::LayOutRows() {
    if (!m_leaderboardParent) {
        return;
    }
    int index = 0;
    for (eng::Transform* child : m_leaderboardParent->transform().Children()) {
        if (IsGoing(child->gameObject())) {
            continue;
        }
        if (auto* rect = child->gameObject().GetComponent<eng::RectTransform>()) {
            // Offsets run downwards as negative y: at a row height of 91 the third row has index 2
            // and sits at -182, and ten rows give a content height of 910.
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, -static_cast<float>(index) * m_rankHeight});
        }
        ++index;
    }
    if (auto* content = m_leaderboardParent->GetComponent<eng::RectTransform>()) {
        content->SetSizeDelta({content->SizeDelta().x, static_cast<float>(index) * m_rankHeight});
    }
}

void LeaderboardPopup::UpdateUI() {
    const std::string playerName = SettingsKeys::PlayerName(eng::Engine::Get().settings());
    // The board knows the name as it was posted, without its "/" and "|".
    const std::string postedName = leaderboard::CleanName(playerName);
    // The lines are sorted highest first, so when several share the player's name the best of them
    // is taken.
    const auto found =
        std::find_if(m_scoreList.begin(), m_scoreList.end(),
                     [&postedName](const leaderboard::BoardLine& line) { return line.name == postedName; });
    const auto index = static_cast<size_t>(found - m_scoreList.begin());
    // Index 999 still counts and shows "#1000". Index 1000, or a name that was not found, shows
    // "#1000+" and highlights no row.
    const bool ranked = found != m_scoreList.end() && index < static_cast<size_t>(kRankShownUpTo);
    if (m_scoreText) {
        // Uses the line wherever it was found, so on the daily board the score appears even for a
        // player beyond the last rank shown.
        m_scoreText->text = PlayerFigureText(found != m_scoreList.end() ? &*found : nullptr);
    }
    if (m_playerNameText) {
        m_playerNameText->text = playerName;
    }
    if (m_rankNum) {
        m_rankNum->text = ranked ? "#" + std::to_string(index + 1) : "#" + std::to_string(kRankShownUpTo) + "+";
    }
    for (size_t i = 0; i < m_scoreList.size() && i < m_leaderboardRanks.size(); ++i) {
        if (m_leaderboardRanks[i]) {
            m_leaderboardRanks[i]->UpdateStats(m_scoreList[i].name, m_scoreList[i].score);
        }
    }
    if (ranked && index < m_leaderboardRanks.size() && m_leaderboardRanks[index]) {
        m_playersRank = m_leaderboardRanks[index];
        m_playersRank->PlayerRankBG();
    }
}

void LeaderboardPopup::SetListShown(bool shown) {
    SetActive(m_leaderboardContent, shown);
    // The player's own line stays up with the list and while it loads; only the error panel
    // takes its place.
    if (shown) {
        SetActive(m_playerInfo, true);
    }
}

std::string LeaderboardPopup::ShownRows() const {
    if (!m_leaderboardContent || !m_leaderboardContent->ActiveInHierarchy()) {
        return "";
    }
    std::string out;
    for (const eng::Ref<LeaderboardRank>& rank : m_leaderboardRanks) {
        // The score text tells a filled row from an unused one: UpdateStats writes at least one
        // digit there, while a board line's name may be empty.
        if (!rank || !rank->m_nameUI || !rank->m_scoreUI || rank->m_scoreUI->text.empty()) {
            continue;
        }
        if (!out.empty()) {
            out += ",";
        }
        out += rank->m_nameUI->text + ":" + rank->m_scoreUI->text;
    }
    return out;
}

}  // namespace tob
