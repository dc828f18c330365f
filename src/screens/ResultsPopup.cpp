/*
 * Records a finished run in the player's profile and shows its numbers, then offers a rewarded
 * advert, a replay, another game or the chef screen. Awake does the recording once, through
 * RecordRun, which splits early: a playback only fills the fields, while a real run also updates
 * totals, records, coins and the daily count before saving. The advert's answer comes back later
 * through HandleShowResult, which pays the coins first and animates them afterwards. Every way out
 * goes through Leave, which lets only the first one through. BuildTemplate wires fields, buttons
 * and the pool of floating numbers to the component.
 */
#include "screens/ResultsPopup.h"

#include <algorithm>

#include "data/CoinManager.h"
#include "data/SettingsKeys.h"
#include "data/UserSettingsRepository.h"
#include "game/rules/DailyKitchen.h"
#include "game/rules/PacingSystem.h"
#include "game/rules/RewardManager.h"
#include "game/rules/RunSession.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/ObjectPool.h"
#include "platform/RectTransform.h"
#include "platform/SnapshotText.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "screens/DailyPost.h"
#include "ui/FloatingText.h"
#include "ui/WidgetKit.h"

namespace tob {

namespace {

constexpr eng::Vec2 kWindowSize{900, 1200};
constexpr eng::Vec2 kTitlePosition{0, 520};
constexpr eng::Vec2 kTitleSize{560, 90};
constexpr float kTitleFontSize = 60;
constexpr float kNewBestY = 372;
constexpr float kStarX = 230;
// The stars cover 175 to 285 on each side and the label ends at 160, so they stay 15 apart.
constexpr eng::Vec2 kStarSize{110, 110};
constexpr eng::Vec2 kNewBestLabelSize{320, 90};
constexpr float kNewBestFontSize = 62;
constexpr eng::Vec2 kPanelPosition{0, 50};
constexpr eng::Vec2 kPanelSize{780, 560};
// Five rows at 250, 150, 50, -50 and -150, centred on the panel's own y of 50. A sixth row would
// need a smaller step or a taller panel, whose bottom edge is at -230.
constexpr float kFirstRowY = 250;
constexpr float kRowStep = 100;
constexpr float kRowLabelX = -175;
constexpr float kRowValueX = 270;
constexpr eng::Vec2 kRowLabelSize{380, 80};
constexpr eng::Vec2 kRowValueSize{180, 80};
constexpr float kRowFontSize = 46;
constexpr float kValueFontSize = 54;
constexpr eng::Vec2 kAdButtonPosition{-200, -300};
constexpr eng::Vec2 kWatchPosition{200, -300};
constexpr eng::Vec2 kAdButtonSize{360, 160};
constexpr eng::Vec2 kAdLabelPosition{60, 8};
constexpr eng::Vec2 kAdLabelSize{190, 90};
constexpr float kAdLabelFontSize = 56;
constexpr eng::Vec2 kPlayAgainPosition{-200, -455};
constexpr eng::Vec2 kMenuPosition{200, -455};
constexpr eng::Vec2 kWideButtonSize{380, 127};
constexpr eng::Vec2 kCoinTextSize{300, 100};
constexpr float kCoinTextFontSize = 72;
constexpr float kFloatingOutlineWidth = 5;
constexpr float kFloatingLifetimeSeconds = 1.1f;

// Made without a parent, since CoinGivenPopup hangs it under the popup when it is spawned. It
// takes no touches, so a number drifting over a button does not block it. The "+0" is replaced at
// each use.
eng::GameObject* BuildFloatingCoinText(eng::Scene& scene) {
    using namespace popup_ui;
    eng::GameObject* object = Node(scene, nullptr, "CoinAmountText", {0, 0}, kCoinTextSize);
    object->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    auto* text = object->AddComponent<eng::Text>("+0");
    text->font = kBoldFont;
    text->fontSize = kCoinTextFontSize;
    text->color = kGold;
    text->outlineColor = kInk;
    text->outlineWidth = kFloatingOutlineWidth;
    text->raycastTarget = false;
    text->wordWrap = false;
    object->AddComponent<FloatingText>();
    return object;
}

}  // namespace

// The run is recorded before the base class wakes, so the fields already hold their final numbers
// when the popup's own start-up begins.
void ResultsPopup::Awake() {
    RecordRun();
    Popup::Awake();
}

void ResultsPopup::RecordRun() {
    // Guests, points and coins are added to running totals, so a second pass would count the same
    // run twice. The flag is set before the service check, so a call that fails there is not tried
    // again either.
    if (m_recorded) {
        return;
    }
    m_recorded = true;
    // Comes before the early returns, so the advert button matches the advert's readiness even
    // when recording fails. The playback branch below may then still hide it.
    AdButtonSetup();

    RewardManager* rewards = RewardManager::Instance();
    UserSettingsRepository* profile = UserSettingsRepository::Instance();
    CoinManager* coins = CoinManager::Instance();
    if (!rewards || !profile || !coins) {
        eng::Log::Error("ResultsPopup: the run cannot be recorded without the reward, profile and coin services");
        return;
    }
    // A reference, so the changes below go straight into the profile's data; they are stored by
    // the Save at the end.
    UserData& user = profile->UserData;
    const int guestsServed = rewards->Player1ServedGuests();
    const int points = rewards->Player1CurrentScore();
    const RunSession& session = RunSession::Get();
    // Decided before the playback branch, so a playback that has just ended can be watched once
    // more.
    if (m_watchButton) {
        m_watchButton->SetActive(session.LastRun().has_value());
    }
    if (session.Playing()) {
        // A playback earns nothing and counts for nothing: the profile stays as it is.
        if (m_adButton) {
            m_adButton->SetActive(false);
        }
        if (m_titleField) {
            m_titleField->text =
                session.LastVerdict() == RunSession::Verdict::Reproduced ? "Replay matches!" : "Replay differs";
        }
        if (m_newPointsObjects) {
            m_newPointsObjects->SetActive(false);
        }
        // Fills the same five fields as a real run, but only reads the profile. The best score
        // shown is the stored one, even if the replayed points are higher. A field that is not set
        // is skipped.
        const std::pair<eng::Ref<eng::Text>*, int> shown[] = {{&m_currentPointsField, points},
                                                              {&m_highestPointsField, user.highestScore},
                                                              {&m_guestsServedField, guestsServed},
                                                              {&m_currentCoinsField, coins->Coins},
                                                              {&m_totalCoinsField, user.coins}};
        for (const auto& [field, value] : shown) {
            if (*field) {
                (*field)->text = std::to_string(value);
            }
        }
        m_currentCoin = coins->Coins;
        // The run's coins belong to the recording, not to this profile.
        coins->Coins = 0;
        return;
    }

    // The sum stops at the largest value instead of wrapping to a negative total.
    user.totalGuest = eng::SaturatingAdd(user.totalGuest, guestsServed);
    if (m_guestsServedField) {
        m_guestsServedField->text = std::to_string(guestsServed);
    }
    if (user.highestGuest < guestsServed) {
        user.highestGuest = guestsServed;
    }

    // Copied before SaveCoins, so it holds this run's earnings whatever the save does to the
    // counter. AdSuccessFeedback adds the advert's coins to it later.
    m_currentCoin = coins->Coins;
    if (m_currentCoinsField) {
        m_currentCoinsField->text = std::to_string(m_currentCoin);
    }
    coins->SaveCoins();
    // Read after SaveCoins, so the row shows the profile's total as that call left it.
    if (m_totalCoinsField) {
        m_totalCoinsField->text = std::to_string(user.coins);
    }

    // An empty daily name marks an ordinary run, which does not count towards the day.
    if (session.LastRun() && !session.LastRun()->daily.empty()) {
        CountDailyRun(*session.LastRun());
    }
    user.totalScore = eng::SaturatingAdd(user.totalScore, points);
    // Compared before the record is raised, and strictly: 120 points against a best of 120 is not
    // a new best, and neither is a run of 0 on a fresh profile.
    m_newBest = user.highestScore < points;
    if (m_newBest) {
        user.highestScore = points;
    }
    if (m_newPointsObjects) {
        m_newPointsObjects->SetActive(m_newBest);
    }
    if (m_currentPointsField) {
        m_currentPointsField->text = std::to_string(points);
    }
    // Read after the record may have been raised, so after a new best this row and the points row
    // show the same number.
    if (m_highestPointsField) {
        m_highestPointsField->text = std::to_string(user.highestScore);
    }
    // Comes after the last change to the profile, so guests, score and records are stored
    // together.
    profile->Save();
}

// Compares the run's day with the last one counted. The day is marked before PostRun is called, so
// another run of that day stops at the check whatever came of the first post.
void ResultsPopup::CountDailyRun(const Replay& run) {
    // The first daily run of a day is the one that counts; later ones of the same day are play.
    eng::SettingsStore& settings = eng::Engine::Get().settings();
    if (settings.GetString(daily::kCountedDayKey) == run.daily) {
        return;
    }
    settings.SetString(daily::kCountedDayKey, run.daily);
    daily::PostRun(run);
}

// Awake has already run by now, so the pacing is reset only after the run has been recorded.
void ResultsPopup::Start() {
    Popup::Start();
    if (PacingSystem* pacing = PacingSystem::Instance()) {
        pacing->ResetPacing();
    }
}

void ResultsPopup::AdButtonSetup() {
    if (m_adButton) {
        m_adButton->SetActive(eng::Engine::Get().ads().IsReady(kAdPlacement));
    }
}

void ResultsPopup::ShowRewardedAd() {
    eng::Engine& engine = eng::Engine::Get();
    // Asked again although the button was shown for a ready advert, since that can change while
    // the popup is open. Returning before the music is switched off keeps it playing when there is
    // nothing to show.
    if (!engine.ads().IsReady(kAdPlacement)) {
        return;
    }
    engine.sound().SetMusicEnabled(false);
    // The answer can arrive after the player has left this screen. The Ref lets the callback
    // notice that and restore only the music, without touching the popup.
    eng::Ref<ResultsPopup> self(this);
    engine.ads().Show(kAdPlacement, [self](eng::AdResult result) {
        if (self) {
            self->HandleShowResult(result);
            return;
        }
        // The popup is gone (the player left meanwhile): the music still comes back.
        eng::Engine& running = eng::Engine::Get();
        if (SettingsKeys::IsSwitchOn(running.settings(), SettingsKeys::kMusicEnabled)) {
            running.sound().SetMusicEnabled(true);
        }
    });
}

// The music comes back for every result, if the player's setting allows it, so this must stay
// above the check. Only a finished advert goes on to pay; a skipped or failed one leaves the
// button for another try.
void ResultsPopup::HandleShowResult(eng::AdResult result) {
    eng::Engine& engine = eng::Engine::Get();
    if (SettingsKeys::IsSwitchOn(engine.settings(), SettingsKeys::kMusicEnabled)) {
        engine.sound().SetMusicEnabled(true);
    }
    if (result != eng::AdResult::Finished) {
        return;
    }
    // Hidden before the coins are paid, so the button cannot be used to earn the reward again.
    if (m_adButton) {
        m_adButton->SetActive(false);
    }
    // Paid and saved at once, before the animation starts, so leaving during the feedback does not
    // lose the coins. Without a profile the feedback still plays, but nothing is stored.
    if (UserSettingsRepository* profile = UserSettingsRepository::Instance()) {
        profile->UserData.coins = eng::SaturatingAdd(profile->UserData.coins, m_adCoinAmount);
        profile->Save();
    }
    StartCoroutine(AdSuccessFeedback());
}

// Runs in steps: a pause, the floating number, another pause, then both coin rows change together.
// The run's row is computed: 30 coins from the run and 50 from an advert give 80. The total is
// read from the profile, which HandleShowResult has already raised.
eng::Task ResultsPopup::AdSuccessFeedback() {
    co_await eng::WaitSeconds{kAdFeedbackDelaySeconds};
    if (m_currentCoinsField) {
        // Beside the coins of the run, rising a little: clear of that number and the total above.
        const float beside =
            (m_currentCoinsField->rectTransform() ? m_currentCoinsField->rectTransform()->CanvasRect().w / 2 : 0.0f) +
            kCoinPopupBeside;
        CoinGivenPopup(m_currentCoinsField->transform().Position() + eng::Vec3{beside, 0, 0}, m_adCoinAmount);
    }
    co_await eng::WaitSeconds{kAdCoinTextDelaySeconds};
    UpdateCoinText(m_currentCoinsField.Get(), m_currentCoin + m_adCoinAmount, kCoinFlashColor);
    UserSettingsRepository* profile = UserSettingsRepository::Instance();
    UpdateCoinText(m_totalCoinsField.Get(), profile ? profile->UserData.coins : 0, kCoinFlashColor);
}

// Takes a number from the pool and shows it at a canvas position. With no pool, or nothing to
// spawn, it returns quietly and plays no sound.
void ResultsPopup::CoinGivenPopup(eng::Vec3 position, int amount) {
    if (!m_coinAmountAddPool) {
        return;
    }
    eng::GameObject* object = m_coinAmountAddPool->Spawn(position);
    if (!object) {
        return;
    }
    // A pooled object may still carry a tween from its last use, which would fight the new
    // position and scale, so this comes before they are set.
    scene().Tweens().KillTweensOf(*object);
    // Must come before the local position is set, which is measured in the popup's space. The
    // scale is reset as well, because the object may have been used before.
    object->transform().SetParent(&transform(), false);
    object->transform().localScale = eng::Vec3::One();
    if (auto* text = object->GetComponent<eng::Text>()) {
        text->text = "+" + std::to_string(amount);
    }
    // The popup covers the canvas with its pivot at the centre: a canvas point's popup-local
    // point is the point minus the popup's centre, the viewport formula in canvas units.
    object->transform().localPosition = eng::Vec3(transform().InverseTransformPoint(position.XY()));
    if (auto* floating = object->GetComponent<FloatingText>()) {
        floating->Rise(kCoinPopupRise);
    }
    eng::Engine::Get().sound().Play(kCoinSound);
}

// Sets the number at once, then flashes the colour and bounces the scale back to where they were.
// A null text is ignored, so callers may pass an unset field.
void ResultsPopup::UpdateCoinText(eng::Text* coinText, int value, eng::Color color) {
    if (!coinText) {
        return;
    }
    eng::Transform& widget = coinText->transform();
    // Earlier tweens are ended before the resting colour and scale are read. Read in the middle of
    // a flash, the flash colour would be taken for the resting one and the text would stay that
    // way.
    scene().Tweens().KillTweensOf(*coinText, true);
    scene().Tweens().KillTweensOf(coinText->gameObject(), true);
    const eng::Color resting = coinText->color;
    const float restingScale = widget.localScale.x;
    coinText->text = std::to_string(value);

    // The tweens outlive this call, so they reach the text through a Ref and do nothing to it once
    // it is gone.
    eng::Ref<eng::Text> text(coinText);
    auto getColor = [text]() { return text ? text->color : eng::Color::White(); };
    auto setColor = [text](eng::Color c) {
        if (text) {
            text->color = c;
        }
    };
    // Each sequence plays its two parts in order, out and back. The colour and the bounce are
    // separate sequences, so they run side by side and both take twice kCoinTextTweenSeconds.
    eng::SequenceHandle colour = eng::tween::MakeSequence(scene());
    colour.Append(eng::tween::To(scene(), coinText->LifeToken(), getColor, setColor, color, kCoinTextTweenSeconds));
    colour.Append(eng::tween::To(scene(), coinText->LifeToken(), getColor, setColor, resting, kCoinTextTweenSeconds));
    colour.SetLink(*coinText);
    eng::SequenceHandle bounce = eng::tween::MakeSequence(scene());
    bounce.Append(eng::tween::Scale(widget, restingScale * kCoinTextScale, kCoinTextTweenSeconds));
    bounce.Append(eng::tween::Scale(widget, restingScale, kCoinTextTweenSeconds));
}

void ResultsPopup::PlayGame() {
    Leave(kGameScreen);
}

void ResultsPopup::WatchAgain() {
    const std::optional<Replay>& last = RunSession::Get().LastRun();
    // Checks m_leaving itself, though Leave does so too: a tap during the fade would otherwise
    // queue a playback for a game the player chose to start afresh.
    if (!last || m_leaving) {
        return;
    }
    // Queued before the change of screen, so the playback is already waiting when the game screen
    // is built.
    RunSession::Get().QueuePlayback(*last);
    Leave(kGameScreen);
}

// Goes to kChefScreen, in line with the "Chefs" caption on the button that calls it.
void ResultsPopup::GoToMenu() {
    Leave(kChefScreen);
}

void ResultsPopup::Leave(const std::string& screen) {
    if (m_leaving) {
        return;
    }
    // Not cleared again here: the first choice wins, and taps on other buttons during the fade are
    // ignored.
    m_leaving = true;
    eng::Engine::Get().screens().ChangeWithFade(screen, kFadeSeconds, eng::Color::Black());
}

// Builds the popup's objects and stores those that change later in the component's fields. The
// texts start with placeholder values, which RecordRun replaces.
eng::GameObject* ResultsPopup::BuildTemplate(eng::Scene& scene) {
    using namespace popup_ui;
    eng::GameObject* window = nullptr;
    eng::GameObject* root = PopupRoot(scene, "ResultsPopup", kWindowSize, "UI/PopupFrame", window);
    auto* popup = root->AddComponent<ResultsPopup>();
    AddOpenAndCloseStates(*popup, *window);
    eng::Ref<ResultsPopup> self(popup);

    popup->m_titleField =
        OutlinedLabel(scene, window, "Title", "Kitchen closed!", kTitlePosition, kTitleSize, kTitleFontSize);
    // Publishes the title under a key. The text is read when asked for, so a replay's changed
    // title is reported too; a missing text gives an empty string.
    auto* titleMarker = root->AddComponent<eng::SnapshotText>();
    titleMarker->key = "resultsTitle";
    eng::Ref<eng::Text> titleRef(popup->m_titleField);
    titleMarker->read = [titleRef]() { return titleRef ? titleRef->text : std::string(); };

    eng::GameObject* newBest = Node(scene, window, "NewBest", {0, kNewBestY}, {kWindowSize.x, kStarSize.y});
    Picture(scene, newBest, "StarLeft", "UI/Star", {-kStarX, 0}, kStarSize);
    Picture(scene, newBest, "StarRight", "UI/Star", {kStarX, 0}, kStarSize);
    eng::Text* newBestLabel =
        OutlinedLabel(scene, newBest, "Label", "New best!", {0, 0}, kNewBestLabelSize, kNewBestFontSize);
    newBestLabel->color = kGold;
    popup->m_newPointsObjects = newBest;

    Picture(scene, window, "StatsPanel", "UI/Panel", kPanelPosition, kPanelSize)
        ->GetComponent<eng::Image>()
        ->preserveAspect = false;
    // The pointer to member names the component field that each row's text is stored in, so one
    // loop can build and connect all the rows. A new row also needs its value set in both branches
    // of RecordRun.
    struct Row {
        const char* caption;
        const char* key;
        eng::Ref<eng::Text> ResultsPopup::*field;
    };
    const Row rows[] = {
        {"Points", "currentPoints", &ResultsPopup::m_currentPointsField},
        {"Best", "highestPoints", &ResultsPopup::m_highestPointsField},
        {"Guests served", "guestsServed", &ResultsPopup::m_guestsServedField},
        {"Coins earned", "currentCoins", &ResultsPopup::m_currentCoinsField},
        {"Total coins", "totalCoins", &ResultsPopup::m_totalCoinsField},
    };
    float y = kFirstRowY;
    for (const Row& row : rows) {
        Label(scene, window, std::string(row.key) + "Caption", row.caption, {kRowLabelX, y}, kRowLabelSize,
              kRowFontSize, kTitleInk, eng::HAlign::Left);
        eng::Text* value = Label(scene, window, std::string(row.key) + "Field", "0", {kRowValueX, y}, kRowValueSize,
                                 kValueFontSize, kInk, eng::HAlign::Right);
        popup->*row.field = value;
        auto* marker = value->gameObject().AddComponent<eng::SnapshotText>();
        marker->key = row.key;
        eng::Ref<eng::Text> shown(value);
        marker->read = [shown]() { return shown ? shown->text : std::string(); };
        y -= kRowStep;
    }
    auto* newBestMarker = root->AddComponent<eng::SnapshotText>();
    newBestMarker->key = "newBest";
    eng::Ref<eng::GameObject> newBestRef(newBest);
    // Reports whether the group is switched on, not its words, since the label's text is the same
    // either way.
    newBestMarker->read = [newBestRef]() {
        return newBestRef && newBestRef->ActiveSelf() ? std::string("shown") : std::string("hidden");
    };

    eng::Button* advert =
        PopupButton(scene, "AdButton", window, kAdButtonPosition, kAdButtonSize, "UI/ButtonAdvert", "");
    // This caption is fixed from kDefaultAdCoinAmount, while the payout uses m_adCoinAmount.
    // Whoever changes one must keep the other in step, or the button promises a different sum.
    OutlinedLabel(scene, &advert->gameObject(), "Label", "+" + std::to_string(kDefaultAdCoinAmount), kAdLabelPosition,
                  kAdLabelSize, kAdLabelFontSize);
    popup->m_adButton = &advert->gameObject();
    advert->onClick.AddListener([self]() {
        if (self) {
            self->ShowRewardedAd();
        }
    });
    eng::Button* watch =
        PopupButton(scene, "WatchAgainButton", window, kWatchPosition, kWideButtonSize, "UI/ButtonWide", "Watch again");
    popup->m_watchButton = &watch->gameObject();
    watch->onClick.AddListener([self]() {
        if (self) {
            self->WatchAgain();
        }
    });
    eng::Button* again =
        PopupButton(scene, "PlayAgainButton", window, kPlayAgainPosition, kWideButtonSize, "UI/ButtonWide", "Again");
    again->onClick.AddListener([self]() {
        if (self) {
            self->PlayGame();
        }
    });
    eng::Button* menu =
        PopupButton(scene, "MenuButton", window, kMenuPosition, kWideButtonSize, "UI/ButtonWide", "Chefs");
    menu->onClick.AddListener([self]() {
        if (self) {
            self->GoToMenu();
        }
    });

    // Supplies the floating numbers for CoinGivenPopup. A number lives for 1.1 seconds, so a
    // longer rise needs a longer lifetime as well.
    auto* pool = root->AddComponent<eng::ObjectPool>();
    pool->SetTemplate(&BuildFloatingCoinText);
    pool->lifetimeSeconds = kFloatingLifetimeSeconds;
    pool->container = &root->transform();
    popup->m_coinAmountAddPool = pool;
    return root;
}

}  // namespace tob
