/*
 * Builds the chef screen in code: camera, canvas and background first, then one HeroSelectManager
 * on an object of its own, then the widgets. The builder gives the manager references to the
 * widgets it has to change, and each button calls back into the manager through a checked
 * reference. Texts about the chef start empty, since no chef is known here. Last, four of those
 * texts are exposed by key for snapshots.
 */
#include "screens/HeroSelectScreen.h"

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screens.h"
#include "platform/SnapshotText.h"
#include "platform/Text.h"
#include "screens/HeroSelectManager.h"
#include "screens/MetaWidgets.h"

namespace tob {

namespace {

using namespace meta_ui;

// Positions are offsets from the anchor a widget is made with, y upwards: -100 lies below the top
// edge for the menu button, 150 above the bottom edge for the leaderboard button.
constexpr eng::Vec2 kMenuPosition{150, -100};
constexpr eng::Vec2 kMenuSize{240, 120};
constexpr eng::Vec2 kCoinPosition{-190, -100};
constexpr eng::Vec2 kLeaderboardPosition{0, 150};
constexpr eng::Vec2 kLeaderboardSize{170, 170};
constexpr eng::Vec2 kTitlePosition{0, -250};
constexpr float kTitleWidth = 460;
constexpr eng::Vec2 kInfoSize{1000, 1500};
// Widgets inside the chef group are placed from the group's centre, so moving it moves them all:
// the portrait's 390 ends up 390 - 30 = 360 above the canvas centre.
constexpr eng::Vec2 kInfoPosition{0, -30};
constexpr eng::Vec2 kPanelPosition{0, -170};
constexpr eng::Vec2 kPanelSize{940, 1000};
constexpr eng::Vec2 kPortraitPosition{0, 390};
constexpr eng::Vec2 kPortraitSize{480, 480};
constexpr eng::Vec2 kGlowSize{720, 720};
constexpr eng::Vec2 kNamePosition{0, 90};
constexpr eng::Vec2 kNameSize{800, 110};
constexpr float kNameFontSize = 84;
// Level, heart and health share this height. Measured about their centres, the heart ends at 110 +
// 35 = 145, just where the health box begins (200 - 55).
constexpr float kInfoRowY = -10;
constexpr eng::Vec2 kLevelPosition{-150, kInfoRowY};
constexpr eng::Vec2 kLevelSize{300, 70};
constexpr eng::Vec2 kHeartPosition{110, kInfoRowY};
constexpr eng::Vec2 kHeartSize{70, 70};
constexpr eng::Vec2 kHealthPosition{200, kInfoRowY};
constexpr eng::Vec2 kHealthSize{110, 70};
constexpr float kInfoFontSize = 52;
constexpr eng::Vec2 kDescriptionPosition{0, -220};
constexpr eng::Vec2 kDescriptionSize{820, 330};
constexpr float kDescriptionFontSize = 44;
constexpr float kButtonsY = -560;
constexpr eng::Vec2 kUpgradePosition{-210, kButtonsY};
constexpr eng::Vec2 kSelectPosition{210, kButtonsY};
constexpr eng::Vec2 kActionSize{380, 169};
constexpr float kCaptionFontSize = 44;
constexpr float kSelectFontSize = 58;
constexpr eng::Vec2 kArrowSize{150, 150};
constexpr float kArrowInset = 95;
constexpr float kArrowY = 390;
constexpr eng::Color kGlowColor{1.0f, 0.82f, 0.35f, 0.8f};

// The listener keeps its own copy of the reference and tests it at each press, so a button that
// outlives the manager does nothing. Call is a template parameter, so a plain lambda can be
// passed.
template <typename Call>
void Bind(eng::Button* button, eng::Ref<HeroSelectManager> manager, Call call) {
    button->onClick.AddListener([manager, call] {
        if (manager) {
            call(*manager);
        }
    });
}

// The text is read when the snapshot asks, not now, so it follows what the manager writes later; a
// text that is gone reads as empty.
void Mark(eng::GameObject& object, const std::string& key, eng::Ref<eng::Text> text) {
    auto* marked = object.AddComponent<eng::SnapshotText>();
    marked->key = key;
    marked->read = [text] { return text ? text->text : std::string(); };
}

}  // namespace

void BuildHeroSelectScreen(eng::Scene& scene, const eng::ScreenTuning& tuning) {
    MakeCamera(scene, kCream);
    eng::GameObject* canvasObject = MakeCanvas(scene);
    eng::Transform* canvas = &canvasObject->transform();
    Background(scene, canvas, "Backgrounds/Hub", kCream);

    eng::GameObject* managerObject = scene.CreateObject("HeroSelectManager");
    auto* manager = managerObject->AddComponent<HeroSelectManager>();
    manager->canvas = canvasObject;
    // The chef shown first comes from the screen's tuning, 0 when no value is set.
    manager->_currentPrecedence = tuning.Int("startPrecedence", 0);
    eng::Ref<HeroSelectManager> ref(manager);

    TitlePlate(scene, canvas, "Chefs", kTitlePosition, kTitleWidth);
    Bind(
        LabelButton(scene, MakeButton(scene, "MenuButton", canvas, kTopLeft, kMenuPosition, kMenuSize, "UI/ButtonWide"),
                    "Menu", 50),
        ref, [](HeroSelectManager& m) { m.GoToMenu(); });
    manager->m_coinText = MakeCoinDisplay(scene, canvas, kTopRight, kCoinPosition);
    Bind(MakeButton(scene, "LeaderboardButton", canvas, kBottom, kLeaderboardPosition, kLeaderboardSize,
                    "UI/ButtonLeaderboard"),
         ref, [](HeroSelectManager& m) { m.OpenLeaderBoard(); });

    // Everything about the shown chef fades out and in together when it changes.
    eng::GameObject* info = Make(scene, "ChefInfo", canvas, kCentre, kInfoPosition, kInfoSize);
    // Only children of this group fade. The arrows, the menu and leaderboard buttons and the coins
    // hang from the canvas and stay visible during a change.
    manager->m_canvasGroup = info->AddComponent<eng::CanvasGroup>();
    eng::Transform* t = &info->transform();
    eng::GameObject* panel = Make(scene, "Panel", t, kCentre, kPanelPosition, kPanelSize);
    AddImage(*panel, "UI/Panel", kCream);
    eng::GameObject* glow = Make(scene, "Glow", t, kCentre, kPortraitPosition, kGlowSize);
    // The glow is larger than the portrait (720 against 480) and purely decorative, so it must not
    // catch presses meant for what it overlaps.
    AddImage(*glow, "UI/Glow", kGlowColor)->raycastTarget = false;
    // Left empty here: the manager gets the container and, with it, the size for the portrait.
    manager->m_portraitContainer = Make(scene, "Portrait", t, kCentre, kPortraitPosition, kPortraitSize);
    manager->m_portraitSize = kPortraitSize;
    eng::GameObject* name = Make(scene, "Name", t, kCentre, kNamePosition, kNameSize);
    manager->_heroName = AddText(*name, "", kNameFontSize, kBrown);
    eng::GameObject* level = Make(scene, "Level", t, kCentre, kLevelPosition, kLevelSize);
    // Right-aligned here and left-aligned for the health, so both texts keep close to the heart
    // whatever their length.
    manager->m_levelText = AddText(*level, "", kInfoFontSize, kRed, kBoldFont, eng::HAlign::Right);
    eng::GameObject* heart = Make(scene, "Heart", t, kCentre, kHeartPosition, kHeartSize);
    AddImage(*heart, "Items/Heart")->raycastTarget = false;
    eng::GameObject* health = Make(scene, "Health", t, kCentre, kHealthPosition, kHealthSize);
    manager->_heroHealth = AddText(*health, "", kInfoFontSize, kRed, kBoldFont, eng::HAlign::Left);
    eng::GameObject* description = Make(scene, "Description", t, kCentre, kDescriptionPosition, kDescriptionSize);
    eng::Text* descriptionText = AddText(*description, "", kDescriptionFontSize, kBrown, kMediumFont);
    // A short description starts at the top of its box instead of floating in the middle.
    descriptionText->verticalAlignment = eng::VAlign::Top;
    manager->_heroDescription = descriptionText;

    eng::Button* upgrade =
        MakeIconPill(scene, "UpgradeButton", t, kCentre, kUpgradePosition, kActionSize, "UI/ButtonUpgrade");
    // Caption and price are separate texts, so the manager can change the wording and the cost
    // independently.
    PriceLabel price = AddPriceLabel(scene, upgrade->gameObject(), "Upgrade", kCaptionFontSize);
    manager->m_upgradeLabel = price.caption;
    manager->_upgradeCostText = price.price;
    Bind(upgrade, ref, [](HeroSelectManager& m) { m.UpgradeHero(); });
    Bind(MakeIconPill(scene, "SelectButton", t, kCentre, kSelectPosition, kActionSize, "UI/ButtonSelect", "Cook!",
                      kSelectFontSize),
         ref, [](HeroSelectManager& m) { m.Select(); });

    // Anchored to the middle of the side edges with mirrored insets, so the arrows follow the
    // canvas width: at 1080 wide they sit at x 95 and 985.
    eng::Button* previous =
        MakeButton(scene, "PreviousButton", canvas, {0, 0.5f}, {kArrowInset, kArrowY}, kArrowSize, "UI/ButtonLeft");
    Bind(previous, ref, [](HeroSelectManager& m) { m.Previous(); });
    eng::Button* next =
        MakeButton(scene, "NextButton", canvas, {1, 0.5f}, {-kArrowInset, kArrowY}, kArrowSize, "UI/ButtonRight");
    Bind(next, ref, [](HeroSelectManager& m) { m.Next(); });
    // The manager needs the buttons themselves, besides their listeners, to turn stepping off
    // while the chef changes.
    manager->_leftButton = previous;
    manager->_rightButton = next;

    // These come after the widgets because Mark copies the reference as it is now; called earlier
    // it would keep an empty one. All four markers share the manager's object and differ by key.
    Mark(*managerObject, "heroName", manager->_heroName);
    Mark(*managerObject, "heroHealth", manager->_heroHealth);
    Mark(*managerObject, "heroDescription", manager->_heroDescription);
    Mark(*managerObject, "upgradeCost", manager->_upgradeCostText);
}

}  // namespace tob
