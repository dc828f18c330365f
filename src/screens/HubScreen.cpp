/*
 * Assembles the chef carousel screen and the card template it is filled from. BuildHubScreen
 * creates the canvas, the carousel with its slots, the buttons, the coin display and the popup
 * stack, then hands the carousel references to the parts it works with. BuildSelectCard does the
 * same for one card, storing its texts, looks and buttons in SelectCard and CharacterStatDisplay.
 * Nothing here runs per frame: later behaviour goes through button listeners and snapshot readers,
 * which hold checked references because they can be called after their target is gone.
 */
#include "screens/HubScreen.h"

#include <nlohmann/json.hpp>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/ObjectPool.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screens.h"
#include "platform/SnapshotText.h"
#include "platform/Text.h"
#include "screens/CharacterStatDisplay.h"
#include "screens/LeaderboardManagerPopup.h"
#include "screens/MetaWidgets.h"
#include "screens/SelectCard.h"
#include "screens/SelectCardManager.h"
#include "ui/BaseEngine.h"
#include "ui/FloatingText.h"

namespace tob {

namespace {

using namespace meta_ui;

// The card.
constexpr eng::Vec2 kCardSize{640, 1270};
// Offsets go upwards from the anchor, so parts anchored to the card's top have negative y values
// and the buttons anchored to its bottom have a positive one.
constexpr eng::Vec2 kNamePosition{0, -85};
constexpr eng::Vec2 kNameSize{560, 100};
constexpr float kNameFontSize = 70;
constexpr eng::Vec2 kPortraitPosition{0, -360};
constexpr eng::Vec2 kPortraitSize{420, 420};
constexpr eng::Vec2 kPortraitGlowSize{560, 560};
// The level caption, level number, heart and health share this height, so changing it moves the
// whole row together.
constexpr float kInfoRowY = -615;
constexpr eng::Vec2 kLevelCaptionPosition{-180, kInfoRowY};
constexpr eng::Vec2 kLevelNumberPosition{-15, kInfoRowY};
constexpr eng::Vec2 kHeartPosition{110, kInfoRowY};
constexpr eng::Vec2 kHealthPosition{225, kInfoRowY};
constexpr eng::Vec2 kInfoTextSize{140, 70};
constexpr eng::Vec2 kHeartSize{70, 70};
constexpr float kInfoFontSize = 48;
// Row n sits at kStatTopY - n * kStatRowHeight, which puts the three stats at -705, -767 and -829,
// above the ability text at -995.
constexpr float kStatTopY = -705;
constexpr float kStatRowHeight = 62;
constexpr eng::Vec2 kStatLabelPosition{-175, 0};
constexpr eng::Vec2 kStatLabelSize{190, 56};
constexpr eng::Vec2 kStatBarPosition{50, 0};
constexpr eng::Vec2 kStatBarSize{240, 28};
constexpr eng::Vec2 kStatAmountPosition{225, 0};
constexpr eng::Vec2 kStatAmountSize{80, 56};
constexpr float kStatFontSize = 36;
constexpr eng::Vec2 kAbilityPosition{0, -995};
constexpr eng::Vec2 kAbilitySize{560, 190};
constexpr float kAbilityFontSize = 36;
constexpr float kMaxFontSize = 56;
constexpr eng::Color kMaxFace{0.961f, 0.722f, 0.239f, 1};  // gold, ink on it reads at 7:1
constexpr float kButtonY = 110;
// The two button centres are 300 apart and each button is 284 wide, which leaves a gap of 16
// between them. Widening the buttons means moving both positions.
constexpr eng::Vec2 kUpgradePosition{-150, kButtonY};
constexpr eng::Vec2 kSelectPosition{150, kButtonY};
constexpr eng::Vec2 kCardButtonSize{284, 126};
constexpr eng::Vec2 kUnlockPosition{0, kButtonY};
constexpr eng::Vec2 kUnlockSize{380, 169};
constexpr float kCaptionFontSize = 37;
constexpr float kUnlockFontSize = 44;
constexpr float kSelectFontSize = 46;
constexpr eng::Vec2 kLockedLabelPosition{0, -180};
constexpr eng::Vec2 kLockedLabelSize{400, 70};
constexpr eng::Color kCharismaColor{0.85f, 0.33f, 0.45f, 1};
constexpr eng::Color kFortuneColor{0.91f, 0.64f, 0.24f, 1};
constexpr eng::Color kLuckColor{0.35f, 0.60f, 0.30f, 1};
constexpr eng::Color kBarBack{0.29f, 0.17f, 0.11f, 0.25f};
constexpr eng::Color kPortraitGlow{1.0f, 0.86f, 0.55f, 0.8f};

// The screen.
constexpr eng::Vec2 kCarouselPosition{0, -130};
// With cards 640 wide, this spacing leaves 60 between neighbours at full size.
constexpr float kDefaultSlotSpacing = 700;
constexpr int kDefaultSlotCount = 5;
constexpr int kDefaultSelectedSlot = 2;
constexpr eng::Vec2 kBackPosition{150, -100};
constexpr eng::Vec2 kBackSize{240, 120};
constexpr eng::Vec2 kCoinPosition{-190, -100};
constexpr eng::Vec2 kTitlePosition{0, -255};
constexpr float kTitleWidth = 700;
constexpr eng::Vec2 kArrowSize{150, 150};
constexpr float kArrowInset = 95;
constexpr eng::Vec2 kHintPosition{0, 70};
constexpr eng::Vec2 kLeaderboardPosition{-120, 170};
constexpr eng::Vec2 kLeaderboardSize{150, 150};
constexpr eng::Vec2 kHintSize{960, 70};
constexpr float kHintFontSize = 40;
constexpr float kCoinPopupFontSize = 56;
constexpr int kCoinPopupPrewarm = 4;
constexpr float kCoinPopupOutline = 3;

// The two parts of a stat row that change later; StatRow returns them in this field order.
struct Stat {
    eng::Ref<eng::Text> amount;
    eng::Ref<eng::Image> fill;
};

// Lays out one line of label, bar and amount in the card's full width. The row number sets only
// the height, so a new stat needs the next free number and enough room above the ability text.
Stat StatRow(eng::Scene& scene, eng::Transform* card, int row, const std::string& name, eng::Color color) {
    const float y = kStatTopY - kStatRowHeight * static_cast<float>(row);
    eng::GameObject* line = Make(scene, name, card, kTop, {0, y}, {kCardSize.x, kStatRowHeight});
    eng::GameObject* label = Make(scene, "Label", &line->transform(), kCentre, kStatLabelPosition, kStatLabelSize);
    AddText(*label, name, kStatFontSize, kBrown, kMediumFont, eng::HAlign::Left);
    eng::GameObject* bar = Make(scene, "Bar", &line->transform(), kCentre, kStatBarPosition, kStatBarSize);
    AddImage(*bar, "", kBarBack)->raycastTarget = false;
    eng::GameObject* fillObject = Fill(scene, "Fill", &bar->transform());
    eng::Image* fill = AddImage(*fillObject, "", color);
    fill->raycastTarget = false;
    // The fill image covers the whole bar and is revealed from the left by its fill amount, so
    // showing a value needs no resizing.
    fill->fillMethod = eng::FillMethod::Horizontal;
    fill->fillOrigin = eng::FillOrigin::Left;
    eng::GameObject* amount = Make(scene, "Amount", &line->transform(), kCentre, kStatAmountPosition, kStatAmountSize);
    return {AddText(*amount, "0", kStatFontSize, kBrown, kBoldFont, eng::HAlign::Right), fill};
}

// Factory for the pool of spent-coin texts. The object has no parent and its text is empty, so
// whoever takes one from the pool has to write the amount.
eng::GameObject* MakeCoinPopup(eng::Scene& scene) {
    eng::GameObject* object = Make(scene, "CoinSpent", nullptr, kCentre, {0, 0}, {260, 80});
    eng::Text* text = AddText(*object, "", kCoinPopupFontSize, kRed);
    text->outlineColor = eng::Color::White();
    text->outlineWidth = kCoinPopupOutline;
    object->AddComponent<FloatingText>();
    return object;
}

// Reads the slot places from the tuning, or spreads five evenly around the centre when the key is
// absent or is not an array. An array that is present always wins, even an empty one, which yields
// no slots. The order of the points is the order of the slot indices.
std::vector<eng::Vec3> SlotPositions(const eng::ScreenTuning& tuning) {
    std::vector<eng::Vec3> points;
    const nlohmann::json& raw = tuning.Raw();
    auto found = raw.find("slotPositions");
    if (found != raw.end() && found->is_array()) {
        for (const nlohmann::json& point : *found) {
            // Numbers after the first two are ignored. A rejected entry takes no index, so the
            // ones after it move down: with a bad second entry out of three, the third point
            // becomes slot 1.
            if (point.is_array() && point.size() >= 2 && point[0].is_number() && point[1].is_number()) {
                points.push_back({point[0].get<float>(), point[1].get<float>(), 0});
            } else {
                eng::Log::Error(tuning.File() + ": key \"slotPositions\" holds " + point.dump() +
                                ", not a pair of numbers; that slot is left out");
            }
        }
        return points;
    }
    for (int i = 0; i < kDefaultSlotCount; ++i) {
        // Centred on the selected slot: the indices 0 to 4 give x = -1400, -700, 0, 700 and 1400.
        points.push_back({kDefaultSlotSpacing * static_cast<float>(i - kDefaultSelectedSlot), 0, 0});
    }
    return points;
}

// Connects a button to a carousel action. The reference is checked at each press, so a press after
// the carousel is gone does nothing.
template <typename Call>
void Bind(eng::Button* button, eng::Ref<SelectCardManager> carousel, Call call) {
    button->onClick.AddListener([carousel, call] {
        if (carousel) {
            call(*carousel);
        }
    });
}

// Adds one more named reader to the object. Several can sit on the same object, told apart by
// their keys, and read runs later than this call, so it must capture what it needs by value or by
// checked reference.
void Mark(eng::GameObject& object, const std::string& key, std::function<std::string()> read) {
    auto* marked = object.AddComponent<eng::SnapshotText>();
    marked->key = key;
    marked->read = std::move(read);
}

}  // namespace

// Builds the card without a chef: the name and ability texts start empty, the level at 1 and the
// health at 0. The root has no parent, since the carousel calls this as a factory through
// m_cardTemplate and positions the result itself.
eng::GameObject* BuildSelectCard(eng::Scene& scene, float maxStatAmount) {
    eng::GameObject* root = Make(scene, "SelectCard", nullptr, kCentre, {0, 0}, kCardSize);
    root->AddComponent<eng::CanvasGroup>();
    auto* card = root->AddComponent<SelectCard>();
    eng::Transform* t = &root->transform();

    eng::GameObject* frame = Fill(scene, "Frame", t);
    // The frame takes touches while the glow, heart and stat bars do not, so a touch on one of
    // those decorations reaches the frame behind it.
    AddImage(*frame, "UI/Panel", kCream)->raycastTarget = true;

    eng::GameObject* name = Make(scene, "Name", t, kTop, kNamePosition, kNameSize);
    card->m_nameText = AddText(*name, "", kNameFontSize, kBrown);

    eng::GameObject* glow = Make(scene, "PortraitGlow", t, kTop, kPortraitPosition, kPortraitGlowSize);
    AddImage(*glow, "UI/Glow", kPortraitGlow)->raycastTarget = false;
    // Left empty here; the glow shares its position, so the two have to be moved together.
    card->m_PortraitContainer = Make(scene, "PortraitContainer", t, kTop, kPortraitPosition, kPortraitSize);

    eng::GameObject* levelCaption = Make(scene, "LevelCaption", t, kTop, kLevelCaptionPosition, kInfoTextSize);
    AddText(*levelCaption, "Level", kInfoFontSize, kBrown, kMediumFont, eng::HAlign::Right);
    eng::GameObject* level = Make(scene, "Level", t, kTop, kLevelNumberPosition, kInfoTextSize);
    card->m_levelText = AddText(*level, "1", kInfoFontSize, kRed, kBoldFont, eng::HAlign::Left);
    eng::GameObject* heart = Make(scene, "Heart", t, kTop, kHeartPosition, kHeartSize);
    AddImage(*heart, "Items/Heart")->raycastTarget = false;
    eng::GameObject* health = Make(scene, "Health", t, kTop, kHealthPosition, kInfoTextSize);
    card->m_hpText = AddText(*health, "0", kInfoFontSize, kRed, kBoldFont, eng::HAlign::Left);

    auto* stats = root->AddComponent<CharacterStatDisplay>();
    // Given by the caller, so every card made by one carousel measures its stats against the same
    // maximum.
    stats->m_maxStatAmountValue = maxStatAmount;
    Stat charisma = StatRow(scene, t, 0, "Charisma", kCharismaColor);
    Stat fortune = StatRow(scene, t, 1, "Fortune", kFortuneColor);
    Stat luck = StatRow(scene, t, 2, "Luck", kLuckColor);
    stats->m_charismaAmount = charisma.amount;
    stats->m_charismaFill = charisma.fill;
    stats->m_fortuneAmount = fortune.amount;
    stats->m_fortuneFill = fortune.fill;
    stats->m_luckAmount = luck.amount;
    stats->m_luckFill = luck.fill;
    card->m_statDisplay = stats;
    eng::GameObject* ability = Make(scene, "Ability", t, kTop, kAbilityPosition, kAbilitySize);
    card->m_abilityText = AddText(*ability, "", kAbilityFontSize, kBrown, kMediumFont);
    card->m_abilityText->verticalAlignment = eng::VAlign::Top;

    // The three button listeners below hold this reference instead of the plain pointer and check
    // it before calling the card.
    eng::Ref<SelectCard> self(card);
    eng::GameObject* owned = Fill(scene, "OwnedLook", t);
    // Everything for an owned chef hangs under this one object and everything for a locked one
    // under LockedLook, so a whole look can be switched by activating or deactivating its
    // container.
    card->m_unlockedObjectContainer = owned;
    eng::Button* upgrade = MakeIconPill(scene, "UpgradeButton", &owned->transform(), kBottom, kUpgradePosition,
                                        kCardButtonSize, "UI/ButtonUpgrade");
    card->m_upgradeObject = &upgrade->gameObject();
    card->m_upgradeCost = AddPriceLabel(scene, upgrade->gameObject(), "Upgrade", kCaptionFontSize).price;
    // Takes exactly the place and size of the upgrade button, so only one of the two should be
    // active at a time. It starts inactive, is a plain image without a button, and does not take
    // touches.
    eng::GameObject* max = Make(scene, "MaxLevel", &owned->transform(), kBottom, kUpgradePosition, kCardButtonSize);
    AddImage(*max, "UI/Button", kMaxFace)->raycastTarget = false;
    AddText(*Fill(scene, "Label", &max->transform()), "MAX", kMaxFontSize, kBrown);
    max->SetActive(false);
    card->m_maxObject = max;
    upgrade->onClick.AddListener([self] {
        if (self) {
            self->UpgradeCharacter();
        }
    });
    eng::Button* select = MakeIconPill(scene, "SelectButton", &owned->transform(), kBottom, kSelectPosition,
                                       kCardButtonSize, "UI/ButtonSelect", "Cook!", kSelectFontSize);
    select->onClick.AddListener([self] {
        if (self) {
            self->SelectButtonClicked();
        }
    });

    eng::GameObject* locked = Fill(scene, "LockedLook", t);
    card->m_lockedObjectContainer = locked;
    // The silhouette has the portraits' shape and covers the chef's picture.
    eng::GameObject* lock = Make(scene, "Lock", &locked->transform(), kTop, kPortraitPosition, kPortraitSize);
    eng::Image* lockImage = AddImage(*lock, "Chefs/Locked");
    lockImage->raycastTarget = false;
    lockImage->preserveAspect = true;
    // The offset is added to the portrait's position, giving (0, -540), so the label follows if
    // the portrait is moved.
    eng::GameObject* lockedLabel = Make(scene, "LockedLabel", &locked->transform(), kTop,
                                        kPortraitPosition + kLockedLabelPosition, kLockedLabelSize);
    Outlined(AddText(*lockedLabel, "Locked", kInfoFontSize, eng::Color::White()));
    eng::Button* unlock = MakeIconPill(scene, "UnlockButton", &locked->transform(), kBottom, kUnlockPosition,
                                       kUnlockSize, "UI/ButtonUnlock");
    card->m_unlockAmountText = AddPriceLabel(scene, unlock->gameObject(), "Unlock", kUnlockFontSize).price;
    unlock->onClick.AddListener([self] {
        if (self) {
            self->UnlockCharacter();
        }
    });

    // Fills the whole card and is left active here; the card receives the reference to control it.
    eng::GameObject* back = Fill(scene, "Back", t);
    AddImage(*back, "Cards/CardBack");
    card->m_testBack = back;
    return root;
}

// Order matters in a few places: the carousel must exist before the slots, buttons and readers
// that refer to it, and the coin display before the pool that uses its text as container.
void BuildHubScreen(eng::Scene& scene, const eng::ScreenTuning& tuning) {
    MakeCamera(scene, kCream);
    eng::GameObject* canvasObject = MakeCanvas(scene);
    eng::Transform* canvas = &canvasObject->transform();
    Background(scene, canvas, "Backgrounds/Hub", kCream);

    TitlePlate(scene, canvas, "Choose your chef", kTitlePosition, kTitleWidth);

    eng::GameObject* carouselObject = Make(scene, "Carousel", canvas, kCentre, kCarouselPosition, kCardSize);
    auto* carousel = carouselObject->AddComponent<SelectCardManager>();
    eng::Ref<SelectCardManager> ref(carousel);
    const float maxStat = tuning.Float("maxStatAmount", CharacterStatDisplay::kDefaultMaxStatAmount);
    // The maximum is copied into the factory because the tuning is only borrowed for this call,
    // while the carousel may make cards later.
    carousel->m_cardTemplate = [maxStat](eng::Scene& s) { return BuildSelectCard(s, maxStat); };
    // Slots are bare objects that mark places relative to the carousel. They are appended in list
    // order, which is what the selected index below counts by.
    for (const eng::Vec3& point : SlotPositions(tuning)) {
        eng::GameObject* slot = scene.CreateObject("Slot", &carouselObject->transform());
        slot->transform().localPosition = point;
        carousel->m_positionPoints.emplace_back(slot);
    }
    // The default 2 is the middle of the five default slots. Tuning that supplies its own
    // slotPositions needs a selectedSlot that fits that list, counted from 0 and without rejected
    // entries.
    carousel->m_selectPositionIndex = tuning.Int("selectedSlot", kDefaultSelectedSlot);
    carousel->m_moveSeconds = tuning.Float("moveSeconds", SelectCardManager::kMoveSeconds);
    carousel->m_swipeDistance = tuning.Float("swipeDistance", SelectCardManager::kDefaultSwipeDistance);
    carousel->m_sideCardAlpha = tuning.Float("sideCardAlpha", SelectCardManager::kDefaultSideCardAlpha);
    carousel->m_portraitSize = kPortraitSize;
    // Inactive, so whatever is parented under it stays hidden. It has the same size as a card's
    // portrait container, which lets a portrait move between them without a change of layout.
    eng::GameObject* holder = scene.CreateObject("PortraitHolder", &carouselObject->transform());
    holder->AddComponent<eng::RectTransform>()->Place(kCentre, kCentre, kCentre, {0, 0}, kPortraitSize);
    holder->SetActive(false);
    carousel->m_portraitHolderObject = holder;

    eng::Button* back =
        LabelButton(scene, MakeButton(scene, "BackButton", canvas, kTopLeft, kBackPosition, kBackSize, "UI/ButtonWide"),
                    "Menu", 50);
    Bind(back, ref, [](SelectCardManager& c) { c.GoToMenu(); });
    eng::GameObject* coinText = MakeCoinDisplay(scene, canvas, kTopRight, kCoinPosition);
    carousel->m_coinField = coinText;
    // The template has to be set before Prewarm, which makes the first four popups from it ahead
    // of time so that early purchases need not create any.
    auto* pool = scene.CreateObject("CoinPopups", canvas)->AddComponent<eng::ObjectPool>();
    pool->SetTemplate(MakeCoinPopup);
    pool->lifetimeSeconds = SelectCardManager::kCoinPopupSeconds;
    pool->container = &coinText->transform();
    pool->Prewarm(kCoinPopupPrewarm);
    carousel->m_coinObjectPool = pool;

    // Both arrows take the carousel's vertical offset, so they stay level with it, and their
    // insets mirror each other from the left and right edges.
    eng::Button* left = MakeButton(scene, "LeftButton", canvas, {0, 0.5f}, {kArrowInset, kCarouselPosition.y},
                                   kArrowSize, "UI/ButtonLeft");
    Bind(left, ref, [](SelectCardManager& c) { c.SelectLeftButtonPressed(); });
    eng::Button* right = MakeButton(scene, "RightButton", canvas, {1, 0.5f}, {-kArrowInset, kCarouselPosition.y},
                                    kArrowSize, "UI/ButtonRight");
    Bind(right, ref, [](SelectCardManager& c) { c.SelectRightButtonPressed(); });

    // The leaderboards open over the carousel, on a popup stack of the screen's own.
    auto* popups = scene.CreateObject("HubPopups")->AddComponent<BaseEngine>();
    popups->canvas = canvasObject;
    carousel->m_popups = popups;
    eng::Ref<BaseEngine> popupsRef(popups);
    MakeButton(scene, "LeaderboardButton", canvas, {1, 0}, kLeaderboardPosition, kLeaderboardSize,
               "UI/ButtonLeaderboard")
        ->onClick.AddListener([popupsRef] {
            // Opens only on an empty stack, so pressing the button repeatedly does not pile up
            // leaderboards.
            if (popupsRef && popupsRef->PopupCount() == 0) {
                popupsRef->OpenPopup(LeaderboardManagerPopup::kResourcePath, nullptr, true);
            }
        });

    eng::GameObject* hint = Make(scene, "Hint", canvas, kBottom, kHintPosition, kHintSize);
    AddText(*hint, "Swipe to meet every chef", kHintFontSize, kCream, kMediumFont);

    // Looks up the selected card on every read instead of once, so the values follow the carousel
    // as it moves. It gives null when the carousel is gone, and the readers below then answer with
    // an empty text or "no".
    auto selected = [ref]() -> SelectCard* { return ref ? ref->SelectedCard() : nullptr; };
    auto textOf = [](const eng::Ref<eng::Text>& text) { return text ? text->text : std::string(); };
    Mark(*carouselObject, "selectedName", [selected, textOf] {
        SelectCard* card = selected();
        return card ? textOf(card->m_nameText) : std::string();
    });
    Mark(*carouselObject, "selectedLevel", [selected, textOf] {
        SelectCard* card = selected();
        return card ? textOf(card->m_levelText) : std::string();
    });
    Mark(*carouselObject, "selectedPrice", [selected] {
        SelectCard* card = selected();
        return card ? card->ShownPrice() : std::string();
    });
    // No selected card also reads "no", so this value alone does not prove that an owned chef is
    // shown.
    Mark(*carouselObject, "selectedLocked", [selected] {
        SelectCard* card = selected();
        return std::string(card && card->IsLocked() ? "yes" : "no");
    });
    Mark(*carouselObject, "selectedAbility", [selected, textOf] {
        SelectCard* card = selected();
        return card ? textOf(card->m_abilityText) : std::string();
    });
    // Asks for activity in the whole hierarchy: a MAX label that is itself active but sits under a
    // hidden OwnedLook still reads "no".
    Mark(*carouselObject, "selectedMax", [selected] {
        SelectCard* card = selected();
        return std::string(card && card->m_maxObject && card->m_maxObject->ActiveInHierarchy() ? "yes" : "no");
    });
    Mark(*carouselObject, "slots", [ref] { return ref ? ref->SlotNames() : std::string(); });
}

}  // namespace tob
