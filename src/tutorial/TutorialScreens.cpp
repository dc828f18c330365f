#include "tutorial/TutorialScreens.h"

#include <algorithm>
#include <string>
#include <vector>

#include "game/board/BoardFraming.h"
#include "game/board/GameScreen.h"
#include "game/board/MapManager.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SnapshotText.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "screens/GrowAndShrink.h"
#include "tutorial/TutorialCursor.h"
#include "tutorial/TutorialDialogueBox.h"
#include "tutorial/TutorialGetFood.h"
#include "tutorial/TutorialIntroductionEvent.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialServeGuest.h"
#include "ui/WidgetKit.h"

namespace tob {

namespace {

constexpr const char* kTutorialScreen = "Tutorial";
constexpr const char* kTutorial2Screen = "Tutorial2";

// The canvas layout (canvas units). The box sits either in the strip below the board or in the
// strip between the tray and the board, which every phone shape from 9:21 to 3:4 keeps free of
// cards; the upper place leaves the pause button's column free.
constexpr eng::Vec2 kBoxSize{880, 250};
constexpr float kBoxMargin = 20;
constexpr float kTrayBottom = 300;
constexpr float kUpperBoxOffsetX = -85;
constexpr float kTextInsetLeft = 44;
constexpr float kTextInsetRight = 176;
constexpr float kTextInsetY = 30;
constexpr float kFontSize = 40;
constexpr float kMinFontSize = 26;
constexpr float kTextOutline = 2;
constexpr eng::Vec2 kNextButtonSize{140, 140};
constexpr float kNextButtonInset = 92;
constexpr eng::Vec2 kPointerSize{120, 160};
// The pointer's tip in its picture (120 x 160, from the top-left), where its pivot goes.
constexpr eng::Vec2 kPointerTip{60, 154};

// The world pointers (world units): the glove's fingertip is at (76, 10) of its 200 x 200 picture.
constexpr float kGloveSize = 1.5f;
constexpr float kGlovePictureSize = 200;
constexpr eng::Vec2 kGloveTip{76, 10};
constexpr float kGloveArrowSize = 0.75f;
// The glove's arrows stand where the chef card's own arrows would (the board's "arrowOffset").
constexpr float kDefaultGloveArrowOffset = 1.45f;
constexpr int kPointerSortingOrder = 30;
constexpr float kUpsideDown = 180.0f;
// The pointers breathe, so the eye finds them.
constexpr float kBreathSeconds = 0.45f;
constexpr float kBreathCeiling = 1.1f;
constexpr float kBreathFloor = 0.92f;

const eng::Color kInk = eng::Color::Rgba8(0x4a, 0x2c, 0x23);
const eng::Color kOutline = eng::Color::Rgba8(0x2e, 0x1a, 0x12);
const eng::Color kPanelColour = eng::Color::Rgba8(0x24, 0x15, 0x10);

// The tutorial screens play by the game screen's tuning.
eng::ScreenTuning GameTuning() {
    return eng::Engine::Get().screens().ReadTuning(GameScreen::kScreenName);
}

void Breathe(eng::GameObject* object) {
    auto* breath = object->AddComponent<GrowAndShrink>();
    breath->_speed = kBreathSeconds;
    breath->_scaleCeiling = kBreathCeiling;
    breath->_scaleFloor = kBreathFloor;
}

// Where the fingertip lies relative to the picture's centre (world units, y up), the picture
// upright or turned upside down.
eng::Vec3 GloveTipOffset(bool upsideDown) {
    const float scale = kGloveSize / kGlovePictureSize;
    eng::Vec3 tip{(kGloveTip.x - kGlovePictureSize / 2) * scale, (kGlovePictureSize / 2 - kGloveTip.y) * scale, 0};
    return upsideDown ? eng::Vec3{-tip.x, -tip.y, 0} : tip;
}

// A glove whose fingertip is at its object's origin.
eng::GameObject* MakeGlove(eng::Scene& scene, const std::string& name, bool upsideDown) {
    eng::GameObject* glove = scene.CreateObject(name);
    eng::GameObject* picture = scene.CreateObject("Glove", &glove->transform());
    eng::Vec3 tip = GloveTipOffset(upsideDown);
    picture->transform().localPosition = {-tip.x, -tip.y, 0};
    if (upsideDown) {
        picture->transform().localEulerAngles = {0, 0, kUpsideDown};
    }
    auto* renderer = picture->AddComponent<eng::SpriteRenderer>("UI/Glove");
    renderer->size = {kGloveSize, kGloveSize};
    renderer->sortingOrder = kPointerSortingOrder;
    Breathe(picture);
    glove->SetActive(false);
    return glove;
}

eng::GameObject* MakeGloveArrow(eng::Scene& scene, eng::GameObject* glove, const char* picture, eng::Vec3 at) {
    eng::GameObject* arrow = scene.CreateObject(picture, &glove->transform());
    arrow->transform().localPosition = at;
    auto* renderer = arrow->AddComponent<eng::SpriteRenderer>(picture);
    renderer->size = {kGloveArrowSize, kGloveArrowSize};
    renderer->sortingOrder = kPointerSortingOrder;
    Breathe(arrow);
    return arrow;
}

struct TutorialScene {
    MapManager* board = nullptr;
    eng::GameObject* canvas = nullptr;
    eng::GameObject* tray = nullptr;
    eng::GameObject* box = nullptr;
    eng::Image* panel = nullptr;
    eng::GameObject* lowerPoint = nullptr;
    eng::GameObject* upperPoint = nullptr;
    eng::GameObject* centrePoint = nullptr;
};

// The game screen in tutorial mode, the darkening panel under the tray, the dialogue box and the
// places it moves to.
TutorialScene BuildCommon(eng::Scene& scene, const eng::ScreenTuning& tuning, float panelAlpha) {
    TutorialScene built;
    GameScreen::Build(scene, tuning, true);
    // The board and the speech strip under it are framed above the lower box place, so the box
    // covers neither on any screen shape.
    if (auto* framing = scene.FindObjectOfType<BoardFraming>(true)) {
        framing->marginBottom = std::max(framing->marginBottom, kBoxSize.y + 2 * kBoxMargin);
        framing->Apply();
    }
    built.board = scene.FindObjectOfType<MapManager>(true);
    built.canvas = scene.FindObject("Canvas");
    built.tray = scene.FindObject("FoodTray");
    if (!built.board || !built.canvas) {
        eng::Log::Error("tutorial screen: the game screen has no controller or canvas");
        return built;
    }
    eng::Transform* canvas = &built.canvas->transform();

    // The panel lies over the board and under the tray, so the displays a step explains stay lit.
    eng::GameObject* panelObject = scene.CreateObject("TutorialBackground", canvas);
    panelObject->AddComponent<eng::RectTransform>()->StretchToParent();
    built.panel = panelObject->AddComponent<eng::Image>();
    built.panel->color = kPanelColour.WithAlpha(panelAlpha);
    built.panel->raycastTarget = false;
    panelObject->transform().SetAsFirstSibling();

    built.lowerPoint = kit::Make(scene, "LowerBoxPoint", canvas, {0.5f, 0}, {0, kBoxMargin + kBoxSize.y / 2}, kBoxSize);
    built.upperPoint = kit::Make(scene, "UpperBoxPoint", canvas, {0.5f, 1},
                                 {kUpperBoxOffsetX, -(kTrayBottom + kBoxSize.y / 2)}, kBoxSize);
    built.centrePoint = kit::Make(scene, "CentreBoxPoint", canvas, {0.5f, 0.5f}, {0, 0}, kBoxSize);
    return built;
}

void BuildDialogueBox(eng::Scene& scene, TutorialScene& built) {
    eng::Transform* canvas = &built.canvas->transform();
    built.box = kit::Make(scene, "TutorialDialogue", canvas, {0.5f, 0.5f}, {0, 0}, kBoxSize);
    built.box->AddComponent<eng::Image>("UI/DialogueBox");

    eng::GameObject* textObject = scene.CreateObject("DialogueText", &built.box->transform());
    auto* textRect = textObject->AddComponent<eng::RectTransform>();
    textRect->Place({0, 0}, {1, 1}, {0.5f, 0.5f}, {(kTextInsetLeft - kTextInsetRight) / 2, 0},
                    {-(kTextInsetLeft + kTextInsetRight), -2 * kTextInsetY});
    auto* text = textObject->AddComponent<eng::Text>();
    text->font = "Quicksand-Bold";
    text->fontSize = kFontSize;
    text->autoShrink = true;
    text->minFontSize = kMinFontSize;
    text->color = kInk;
    text->outlineColor = kOutline;
    text->outlineWidth = kTextOutline;
    text->raycastTarget = false;

    eng::GameObject* next = kit::Make(scene, TutorialDialogueBox::kNextButtonName, &built.box->transform(), {1, 0.5f},
                                      {-kNextButtonInset, 0}, kNextButtonSize);
    // No press bounce: the button grows in and shrinks away by its own tween, which a bounce
    // (back to full size, then a punch) would cut short.
    kit::AddImage(*next, "UI/ButtonRight")->preserveAspect = true;
    auto* button = next->AddComponent<eng::Button>();

    auto* box = built.box->AddComponent<TutorialDialogueBox>();
    box->m_bg = built.panel;
    box->m_dialogueText = text;
    box->m_nextButton = next;
    eng::Ref<TutorialDialogueBox> boxRef(box);
    button->onClick.AddListener([boxRef] {
        if (boxRef) {
            boxRef->ButtonPressed();
        }
    });
    auto* snapshot = built.box->AddComponent<eng::SnapshotText>();
    snapshot->key = "dialogue";
    snapshot->read = [boxRef] { return boxRef ? boxRef->ShownText() : std::string(); };
}

// The plain pointer lives on the canvas, over the panel and the tray, so it can point at a
// display as well as at a card.
eng::GameObject* BuildCanvasPointer(eng::Scene& scene, TutorialScene& built) {
    const eng::Vec2 pivot{kPointerTip.x / kPointerSize.x, 1 - kPointerTip.y / kPointerSize.y};
    eng::GameObject* pointer =
        kit::Make(scene, "Pointer", &built.canvas->transform(), {0, 0}, {0, 0}, kPointerSize, pivot);
    auto* image = pointer->AddComponent<eng::Image>("UI/Pointer");
    image->raycastTarget = false;
    Breathe(pointer);
    pointer->SetActive(false);
    return pointer;
}

TutorialManager* BuildManager(eng::Scene& scene, const TutorialScene& built, const std::vector<TutorialEvent*>& chain) {
    eng::GameObject* object = scene.CreateObject("TutorialManager");
    auto* manager = object->AddComponent<TutorialManager>();
    manager->m_mapManager = built.board;
    manager->m_dialogueObject = built.box;
    for (TutorialEvent* lesson : chain) {
        manager->m_tutorialEvents.emplace_back(lesson);
    }
    return manager;
}

void BuildTutorial(eng::Scene& scene, const eng::ScreenTuning& tuning) {
    TutorialScene built = BuildCommon(scene, tuning, 0.0f);
    if (!built.board) {
        return;
    }
    BuildDialogueBox(scene, built);

    eng::GameObject* glove = MakeGlove(scene, "GloveContainer", false);
    auto* cursor = glove->AddComponent<TutorialCursor>();
    const float arrowOffset = GameTuning().Float("arrowOffset", kDefaultGloveArrowOffset);
    cursor->m_up = MakeGloveArrow(scene, glove, "UI/ArrowUp", {0, arrowOffset, 0});
    cursor->m_down = MakeGloveArrow(scene, glove, "UI/ArrowDown", {0, -arrowOffset, 0});
    cursor->m_left = MakeGloveArrow(scene, glove, "UI/ArrowLeft", {-arrowOffset, 0, 0});
    cursor->m_right = MakeGloveArrow(scene, glove, "UI/ArrowRight", {arrowOffset, 0, 0});
    if (eng::GameObject* heroCard = scene.FindObject("HeroCard")) {
        eng::Vec3 at = heroCard->transform().Position();
        glove->transform().SetPosition({at.x, at.y, 0});
        cursor->ShowArrows({static_cast<float>(GameScreen::kHeroRow), static_cast<float>(GameScreen::kHeroColumn)});
    }

    // The lessons are made before the manager, so their first frame runs before the manager's.
    auto* introduction = scene.CreateObject("TutorialIntroductionEvent")->AddComponent<TutorialIntroductionEvent>();
    introduction->m_dialogueObject = built.box;
    introduction->m_dialogueUITransformPoint = built.lowerPoint;
    introduction->m_foodUIPosition = built.upperPoint;
    introduction->m_midMovePoint = built.upperPoint;
    introduction->m_foodUI = built.board->m_foodUI;

    auto* food = scene.CreateObject("TutorialGetFood")->AddComponent<TutorialGetFood>();
    food->m_dialogueUITransformPoint = built.lowerPoint;
    food->m_gloveContainer = glove;
    food->m_endingTransform = built.centrePoint;

    BuildManager(scene, built, {introduction, food});
}

void BuildTutorial2(eng::Scene& scene, const eng::ScreenTuning& tuning) {
    TutorialScene built = BuildCommon(scene, tuning, TutorialDialogueBox::kFadeInAlpha);
    if (!built.board) {
        return;
    }
    // The tray is laid out from the start here; the coins and points display waits for its step.
    for (const eng::Ref<eng::GameObject>& counter : built.board->m_foodUI) {
        if (counter) {
            counter->SetActive(true);
        }
    }
    eng::GameObject* rewards = nullptr;
    if (built.tray) {
        rewards = scene.CreateObject("CoinsAndPoints", &built.tray->transform());
        rewards->AddComponent<eng::RectTransform>()->StretchToParent();
        for (const char* name : {"PointsIcon", "Points", "CoinsIcon", "Coins"}) {
            if (eng::Transform* part = built.tray->transform().Find(name)) {
                part->SetParent(&rewards->transform(), false);
            }
        }
        rewards->SetActive(false);
    }
    eng::GameObject* pointer = BuildCanvasPointer(scene, built);
    BuildDialogueBox(scene, built);

    auto* lesson = scene.CreateObject("TutorialServeGuest")->AddComponent<TutorialServeGuest>();
    lesson->m_dialogueUITransformPoint = built.lowerPoint;
    lesson->m_glovePointer = MakeGlove(scene, "GuestGlove", true);
    lesson->m_pointerObject = pointer;
    lesson->m_uiDisplayTransform = built.upperPoint;
    lesson->m_uiObjects = rewards;
    lesson->m_heartUITransform = built.tray ? built.tray->Find("HealthIcon") : nullptr;
    lesson->m_endingTransform = built.centrePoint;

    BuildManager(scene, built, {lesson});
}

}  // namespace

void RegisterTutorialScreens(eng::Engine& engine) {
    engine.screens().Register(kTutorialScreen, &BuildTutorial);
    engine.screens().Register(kTutorial2Screen, &BuildTutorial2);
}

}  // namespace tob
