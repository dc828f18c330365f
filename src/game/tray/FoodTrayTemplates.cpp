/*
 * Builds the food tray of the game screen and supplies the pooled objects it animates. A single
 * table pairs each template path with a builder and a lifetime; template registration and pool
 * creation both read it. BuildFoodTrayHud lays out the bar, counters, stats and pause button under
 * one full-canvas object, then adds the controller and its pools and hands it the displays.
 * Counters, item pools and controller fields are matched purely by their position in
 * food::kAllKeys, so that order has to agree wherever it is used.
 */
#include "game/tray/FoodTrayTemplates.h"

#include <map>

#include "data/CoinManager.h"
#include "data/TextBinding.h"
#include "game/rules/FoodTypeGoal.h"
#include "game/tray/FoodTrayController.h"
#include "game/tray/FoodTrayUI.h"
#include "game/tray/ScoreIcon.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/ObjectPool.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/Text.h"
#include "platform/Tween.h"
#include "ui/FloatingText.h"
#include "ui/WidgetKit.h"

namespace tob {

namespace {

const eng::Color kInk = eng::Color::Rgba8(0x4a, 0x2c, 0x23);
const eng::Color kGold = eng::Color::Rgba8(0xf5, 0xb8, 0x3d);
const eng::Color kLacquerDark = eng::Color::Rgba8(0xa0, 0x2a, 0x22);
const eng::Color kJade = eng::Color::Rgba8(0x3f, 0xa3, 0x7a);
const eng::Color kRed = eng::Color::Rgba8(0xd8, 0x43, 0x2f);
constexpr const char* kFont = "Quicksand-Bold";

// Pooled objects: sizes in canvas units, lifetimes a little longer than their animations.
constexpr eng::Vec2 kAmountTextSize{320, 100};
constexpr float kAmountFontSize = 66;
constexpr float kPointsFontSize = 58;
constexpr float kFloatingOutlineWidth = 5;
constexpr eng::Vec2 kCoinSize{64, 64};
constexpr eng::Vec2 kHeartSize{84, 84};
constexpr eng::Vec2 kHeartTextOffset{0, 4};
constexpr float kHeartFontSize = 54;
constexpr eng::Vec2 kPointsIconSize{80, 80};
constexpr eng::Vec2 kPointsIconTextOffset{0, -62};
constexpr float kPointsIconFontSize = 42;
constexpr eng::Vec2 kOutcomeSize{150, 150};
constexpr eng::Vec2 kOutcomeTextOffset{0, -92};
constexpr eng::Vec2 kOutcomeTextSize{420, 80};
constexpr float kOutcomeFontSize = 52;
constexpr eng::Vec2 kFoodItemSize{96, 96};
// Must outlast the flight it serves, because the pool takes the object back when this time is up.
// The margins are thin: a coin flies 0.5 s and is lent for 0.55 s, a food item jumps 1.0 s and is
// lent for 1.05 s. Lengthening kCoinFlySeconds or kFoodJumpSeconds in the controller means raising
// the matching lifetime here.
constexpr float kFloatingLifetimeSeconds = 1.1f;
constexpr float kCoinLifetimeSeconds = 0.55f;
constexpr float kFoodLifetimeSeconds = 1.05f;
// Tied to the controller's cap on flying rewards, so the stock prepared in advance covers a full
// coin reward even with all 10 coins in the air at once.
constexpr int kPrewarmedCoins = FoodTrayController::kMaxFlyingRewards;
constexpr int kPrewarmedOthers = 3;

// The tray, hung from the top edge of the canvas (offsets from the top centre, y up).
constexpr eng::Vec2 kTopCentre{0.5f, 1.0f};
constexpr eng::Vec2 kBarPosition{0, -165};
constexpr eng::Vec2 kBarSize{1040, 250};
// Seven counters at this start and step are centred on the canvas: index 0 sits at -420, index 3
// at -420 + 3 * 140 = 0 and index 6 at 420. With a width of 120, neighbours are 20 units apart.
// Another number of counters needs a new start or step to stay centred.
constexpr float kFirstCounterX = -420;
constexpr float kCounterStep = 140;
constexpr float kCounterY = -137;
constexpr eng::Vec2 kCounterSize{120, 150};
constexpr eng::Vec2 kCounterIconPosition{0, 21};
constexpr eng::Vec2 kCounterIconSize{92, 92};
constexpr eng::Vec2 kCounterTextPosition{0, -49};
constexpr eng::Vec2 kCounterTextSize{88, 38};
constexpr float kCounterFontSize = 37;
constexpr float kCounterPunch = 0.25f;
constexpr float kCounterPunchSeconds = 0.3f;
constexpr float kStatsY = -248;
// The four stats stand at -444, -189, 66 and 321, each with its number 114 further right. With
// rects centred on their positions, the icon ends 27 right of its centre and the number begins at
// 114 - 80 = 34, a gap of 7. The number ends at 194 and the next icon begins at 255 - 27 = 228.
constexpr float kFirstStatX = -444;
constexpr float kStatStep = 255;
constexpr eng::Vec2 kStatIconSize{54, 54};
constexpr float kStatTextOffsetX = 114;
constexpr eng::Vec2 kStatTextSize{160, 54};
constexpr float kStatFontSize = 40;
constexpr float kStatOutlineWidth = 3;
// With rects centred on their positions, the bar ends at -165 - 125 = -290 and the button begins
// at -360 + 60 = -300, just below it. Moving or enlarging the bar means moving the button too.
constexpr eng::Vec2 kPausePosition{455, -360};
constexpr eng::Vec2 kPauseSize{120, 120};

using kit::Node;

// Pictures ignore presses, so neither the tray's artwork nor an object flying across the screen
// blocks what lies beneath. Aspect is kept by default; the bar and the counter backgrounds switch
// that off afterwards because they should fill their rects.
eng::Image* AddPicture(eng::GameObject* object, const std::string& picture) {
    eng::Image* image = kit::AddImage(*object, picture);
    image->preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

eng::Text* AddText(eng::GameObject* object, const std::string& text, float fontSize, eng::Color color,
                   eng::Color outline, float outlineWidth, eng::HAlign align = eng::HAlign::Center) {
    eng::Text* label = kit::AddText(*object, text, fontSize, color, kFont, align);
    label->outlineColor = outline;
    label->outlineWidth = outlineWidth;
    // Without wrapping, a long amount runs on in one line instead of breaking into two.
    label->wordWrap = false;
    return label;
}

// A floating object: it fades as a whole through its group and never catches presses.
void MakeFloating(eng::GameObject* object) {
    object->AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    object->AddComponent<FloatingText>();
}

// Returns a builder, not an object. The builder captures its arguments by value because it runs
// later, whenever a pool needs another object, when references to the arguments would be dangling.
eng::Template FloatingAmount(const std::string& name, eng::Color color, float fontSize) {
    return [name, color, fontSize](eng::Scene& scene) {
        eng::GameObject* object = Node(scene, nullptr, name, {0, 0}, kAmountTextSize);
        AddText(object, "+0", fontSize, color, kInk, kFloatingOutlineWidth);
        MakeFloating(object);
        return object;
    };
}

// Carries no CanvasGroup or FloatingText, unlike the amounts: the object is a bare picture that
// does not move or fade by itself, so whoever takes it from the pool has to animate it.
eng::Template FlyingPicture(const std::string& name, const std::string& picture, eng::Vec2 size) {
    return [name, picture, size](eng::Scene& scene) {
        eng::GameObject* object = Node(scene, nullptr, name, {0, 0}, size);
        AddPicture(object, picture);
        return object;
    };
}

eng::GameObject* BuildHeart(eng::Scene& scene) {
    eng::GameObject* object = Node(scene, nullptr, "Heart", {0, 0}, kHeartSize);
    AddPicture(object, "Items/Heart");
    // The amount is a child of the heart, so it travels with it, and the group that MakeFloating
    // puts on the parent fades both together. It starts empty, so a heart taken without setting a
    // text shows no number.
    eng::GameObject* amount = Node(scene, object, "Amount", kHeartTextOffset, kAmountTextSize);
    AddText(amount, "", kHeartFontSize, eng::Color::White(), kLacquerDark, kFloatingOutlineWidth);
    MakeFloating(object);
    return object;
}

eng::GameObject* BuildPointsIcon(eng::Scene& scene) {
    eng::GameObject* object = Node(scene, nullptr, "PointsIcon", {0, 0}, kPointsIconSize);
    AddPicture(object, "Items/Points");
    eng::GameObject* amount = Node(scene, object, "Amount", kPointsIconTextOffset, kAmountTextSize);
    AddText(amount, "+0", kPointsIconFontSize, eng::Color::White(), kInk, kFloatingOutlineWidth);
    // ScoreIcon takes the place of MakeFloating here, so this object gets neither the fading group
    // nor the FloatingText behaviour.
    object->AddComponent<ScoreIcon>();
    return object;
}

eng::Template OutcomePopup(const std::string& name, const std::string& picture, const std::string& text,
                           eng::Color color) {
    return [name, picture, text, color](eng::Scene& scene) {
        eng::GameObject* object = Node(scene, nullptr, name, {0, 0}, kOutcomeSize);
        AddPicture(object, picture);
        eng::GameObject* caption = Node(scene, object, "Caption", kOutcomeTextOffset, kOutcomeTextSize);
        AddText(caption, text, kOutcomeFontSize, color, eng::Color::White(), kFloatingOutlineWidth);
        MakeFloating(object);
        return object;
    };
}

// Keeps the lifetime next to the builder, so a pool gets both from the same path.
struct TemplateEntry {
    eng::Template builder;
    float lifetime;
};

// Built on the first call and constant from then on, so references and iterators into it stay
// valid for the callers.
const std::map<std::string, TemplateEntry>& Entries() {
    static const std::map<std::string, TemplateEntry> entries = [] {
        std::map<std::string, TemplateEntry> all = {
            {tray_templates::kAmountText,
             {FloatingAmount("AmountText", eng::Color::White(), kAmountFontSize), kFloatingLifetimeSeconds}},
            {tray_templates::kPointsText,
             {FloatingAmount("PointsText", kGold, kPointsFontSize), kFloatingLifetimeSeconds}},
            {tray_templates::kCoinAmountText,
             {FloatingAmount("CoinAmountText", kGold, kAmountFontSize), kFloatingLifetimeSeconds}},
            {tray_templates::kCoin, {FlyingPicture("Coin", "Items/Coin", kCoinSize), kCoinLifetimeSeconds}},
            {tray_templates::kHeart, {&BuildHeart, kFloatingLifetimeSeconds}},
            {tray_templates::kPointsIcon, {&BuildPointsIcon, kFloatingLifetimeSeconds}},
            {tray_templates::kSuccess,
             {OutcomePopup("Success", "Guests/MarkSuccess", "Yum!", kJade), kFloatingLifetimeSeconds}},
            {tray_templates::kFail,
             {OutcomePopup("Fail", "Guests/MarkFail", "Not enough!", kRed), kFloatingLifetimeSeconds}},
            {tray_templates::kTimeOver,
             {OutcomePopup("TimeOver", "Guests/MarkFail", "Too slow!", kRed), kFloatingLifetimeSeconds}},
        };
        // Food items are added from the key list, so each key gets a template without an entry
        // written by hand. The key also names the picture under "Foods/", the same one its counter
        // uses as an icon.
        for (const std::string_view key : food::kAllKeys) {
            const std::string foodKey(key);
            all[tray_templates::FoodItemPath(foodKey)] = {FlyingPicture(foodKey, "Foods/" + foodKey, kFoodItemSize),
                                                          kFoodLifetimeSeconds};
        }
        return all;
    }();
    return entries;
}

// An unknown path gives an empty template instead of an error, and LifetimeSeconds gives 0 for it.
// A mistyped path therefore shows up only when the pool is used.
eng::Template TemplateAt(const std::string& path) {
    auto found = Entries().find(path);
    return found == Entries().end() ? eng::Template{} : found->second.builder;
}

// All pools are components of the same tray object, so looking one up by type cannot tell them
// apart. The returned pointer has to be stored in the right controller field.
eng::ObjectPool* MakePool(eng::GameObject& tray, const std::string& path, int prewarm) {
    auto* pool = tray.AddComponent<eng::ObjectPool>();
    pool->SetTemplate(TemplateAt(path));
    pool->lifetimeSeconds = tray_templates::LifetimeSeconds(path);
    pool->container = &tray.transform();
    // Comes last because prewarming builds objects, which needs the template and the container to
    // be set already.
    pool->Prewarm(prewarm);
    return pool;
}

void AddBounce(eng::Animator* animator, const std::string& state, float punch, float seconds) {
    animator->AddState(state, [punch, seconds](eng::GameObject& target) {
        // Back to normal size first: a bounce started while an earlier one is still stretching the
        // target would otherwise begin from the stretched size.
        target.transform().localScale = eng::Vec3::One();
        return eng::tween::PunchScale(target.transform(), {punch, punch, 0}, seconds);
    });
}

FoodTrayUI* BuildCounter(eng::Scene& scene, eng::GameObject* tray, const std::string& foodKey, int index) {
    const float x = kFirstCounterX + kCounterStep * static_cast<float>(index);
    eng::GameObject* slot = Node(scene, tray, "Tray" + foodKey, {x, kCounterY}, kCounterSize, kTopCentre);
    AddPicture(slot, "UI/TrayCounter")->preserveAspect = false;
    AddPicture(Node(scene, slot, "Icon", kCounterIconPosition, kCounterIconSize), "Foods/" + foodKey);
    eng::Text* count = AddText(Node(scene, slot, "Count", kCounterTextPosition, kCounterTextSize), "0",
                               kCounterFontSize, eng::Color::White(), kInk, kStatOutlineWidth);
    // The state must carry the name FoodTrayUI triggers, and the animator must sit on the same
    // object, since FoodTrayUI::Start looks for it there. If either differs, the count still
    // changes but nothing bounces.
    AddBounce(slot->AddComponent<eng::Animator>(), FoodTrayUI::kCollectTrigger, kCounterPunch, kCounterPunchSeconds);
    auto* counter = slot->AddComponent<FoodTrayUI>();
    // FoodTrayUI writes its count only through this pointer. Left null, updates are skipped
    // silently and ShownText returns an empty string.
    counter->m_amountText = count;
    return counter;
}

// One display of the stats row: its icon and its number. Returns the number; `icon` the icon.
eng::Text* BuildStat(eng::Scene& scene, eng::GameObject* tray, const std::string& name, const std::string& picture,
                     int slot, eng::GameObject*& icon) {
    const float x = kFirstStatX + kStatStep * static_cast<float>(slot);
    // Icon and number are siblings under the tray, not parent and child, so scaling or moving one
    // leaves the other alone.
    icon = Node(scene, tray, name + "Icon", {x, kStatsY}, kStatIconSize, kTopCentre);
    AddPicture(icon, picture);
    eng::GameObject* number = Node(scene, tray, name, {x + kStatTextOffsetX, kStatsY}, kStatTextSize, kTopCentre);
    return AddText(number, "0", kStatFontSize, eng::Color::White(), kInk, kStatOutlineWidth, eng::HAlign::Left);
}

}  // namespace

namespace tray_templates {

// Used both to fill the table and to look up the pools' templates, which keeps the two spellings
// identical.
std::string FoodItemPath(const std::string& foodKey) {
    return "Tray/Food/" + foodKey;
}

float LifetimeSeconds(const std::string& path) {
    auto found = Entries().find(path);
    return found == Entries().end() ? 0.0f : found->second.lifetime;
}

void RegisterTemplates(eng::Resources& resources) {
    for (const auto& [path, entry] : Entries()) {
        // Makes repeated calls harmless. The tray's own pools take their builders straight from
        // the table, so a different template registered earlier under the same path does not
        // change what they lend.
        if (!resources.HasTemplate(path)) {
            resources.RegisterTemplate(path, entry.builder);
        }
    }
}

}  // namespace tray_templates

// Covers the shared feedback only; the pools of food items are added by BuildFoodTrayHud, one for
// each key.
void tray_templates::AddFeedbackPools(FoodTrayController& controller) {
    eng::GameObject& tray = controller.gameObject();
    controller.m_pointsIconAmountPool = MakePool(tray, kPointsIcon, kPrewarmedOthers);
    controller.m_coinAmountAddPool = MakePool(tray, kCoinAmountText, kPrewarmedOthers);
    controller.m_coinPool = MakePool(tray, kCoin, kPrewarmedCoins);
    controller.m_loseHeartPool = MakePool(tray, kHeart, kPrewarmedOthers);
    controller.m_addAmountPool = MakePool(tray, kAmountText, kPrewarmedOthers);
    controller.m_addPointsPool = MakePool(tray, kPointsText, kPrewarmedOthers);
    controller.m_timeOverPool = MakePool(tray, kTimeOver, kPrewarmedOthers);
    controller.m_failPool = MakePool(tray, kFail, kPrewarmedOthers);
    controller.m_successPool = MakePool(tray, kSuccess, kPrewarmedOthers);
}

FoodTrayHud BuildFoodTrayHud(eng::Scene& scene, eng::GameObject& canvas) {
    using namespace tray_templates;
    FoodTrayHud hud;
    eng::GameObject* tray = scene.CreateObject("FoodTray", &canvas.transform());
    // The tray must match the canvas exactly, because the controller turns viewport points into
    // tray positions using the canvas size. On a canvas 1080 wide, viewport x 0.75 becomes 0.75 *
    // 1080 - 540 = 270.
    tray->AddComponent<eng::RectTransform>()->StretchToParent();

    eng::GameObject* bar = Node(scene, tray, "TrayBar", kBarPosition, kBarSize, kTopCentre);
    AddPicture(bar, "UI/TrayBar")->preserveAspect = false;
    std::vector<FoodTrayUI*> counters;
    for (size_t index = 0; index < food::kAllKeys.size(); ++index) {
        FoodTrayUI* counter = BuildCounter(scene, tray, std::string(food::kAllKeys[index]), static_cast<int>(index));
        // Counts reported while a counter is hidden are not lost: FoodTrayUI stores them and
        // writes the text at once, without starting a coroutine.
        counter->gameObject().SetActive(false);
        hud.foodSlots.emplace_back(&counter->gameObject());
        counters.push_back(counter);
    }
    // A throwaway target for BuildStat's output, overwritten by each call that uses it. Only the
    // heart's icon is kept, in its own variable, because heart rewards fly to it.
    eng::GameObject* icon = nullptr;
    eng::Text* points = BuildStat(scene, tray, "Points", "Items/Points", 0, icon);
    eng::Text* guests = BuildStat(scene, tray, "Guests", "Guests/Granny/Happy", 1, icon);
    eng::GameObject* heart = nullptr;
    hud.health = BuildStat(scene, tray, "Health", "Items/Heart", 2, heart);
    hud.coins = BuildStat(scene, tray, "Coins", "Items/Coin", 3, icon);

    hud.pauseButton = kit::MakeButton(scene, "PauseButton", &tray->transform(), kTopCentre, kPausePosition, kPauseSize,
                                      "UI/ButtonPause");
    hud.pauseButton->gameObject().GetComponent<eng::Image>()->preserveAspect = true;

    // Created without a parent, so it lives in the world and not on the canvas; the controller
    // moves it to follow the guest display.
    hud.guestCounterPlace = scene.CreateObject("GuestCounterPlace");

    auto* controller = tray->AddComponent<FoodTrayController>();
    tray_templates::AddFeedbackPools(*controller);
    // Both lists must follow the order of food::kAllKeys and have as many entries as it has keys,
    // since the loop below pairs them by index. Two swapped entries would still compile, but one
    // food would then fly with another's picture or update another's counter.
    eng::Ref<eng::ObjectPool>* itemPools[] = {
        &controller->m_chaSiewBaoPool,  &controller->m_siewMaiPool,    &controller->m_haGowPool,
        &controller->m_eggTartPool,     &controller->m_springRollPool, &controller->m_spongeCakePool,
        &controller->m_chickenFeetPool,
    };
    eng::Ref<FoodTrayUI>* counterFields[] = {
        &controller->m_charSiewBaoUI, &controller->m_siewMaiUI,    &controller->m_haGowUI,
        &controller->m_eggTartUI,     &controller->m_springRollUI, &controller->m_spongeCakeUI,
        &controller->m_chickenFeetUI,
    };
    for (size_t index = 0; index < food::kAllKeys.size(); ++index) {
        *itemPools[index] = MakePool(*tray, FoodItemPath(std::string(food::kAllKeys[index])), kPrewarmedOthers);
        *counterFields[index] = counters[index];
    }
    controller->m_heartIconUI = heart;
    controller->m_trayBar = bar;
    controller->m_pauseButton = &hud.pauseButton->gameObject();
    controller->m_pointsDisplay = points;
    controller->m_guestDisplay = guests;
    controller->m_guestCounterPlace = hud.guestCounterPlace;
    hud.tray = controller;

    // Without a coin manager the label keeps the "0" it was built with. With one, the current
    // total is written right away, so the display is correct before the first coin is paid.
    if (CoinManager* coins = CoinManager::Instance()) {
        coins->_coinText = TextBinding::For(*hud.coins);
        hud.coins->text = std::to_string(coins->Coins);
    }
    return hud;
}

}  // namespace tob
