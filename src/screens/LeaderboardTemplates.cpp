/*
 * Builds the leaderboard popup and the name entry popup in code and registers both as templates
 * under their resource paths. MakeWindow lays down the frame, title and close button that they
 * share; each builder then adds its own parts and wires them into the component's fields. The
 * popup components do the work afterwards, so what is built here has to match what they expect:
 * rows named by rank, the row count in m_initialRankAmount, and tabs in the order of the board
 * types. Callbacks hold references that they test, because widgets can outlive their targets.
 */
#include "screens/LeaderboardTemplates.h"

#include <array>

#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/ScrollView.h"
#include "platform/SnapshotText.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "screens/EnterNamePopup.h"
#include "screens/LeaderboardClient.h"
#include "screens/LeaderboardConfig.h"
#include "screens/LeaderboardManagerPopup.h"
#include "screens/LeaderboardPopup.h"
#include "screens/LeaderboardRank.h"
#include "screens/MetaWidgets.h"
#include "ui/LoadingUI.h"
#include "ui/WidgetKit.h"

namespace tob {

namespace {

using namespace meta_ui;
using Type = LeaderboardPopup::LeaderboardType;

// The window, from its top edge down: the title on the frame's ribbon, the tabs, the list, the
// player's own line and the name button.
constexpr eng::Vec2 kWindowSize{960, 1660};
// Vertical positions are negative going down from the window's top edge.
constexpr eng::Vec2 kTitlePosition{0, -80};
constexpr eng::Vec2 kTitleSize{640, 100};
constexpr float kTitleFontSize = 62;
constexpr eng::Vec2 kClosePosition{-40, -40};
constexpr eng::Vec2 kCloseSize{140, 140};
constexpr float kTabsY = -298;  // the tabs' tops clear the scrolls in the frame's top corners
// Tabs 206 wide at a spacing of 214 leave 8 units between neighbours. Four of them span 3 * 214 +
// 206 = 848 units of the window's 960.
constexpr float kTabSpacing = 214;
constexpr eng::Vec2 kTabSize{206, 108};
constexpr float kTabFontSize = 34;
constexpr float kTabOffAlpha = 0.55f;
// Fractions of the tab's width: on a 206 unit tab the label runs from about 68 to about 198.
constexpr float kTabLabelLeft = 0.33f;
constexpr float kTabLabelRight = 0.96f;
// The tabs are centred at -298 and 108 high, so they end at -352, which leaves 26 units above the
// list.
constexpr float kListTop = -378;
constexpr float kListWidth = 840;
// Also handed to the popup as m_rankHeight, so that rows added later line up with the ones built
// here. Ten rows make a list 910 high.
constexpr float kRowHeight = 91;
// Keeps each background 4 units inside its row, so the list's own colour shows through as an 8
// unit line between neighbouring rows.
constexpr float kRowInset = 4;
constexpr float kRankWidth = 120;
constexpr float kScoreWidth = 220;
constexpr float kRowFontSize = 42;
constexpr float kTextMargin = 24;
constexpr float kPlayerInfoGap = 24;
constexpr float kPlayerInfoHeight = 116;
constexpr float kNameButtonGap = 28;
constexpr eng::Vec2 kNameButtonSize{440, 130};
constexpr float kNameButtonFontSize = 46;
constexpr float kMessageFontSize = 46;
constexpr eng::Vec2 kMessageSize{800, 260};
constexpr eng::Vec2 kRetrySize{380, 140};
// The message sits with its lower edge on the centre line. A button 140 high centred at -130
// starts at -60, which leaves 60 units between them.
constexpr float kRetryY = -130;

// The popup gets this colour as m_rankTemplateColor too, so a row that was highlighted goes back
// to exactly what it was built with.
inline const eng::Color kRowColor = eng::Color::Rgba8(255, 244, 222, 235);
inline const eng::Color kPlayerLineColor = eng::Color::Rgba8(245, 184, 61, 255);
inline const eng::Color kDivider = eng::Color::Rgba8(74, 44, 35, 40);

// The name entry window.
constexpr eng::Vec2 kNameWindowSize{900, 940};
constexpr eng::Vec2 kFieldSize{720, 130};
// Measured from the window's centre. The field covers 85 down to -45, the hint above ends at 115,
// and the save button below starts at -115.
constexpr float kFieldY = 20;
constexpr float kFieldFontSize = 54;
constexpr eng::Vec2 kHintPosition{0, 160};
constexpr eng::Vec2 kHintSize{720, 90};
constexpr float kHintFontSize = 40;
constexpr eng::Vec2 kSubmitSize{380, 150};
constexpr float kSubmitY = -190;
// The board service keeps names of at most this many characters.
constexpr int kNameCharacterLimit = 32;
constexpr float kPlaceholderAlpha = 0.4f;
constexpr float kErrorPunch = 40;
constexpr float kErrorSeconds = 0.4f;
constexpr int kErrorVibrato = 8;

// Doubles as a row's offset: the height of the rows above it is how far down it starts, and 0 rows
// give 0.
float ListHeight(int rows) {
    return kRowHeight * static_cast<float>(rows);
}

template <typename T, typename Call>
void Bind(eng::Button* button, T* target, Call call) {
    // The listener keeps a reference it can test instead of the raw pointer, so a click after the
    // target is gone does nothing. The button itself is used unchecked and must not be null.
    eng::Ref<T> ref(target);
    button->onClick.AddListener([ref, call] {
        if (ref) {
            call(*ref);
        }
    });
}

// Each call adds a component of its own, so one object can carry several keys. The reader is
// stored for later, so whatever it captures has to cope with the widgets having gone.
void Mark(eng::GameObject& object, const std::string& key, std::function<std::string()> read) {
    auto* marked = object.AddComponent<eng::SnapshotText>();
    marked->key = key;
    marked->read = std::move(read);
}

std::function<std::string()> TextOf(eng::Text* text) {
    eng::Ref<eng::Text> ref(text);
    // Reads the text at the time of the call, not when it was marked, and gives an empty string
    // once the widget is gone.
    return [ref] { return ref ? ref->text : std::string(); };
}

// A one-line text from outside (a player's name): shown as sent, cut with an ellipsis.
eng::Text* NameText(eng::GameObject& object, float fontSize) {
    eng::Text* text = AddText(object, "", fontSize, kBrown, kBoldFont, eng::HAlign::Left);
    // A name may contain characters that look like formatting tags; with rich text off they stay
    // plain characters.
    text->richText = false;
    text->wordWrap = false;
    text->autoShrink = false;
    text->ellipsis = true;
    return text;
}

// One rank row: background, rank, name, score, stretched across the list's width.
eng::GameObject* BuildRankRow(eng::Scene& scene) {
    eng::GameObject* row = scene.CreateObject("Row");
    // The anchors span the parent's full width, so a width of 0 means exactly as wide as the list.
    // The pivot on the top edge makes the row's y the position of its upper side.
    row->AddComponent<eng::RectTransform>()->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, kRowHeight});
    auto* rank = row->AddComponent<LeaderboardRank>();
    eng::GameObject* background = scene.CreateObject("Background", &row->transform());
    background->AddComponent<eng::RectTransform>()->StretchToParent(kRowInset);
    auto* image = background->AddComponent<eng::Image>();
    image->color = kRowColor;
    // Only decoration: pointer input is left to the image on the list behind the rows.
    image->raycastTarget = false;
    rank->m_playerRankBG = image;

    eng::GameObject* number = scene.CreateObject("Rank", &row->transform());
    number->AddComponent<eng::RectTransform>()->Place({0, 0}, {0, 1}, {0, 0.5f}, {kTextMargin, 0}, {kRankWidth, 0});
    // Left empty here, because LeaderboardRank::Start fills it from the object's name. Callers
    // therefore rename the object from "Row" to its number right after building it.
    rank->m_rankUI = AddText(*number, "", kRowFontSize, kRed, kBoldFont, eng::HAlign::Left);
    eng::GameObject* name = scene.CreateObject("Name", &row->transform());
    const float nameLeft = kTextMargin + kRankWidth;
    const float nameRight = kScoreWidth + kTextMargin;
    // The size is relative to the parent, so the space taken by the other columns is subtracted.
    // The left side takes 24 + 120 = 144 and the right side 220 + 24 = 244, which leaves the name
    // 452 of the list's 840 units.
    name->AddComponent<eng::RectTransform>()->Place({0, 0}, {1, 1}, {0, 0.5f}, {nameLeft, 0},
                                                    {-(nameLeft + nameRight), 0});
    rank->m_nameUI = NameText(*name, kRowFontSize);
    eng::GameObject* score = scene.CreateObject("Score", &row->transform());
    score->AddComponent<eng::RectTransform>()->Place({1, 0}, {1, 1}, {1, 0.5f}, {-kTextMargin, 0}, {kScoreWidth, 0});
    rank->m_scoreUI = AddText(*score, "", kRowFontSize, kBrown, kBoldFont, eng::HAlign::Right);
    return row;
}

eng::GameObject* Band(eng::Scene& scene, const std::string& name, eng::Transform* parent, float top, float height) {
    eng::GameObject* band = scene.CreateObject(name, parent);
    // With the pivot on the upper edge, top is where the band begins and height extends downwards.
    // The list, the loading text and the error panel use the same band, so one can take another's
    // place without anything moving.
    band->AddComponent<eng::RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, top}, {kListWidth, height});
    return band;
}

LeaderboardClient* AddClient(eng::GameObject& object, const LeaderboardConfig& config, Type type) {
    auto* client = object.AddComponent<LeaderboardClient>();
    // The values of the first three types, 0 to 2, index the boards directly. Daily is 3, one past
    // the end of that array, so it has to be picked out before the lookup.
    const LeaderboardConfig::Board& board =
        type == Type::Daily ? config.daily : config.boards[static_cast<size_t>(type)];
    client->baseAddress = config.baseAddress;
    client->writeCode = board.writeCode;
    client->readCode = board.readCode;
    return client;
}

void BuildTabs(eng::Scene& scene, eng::Transform* window, LeaderboardPopup* board) {
    struct Tab {
        const char* name;
        const char* picture;
        const char* label;
        Type type;
    };
    // The rows have to stay in the order of the type values, because the lighting code below
    // compares a tab's index with the type shown.
    static constexpr Tab kTabs[] = {
        {"HighestScoreTab", "UI/TabHighestScore", "Best", Type::HighestScore},
        {"TotalScoreTab", "UI/TabTotalScore", "Total", Type::HighestTotalScore},
        {"GuestsTab", "UI/TabGuests", "Guests", Type::HighestGuests},
        {"DailyTab", "UI/TabDaily", "Daily", Type::Daily},
    };
    constexpr size_t kTabCount = std::size(kTabs);
    // Shared because the lighting function is stored in the popup and goes on using the images
    // after this function has returned.
    auto images = std::make_shared<std::array<eng::Ref<eng::Image>, kTabCount>>();
    for (size_t i = 0; i < kTabCount; ++i) {
        const Tab& tab = kTabs[i];
        // Centres the tabs around the middle of the window: with four of them the indexes 0 to 3
        // less 1.5 give x of -321, -107, 107 and 321.
        const float x = (static_cast<float>(i) - static_cast<float>(kTabCount - 1) / 2) * kTabSpacing;
        eng::Button* button = MakeButton(scene, tab.name, window, kTop, {x, kTabsY}, kTabSize, tab.picture);
        // The tab's icon is at its left; the label takes the rest.
        eng::GameObject* label = scene.CreateObject("Label", &button->transform());
        // The anchors set the label's extent, and the size of 0 adds nothing to it, so the label
        // follows the tab's size.
        label->AddComponent<eng::RectTransform>()->Place({kTabLabelLeft, 0}, {kTabLabelRight, 1}, {0.5f, 0.5f}, {0, 0},
                                                         {0, 0});
        Outlined(AddText(*label, tab.label, kTabFontSize, eng::Color::White()));
        (*images)[i] = button->GetComponent<eng::Image>();
        const Type type = tab.type;
        Bind(button, board, [type](LeaderboardPopup& b) {
            switch (type) {
                case Type::HighestScore:
                    b.SetHighestScoreLeaderboardType();
                    break;
                case Type::HighestTotalScore:
                    b.SetHighestTotalScoreLeaderboardType();
                    break;
                case Type::HighestGuests:
                    b.SetGuestLeaderboardType();
                    break;
                case Type::Daily:
                    b.SetDailyLeaderboardType();
                    break;
            }
        });
    }
    // The tab of the board shown is lit; the others are dimmed.
    auto light = [images](Type shown) {
        for (size_t i = 0; i < images->size(); ++i) {
            if (eng::Image* image = (*images)[i].Get()) {
                image->color = eng::Color::White().WithAlpha(i == static_cast<size_t>(shown) ? 1.0f : kTabOffAlpha);
            }
        }
    };
    // Run once by hand, because the popup's Start shows the first board without calling
    // onTypeShown; later switches reach it through that callback.
    light(board->m_leaderboardType);
    board->onTypeShown = light;
}

// A popup's window on the frame picture: its title on the ribbon and a close button.
template <typename P>
struct Window {
    // Plain pointers into the scene with no ownership, meant for the builder to use while it adds
    // the remaining widgets.
    eng::GameObject* root = nullptr;
    P* popup = nullptr;
    eng::Transform* frame = nullptr;
    eng::Text* title = nullptr;
};

template <typename P, typename CloseCall>
Window<P> MakeWindow(eng::Scene& scene, const std::string& name, eng::Vec2 size, const std::string& title,
                     CloseCall close) {
    Window<P> out;
    // Filled in by PopupRoot: the root carries the popup component, while this inner object
    // carries the frame on which the content is placed.
    eng::GameObject* window = nullptr;
    out.root = popup_ui::PopupRoot(scene, name, size, "UI/PopupFrame", window);
    // The template keyword is needed because the type of out depends on P; without it the "<"
    // could be read as a comparison.
    out.popup = out.root->template AddComponent<P>();
    popup_ui::AddOpenAndCloseStates(*out.popup, *window);
    out.frame = &window->transform();
    eng::GameObject* titleObject = Make(scene, "Title", out.frame, kTop, kTitlePosition, kTitleSize);
    out.title = Outlined(AddText(*titleObject, title, kTitleFontSize, eng::Color::White()));
    Bind(MakeButton(scene, "CloseButton", out.frame, kTopRight, kClosePosition, kCloseSize, "UI/ButtonClose"),
         out.popup, close);
    return out;
}

}  // namespace

eng::GameObject* BuildLeaderboardManagerPopup(eng::Scene& scene, const LeaderboardConfig& config,
                                              int initialRankAmount) {
    // The title starts empty because it depends on the board: LeaderboardPopup writes it in Start
    // and again at each tab switch.
    const auto window = MakeWindow<LeaderboardManagerPopup>(scene, "LeaderboardManagerPopup", kWindowSize, "",
                                                            [](LeaderboardManagerPopup& m) { m.CloseLeaderboards(); });
    eng::GameObject* root = window.root;
    eng::Transform* frame = window.frame;
    eng::Text* titleText = window.title;

    // Placed inside the manager's window because OpenNameEntry looks upwards from the board for
    // the manager, whose scene it needs to open the entry.
    eng::GameObject* boardObject = scene.CreateObject("Leaderboards", frame);
    boardObject->AddComponent<eng::RectTransform>()->StretchToParent();
    auto* board = boardObject->AddComponent<LeaderboardPopup>();
    board->m_titleText = titleText;
    // All four clients live on the board's own object and are told apart only by these fields, so
    // a mix-up here would post one board's figure to another.
    board->m_highestScoreLeaderboard = AddClient(*boardObject, config, Type::HighestScore);
    board->m_highestTotalScoreLeaderboard = AddClient(*boardObject, config, Type::HighestTotalScore);
    board->m_highestGuestsLeaderboard = AddClient(*boardObject, config, Type::HighestGuests);
    board->m_dailyLeaderboard = AddClient(*boardObject, config, Type::Daily);
    // Has to equal the number of rows built below: ResetBoards keeps this many on a tab switch and
    // destroys the rest.
    board->m_initialRankAmount = initialRankAmount;
    // The same builder makes the starting rows and those added for a longer board, so the two
    // kinds look and behave alike.
    board->m_rankTemplate = BuildRankRow;
    board->m_rankTemplateColor = kRowColor;
    board->m_rankHeight = kRowHeight;
    eng::Transform* area = &boardObject->transform();
    BuildTabs(scene, frame, board);

    // The list shows the template's rows whole; longer boards scroll.
    const float listHeight = ListHeight(initialRankAmount);
    eng::GameObject* list = Band(scene, "List", area, kListTop, listHeight);
    auto* catcher = list->AddComponent<eng::Image>();
    catcher->color = kDivider;
    auto* scroll = list->AddComponent<eng::ScrollView>();
    eng::GameObject* rows = scene.CreateObject("Rows", &list->transform());
    auto* rowsRect = rows->AddComponent<eng::RectTransform>();
    // Hangs from the top edge of the list, so when LayOutRows makes it taller it grows downwards
    // and the first row stays in place.
    rowsRect->Place({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, listHeight});
    scroll->content = rowsRect;
    // Counts from 1 because the object's name is the rank shown. An amount of 0 or less builds no
    // rows, and they are then all added when a board arrives.
    for (int i = 1; i <= initialRankAmount; ++i) {
        eng::GameObject* row = BuildRankRow(scene);
        row->name = std::to_string(i);
        row->transform().SetParent(&rows->transform(), false);
        // The same placement LayOutRows gives, needed here because that runs only after rows are
        // added or reset. Row 3 goes to -182.
        row->GetComponent<eng::RectTransform>()->SetAnchoredPosition({0, -ListHeight(i - 1)});
    }
    // Two points without size on the upper and lower edge of the list. They are children of the
    // list and not of the rows, so scrolling the rows does not move them.
    eng::GameObject* top = scene.CreateObject("AreaTop", &list->transform());
    top->AddComponent<eng::RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    eng::GameObject* bottom = scene.CreateObject("AreaBot", &list->transform());
    bottom->AddComponent<eng::RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    board->m_leaderboardContent = list;
    board->m_leaderboardParent = rows;
    board->m_areaTop = top;
    board->m_areaBot = bottom;

    eng::GameObject* loading = Band(scene, "Loading", area, kListTop, listHeight);
    AddText(*loading, LoadingUI::kTexts[0], kMessageFontSize, kBrown, kBoldFont);
    board->m_loadingText = loading->AddComponent<LoadingUI>();

    eng::GameObject* error = Band(scene, "ConnectionError", area, kListTop, listHeight);
    eng::GameObject* message =
        Make(scene, "Message", &error->transform(), kCentre, {0, kMessageSize.y / 2}, kMessageSize);
    AddText(*message, "The leaderboards cannot be reached.\nCheck your connection and try again.", kMessageFontSize,
            kBrown, kMediumFont);
    Bind(LabelButton(
             scene,
             MakeButton(scene, "RetryButton", &error->transform(), kCentre, {0, kRetryY}, kRetrySize, "UI/ButtonWide"),
             "Retry", kNameButtonFontSize),
         board, [](LeaderboardPopup& b) { b.OnRetryButton(); });
    // Starts hidden; the popup shows it when a network check fails, and the retry button hides it
    // again.
    error->SetActive(false);
    board->m_connectionErrorUI = error;

    // The player's own line, below the list: always in view, wherever the list is scrolled.
    const float infoTop = kListTop - listHeight - kPlayerInfoGap;
    eng::GameObject* info = Band(scene, "PlayerInfo", area, infoTop, kPlayerInfoHeight);
    auto* infoBackground = info->AddComponent<eng::Image>();
    infoBackground->color = kPlayerLineColor;
    infoBackground->raycastTarget = false;
    eng::GameObject* infoRank = scene.CreateObject("Rank", &info->transform());
    // Wider than the rank column in the rows, at 120 + 3 * 24 = 192 units, because it has to hold
    // texts as long as "#1000+".
    infoRank->AddComponent<eng::RectTransform>()->Place({0, 0}, {0, 1}, {0, 0.5f}, {kTextMargin, 0},
                                                        {kRankWidth + kTextMargin * 3, 0});
    board->m_rankNum =
        Outlined(AddText(*infoRank, "", kRowFontSize, eng::Color::White(), kBoldFont, eng::HAlign::Left));
    eng::GameObject* infoName = scene.CreateObject("Name", &info->transform());
    // Left margin plus the wider rank column: 24 + 192 = 216. With 244 taken on the right, the
    // name gets 380 of the 840 units.
    const float infoNameLeft = kTextMargin * 4 + kRankWidth;
    const float infoNameRight = kScoreWidth + kTextMargin;
    infoName->AddComponent<eng::RectTransform>()->Place({0, 0}, {1, 1}, {0, 0.5f}, {infoNameLeft, 0},
                                                        {-(infoNameLeft + infoNameRight), 0});
    eng::Text* playerName = NameText(*infoName, kRowFontSize);
    board->m_playerNameText = playerName;
    eng::GameObject* infoScore = scene.CreateObject("Score", &info->transform());
    infoScore->AddComponent<eng::RectTransform>()->Place({1, 0}, {1, 1}, {1, 0.5f}, {-kTextMargin, 0},
                                                         {kScoreWidth, 0});
    board->m_scoreText = AddText(*infoScore, "", kRowFontSize, kBrown, kBoldFont, eng::HAlign::Right);
    board->m_playerInfo = info;

    // The position is the button's centre, hence the half height. With ten rows it is -1312 - 116
    // - 28 - 65 = -1521, so the button ends at -1586 inside a window 1660 high. More starting rows
    // than that soon run out of room.
    const float nameButtonY = infoTop - kPlayerInfoHeight - kNameButtonGap - kNameButtonSize.y / 2;
    Bind(LabelButton(scene,
                     MakeButton(scene, "NameButton", area, kTop, {0, nameButtonY}, kNameButtonSize, "UI/ButtonWide"),
                     "Change name", kNameButtonFontSize),
         board, [](LeaderboardPopup& b) { b.OpenNameEntry(); });

    eng::Ref<LeaderboardPopup> ref(board);
    Mark(*boardObject, "title", TextOf(titleText));
    Mark(*boardObject, "rank", TextOf(board->m_rankNum.Get()));
    Mark(*boardObject, "score", TextOf(board->m_scoreText.Get()));
    Mark(*boardObject, "rows", [ref] { return ref ? ref->ShownRows() : std::string(); });
    eng::Ref<eng::GameObject> errorRef(error);
    // Asks for the state in the hierarchy, so the panel also counts as hidden while a parent of it
    // is inactive.
    Mark(*boardObject, "error",
         [errorRef] { return std::string(errorRef && errorRef->ActiveInHierarchy() ? "shown" : "hidden"); });
    eng::Ref<LoadingUI> loadingRef(board->m_loadingText);
    // Gives the text only while it is on view, so an empty value means that nothing is loading on
    // screen.
    Mark(*boardObject, "loading", [loadingRef] {
        return loadingRef && loadingRef->gameObject().ActiveInHierarchy() ? loadingRef->ShownText() : std::string();
    });
    return root;
}

eng::GameObject* BuildEnterNamePopup(eng::Scene& scene) {
    const auto window = MakeWindow<EnterNamePopup>(scene, "EnterNamePopup", kNameWindowSize, "Your name",
                                                   [](EnterNamePopup& p) { p.Close(); });
    eng::GameObject* root = window.root;
    EnterNamePopup* popup = window.popup;
    eng::Transform* frame = window.frame;
    eng::GameObject* hint = Make(scene, "Hint", frame, kCentre, kHintPosition, kHintSize);
    AddText(*hint, "The name the leaderboards show", kHintFontSize, kBrown, kMediumFont);

    eng::GameObject* fieldObject = Make(scene, "NameField", frame, kCentre, {0, kFieldY}, kFieldSize);
    AddImage(*fieldObject, "UI/Panel");
    eng::GameObject* shown = Fill(scene, "Text", &fieldObject->transform());
    // Both texts are inset by the same margin, so the prompt and the typed name start at the same
    // place in the field.
    shown->GetComponent<eng::RectTransform>()->StretchToParent(kTextMargin);
    AddText(*shown, "", kFieldFontSize, kBrown, kBoldFont, eng::HAlign::Left);
    eng::GameObject* placeholder = Fill(scene, "Placeholder", &fieldObject->transform());
    placeholder->GetComponent<eng::RectTransform>()->StretchToParent(kTextMargin);
    AddText(*placeholder, "", kFieldFontSize, kBrown.WithAlpha(kPlaceholderAlpha), kMediumFont, eng::HAlign::Left);
    auto* field = fieldObject->AddComponent<eng::InputField>();
    field->characterLimit = kNameCharacterLimit;
    // The prompt's wording goes to the field and not to the placeholder text object, which was
    // created empty above.
    field->placeholder = "Type your name";
    auto* shake = fieldObject->AddComponent<eng::Animator>();
    // Registered under the popup's own trigger name so that the two cannot drift apart. It punches
    // the field sideways by 40 units for 0.4 s and moves nothing vertically.
    shake->AddState(EnterNamePopup::kErrorTrigger, [](eng::GameObject& object) {
        return eng::tween::PunchPosition(object.transform(), {kErrorPunch, 0, 0}, kErrorSeconds, kErrorVibrato);
    });
    popup->m_inputField = field;
    eng::Ref<EnterNamePopup> self(popup);
    // Submitting from the field and pressing the save button end in the same Submit call. The text
    // passed along is ignored, since Submit takes no argument.
    field->onSubmit.AddListener([self](const std::string&) {
        if (self) {
            self->Submit();
        }
    });

    Bind(LabelButton(scene,
                     MakeButton(scene, "SubmitButton", frame, kCentre, {0, kSubmitY}, kSubmitSize, "UI/ButtonWide"),
                     "Save", kNameButtonFontSize),
         popup, [](EnterNamePopup& p) { p.Submit(); });
    return root;
}

void RegisterLeaderboardPopups(eng::Engine& engine) {
    // The callback below runs long after this function has returned, so the engine has to outlive
    // the template registered with it.
    eng::Engine* owner = &engine;
    engine.resources().RegisterTemplate(LeaderboardManagerPopup::kResourcePath, [owner](eng::Scene& scene) {
        // Read inside the callback, so each time the template is built it uses the tuning and
        // settings of that moment and not those at registration.
        const eng::ScreenTuning tuning = owner->screens().ReadTuning(LeaderboardConfig::kTuningName);
        const LeaderboardConfig config = LeaderboardConfig::Read(tuning, owner->settings());
        const int rows = tuning.Int("initialRankAmount", LeaderboardPopup::kDefaultInitialRankAmount);
        return BuildLeaderboardManagerPopup(scene, config, rows);
    });
    // Registered alongside the boards because LeaderboardPopup opens the name entry by this path.
    engine.resources().RegisterTemplate(EnterNamePopup::kResourcePath, &BuildEnterNamePopup);
}

}  // namespace tob
