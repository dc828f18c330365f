/*
 * Assembles the main menu's object tree and wires it to a single MenuManager. The manager is
 * created early, and its fields are filled with the widgets it has to update as these are built.
 * In the other direction, Bind gives each button a listener that calls one of the manager's
 * methods. Timings and scales of the animated parts come from the screen tuning, with the
 * components' own constants as defaults.
 */
#include "screens/MenuScreen.h"

#include "data/CoinManager.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Scene.h"
#include "platform/Screens.h"
#include "platform/SnapshotText.h"
#include "platform/Switch.h"
#include "platform/Text.h"
#include "screens/ButtonColorChanger.h"
#include "screens/GrowAndShrink.h"
#include "screens/MenuManager.h"
#include "screens/MetaWidgets.h"
#include "screens/PunchScaleGroup.h"
#include "screens/ShowCurrentHero.h"

namespace tob {

namespace {

using namespace meta_ui;

// Positions are offsets from the anchor passed with them. The coin display hangs from the top
// left, so its x is positive; the switches hang from the top right, so theirs are negative.
constexpr eng::Vec2 kCoinPosition{190, -100};
constexpr eng::Vec2 kSwitchSize{130, 130};
// Wider than the switch it lies under, by 60 on each side. The switches are 155 apart, which
// leaves 25 between their 130-wide faces while the two glows overlap by 95.
constexpr eng::Vec2 kGlowSize{250, 250};
constexpr eng::Vec2 kSoundPosition{-250, -100};
constexpr eng::Vec2 kMusicPosition{-95, -100};
constexpr eng::Vec2 kLogoPosition{0, -330};
constexpr eng::Vec2 kLogoSize{820, 315};
constexpr eng::Vec2 kChefPosition{0, 220};
constexpr eng::Vec2 kChefSize{460, 460};
constexpr eng::Vec2 kChefGlowSize{700, 700};
constexpr eng::Vec2 kPlayPosition{0, 800};
constexpr eng::Vec2 kPlaySize{300, 300};
constexpr float kRowY = 520;
// With buttons 320 wide, a spacing of 350 leaves 30 between neighbours. The three stand at x -350,
// 0 and 350.
constexpr float kRowSpacing = 350;
constexpr eng::Vec2 kRowButtonSize{320, 140};
constexpr eng::Vec2 kDailyPosition{350, 800};
constexpr eng::Vec2 kDailySize{330, 130};
constexpr float kDailyFontSize = 40;
constexpr float kRowFontSize = 46;
constexpr eng::Vec2 kAdvertPosition{0, 310};
constexpr eng::Vec2 kAdvertSize{450, 200};
constexpr float kAdvertFontSize = 50;
constexpr eng::Vec2 kAnswerPosition{0, 155};
constexpr eng::Vec2 kAnswerSize{960, 80};
constexpr float kAnswerFontSize = 42;
constexpr eng::Color kGlowOn{1.0f, 0.98f, 0.75f, 1.0f};
// Alpha stays above zero, so a switched-off glow is dim, not gone.
constexpr eng::Color kGlowOff{0.25f, 0.2f, 0.2f, 0.45f};

// A glow under a switch, recoloured with the switch's state.
ButtonColorChanger* SwitchGlow(eng::Scene& scene, eng::Transform* canvas, eng::Vec2 position) {
    eng::GameObject* glow = Make(scene, "Glow", canvas, kTopRight, position, kGlowSize);
    eng::Image* image = AddImage(*glow, "UI/Glow");
    // The glow reaches beyond its switch and would otherwise catch presses meant for what lies
    // around it.
    image->raycastTarget = false;
    auto* changer = glow->AddComponent<ButtonColorChanger>();
    changer->m_glowImage = image;
    changer->m_enabledColor = kGlowOn;
    changer->m_disabledColor = kGlowOff;
    return changer;
}

eng::Switch* MakeSwitch(eng::Scene& scene, const std::string& name, eng::Transform* canvas, eng::Vec2 position,
                        const std::string& onPicture, const std::string& offPicture) {
    eng::GameObject* object = Make(scene, name, canvas, kTopRight, position, kSwitchSize);
    // Starts on the on picture whatever is stored; MenuManager::UpdateSoundButtons passes the real
    // state to SetIsOn.
    AddImage(*object, onPicture);
    auto* toggle = object->AddComponent<eng::Switch>();
    toggle->onPicture = onPicture;
    toggle->offPicture = offPicture;
    AddPressBounce(*object);
    return toggle;
}

// A button inside a holder of its own, so the holder can pop while the button keeps its press.
eng::Button* RowButton(eng::Scene& scene, const std::string& name, eng::Transform* canvas, float x,
                       const std::string& label, PunchScaleGroup& group) {
    // The holder takes the place in the row, and the button sits at its centre with the same size.
    // Moving a button therefore means moving its holder.
    eng::GameObject* holder = Make(scene, name + "Holder", canvas, kBottom, {x, kRowY}, kRowButtonSize);
    group._objects.emplace_back(holder);
    return LabelButton(scene, MakeButton(scene, name, &holder->transform(), kCentre, {0, 0}, kRowButtonSize, "UI/ButtonWide"),
                       label, kRowFontSize);
}

// Connects a button to one call on the manager. The listener keeps its own copy of the Ref and
// tests it at each press, so a press after the manager has gone does nothing.
template <typename Call>
void Bind(eng::Button* button, eng::Ref<MenuManager> menu, Call call) {
    button->onClick.AddListener([menu, call] {
        if (menu) {
            call(*menu);
        }
    });
}

}  // namespace

void BuildMenuScreen(eng::Scene& scene, const eng::ScreenTuning& tuning) {
    MakeCamera(scene, kCream);
    eng::GameObject* canvasObject = MakeCanvas(scene);
    eng::Transform* canvas = &canvasObject->transform();
    Background(scene, canvas, "Backgrounds/Menu", kCream);

    eng::GameObject* managerObject = scene.CreateObject("MenuManager");
    // MenuManager::Awake reads m_coinText, the switches and the glows, which are assigned further
    // down. They must be set by the time it runs.
    auto* menu = managerObject->AddComponent<MenuManager>();
    menu->canvas = canvasObject;
    eng::Ref<MenuManager> ref(menu);

    eng::GameObject* logo = Make(scene, "Logo", canvas, kTop, kLogoPosition, kLogoSize);
    AddImage(*logo, "UI/Logo")->raycastTarget = false;

    eng::GameObject* chefGlow = Make(scene, "ChefGlow", canvas, kCentre, kChefPosition, kChefGlowSize);
    AddImage(*chefGlow, "UI/Glow", kGlowOn)->raycastTarget = false;
    eng::GameObject* chef = Make(scene, "CurrentChef", canvas, kCentre, kChefPosition, kChefSize);
    chef->AddComponent<ShowCurrentHero>()->m_portraitSize = kChefSize;

    menu->m_coinText = MakeCoinDisplay(scene, canvas, kTopLeft, kCoinPosition);

    // The glows take the same positions as the switches made next, so each pair must keep sharing
    // one constant.
    menu->m_soundGlow = SwitchGlow(scene, canvas, kSoundPosition);
    menu->m_musicGlow = SwitchGlow(scene, canvas, kMusicPosition);
    menu->m_soundButton = MakeSwitch(scene, "SoundButton", canvas, kSoundPosition, "UI/SoundOn", "UI/SoundOff");
    menu->m_musicButton = MakeSwitch(scene, "MusicButton", canvas, kMusicPosition, "UI/MusicOn", "UI/MusicOff");
    // A Switch is passed where Bind expects a Button, so it shares the same press listener. The
    // handler flips the setting and then sets the picture from it.
    Bind(menu->m_soundButton.Get(), ref, [](MenuManager& m) { m.OnSoundButtonPressed(); });
    Bind(menu->m_musicButton.Get(), ref, [](MenuManager& m) { m.OnMusicButtonPressed(); });

    // The breathing scale goes on this outer object and not on the button, so it does not compete
    // with the button's own press effect.
    eng::GameObject* breath = Make(scene, "PlayBreath", canvas, kBottom, kPlayPosition, kPlaySize);
    eng::Button* play =
        MakeButton(scene, "PlayButton", &breath->transform(), kCentre, {0, 0}, kPlaySize, "UI/ButtonPlay");
    Bind(play, ref, [](MenuManager& m) { m.PlayGame(); });
    auto* grow = breath->AddComponent<GrowAndShrink>();
    // The value fed to _speed is a tuning entry in seconds, so it is a duration; the same holds
    // for popSeconds below.
    grow->_speed = tuning.Float("playBreathSeconds", GrowAndShrink::kDefaultSpeed);
    grow->_scaleCeiling = tuning.Float("playBreathCeiling", GrowAndShrink::kDefaultScaleCeiling);
    grow->_scaleFloor = tuning.Float("playBreathFloor", GrowAndShrink::kDefaultScaleFloor);

    // Created before the row because RowButton adds each holder to this group. The holders enter
    // in call order: chefs, tutorial, credits.
    auto* pops = scene.CreateObject("ButtonPops")->AddComponent<PunchScaleGroup>();
    pops->_delay = tuning.Float("popDelay", PunchScaleGroup::kDefaultDelay);
    pops->_additiveScale = tuning.Float("popAdditiveScale", PunchScaleGroup::kDefaultAdditiveScale);
    pops->_speed = tuning.Float("popSeconds", PunchScaleGroup::kDefaultSpeed);
    pops->_delayInBetween = tuning.Float("popDelayInBetween", PunchScaleGroup::kDefaultDelayInBetween);
    Bind(RowButton(scene, "HeroSelectButton", canvas, -kRowSpacing, "Chefs", *pops), ref,
         [](MenuManager& m) { m.GoToHeroSelect(); });
    Bind(RowButton(scene, "TutorialButton", canvas, 0, "How to play", *pops), ref,
         [](MenuManager& m) { m.GoToTutorial(); });
    Bind(RowButton(scene, "CreditsButton", canvas, kRowSpacing, "Credits", *pops), ref,
         [](MenuManager& m) { m.CreditsPopup(); });
    // Built without a holder, so this button is not part of the pop group.
    eng::Button* daily = LabelButton(
        scene, MakeButton(scene, "DailyButton", canvas, kBottom, kDailyPosition, kDailySize, "UI/ButtonWide"),
        "Daily kitchen", kDailyFontSize);
    Bind(daily, ref, [](MenuManager& m) { m.PlayDaily(); });

    // The label is fixed when the screen is built: a last run of 120 gives "+120 coins", and a run
    // without coins still shows "+0 coins". The payment reads the amount again when the advert
    // finishes. CoinManager must already exist here.
    const int lastRun = CoinManager::Instance()->GetCoinsLastRound();
    eng::Button* advert = MakeIconPill(scene, "AdButton", canvas, kBottom, kAdvertPosition, kAdvertSize,
                                       "UI/ButtonAdvert", "+" + std::to_string(lastRun) + " coins", kAdvertFontSize);
    Bind(advert, ref, [](MenuManager& m) { m.InitiateCoinIncentiveAd(); });
    eng::GameObject* answer = Make(scene, "AdAnswer", canvas, kBottom, kAnswerPosition, kAnswerSize);
    // On the dark wood of the counter: white with an ink outline reads at 4.5:1 and more.
    eng::Text* answerText = Outlined(AddText(*answer, "", kAnswerFontSize, eng::Color::White()));
    // The label starts blank; HandleShowResult writes kCoinsAddedText into it once an advert has
    // been watched to the end.
    menu->incentivizedAdText = answer;
    auto* marked = answer->AddComponent<eng::SnapshotText>();
    marked->key = "adAnswer";
    eng::Ref<eng::Text> answerRef(answerText);
    // Reads the text at the time of the call, so the snapshot follows later changes. The Ref
    // guards against the label being destroyed before the reader is.
    marked->read = [answerRef] { return answerRef ? answerRef->text : std::string(); };
}

}  // namespace tob
