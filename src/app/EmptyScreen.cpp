/*
 * Builds a small screen that exercises input, picking, tweens, sound, text and buttons without any
 * game code. RegisterEmptyScreen hands the builder to the engine, and the scene is filled when the
 * screen is loaded. From then on two paths react to the player: PickProbe polls the input each
 * update and casts into the world, while the button calls a listener that raises a shared click
 * count. A snapshot entry reads that same count, so scripts can check it.
 */
#include "app/EmptyScreen.h"

#include <memory>
#include <string>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/RectTransform.h"
#include "platform/SnapshotText.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace tob {

namespace {

using namespace eng;

// Picks the world picture under a click and gives it a little punch.
class PickProbe : public Component {
protected:
    // Reacts to the frame in which the left button goes down or the first finger lands, and
    // ignores holding and releasing. A press that hits nothing, or a scene with no main camera,
    // has no effect.
    void Update() override {
        Input& input = Engine::Get().input();
        if (!input.GetMouseButtonDown(0) && !(input.TouchCount() > 0 && input.GetTouch(0).phase == TouchPhase::Began)) {
            return;
        }
        // A finger on the screen takes precedence over the mouse position.
        Vec2 screen = input.TouchCount() > 0 ? input.GetTouch(0).position : input.MousePosition();
        Camera* camera = Camera::Main();
        if (!camera) {
            return;
        }
        RaycastHit hit = Physics::RaycastFromScreen(scene(), *camera, screen);
        if (hit) {
            Log::Info("picked " + hit.object->name + " (" + hit.tag + ")");
            tween::PunchScale(hit.object->transform(), {0.2f, 0.2f, 0}, 0.4f);
            Engine::Get().sound().Play("ButtonClick");
        }
    }
};

// Makes a UI object with a fixed size. The same anchor is passed twice, so the object hangs from
// one point of its parent: the title uses {0.5, 1} with y -220, placing it below the middle of the
// top edge.
GameObject* MakeUi(Scene& scene, const std::string& name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject* object = scene.CreateObject(name, parent);
    object->AddComponent<RectTransform>()->Place(anchor, anchor, {0.5f, 0.5f}, position, size);
    return object;
}

void BuildEmptyScreen(Scene& scene, const ScreenTuning&) {
    GameObject* cameraObject = scene.CreateObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform().localPosition = {0, 0, -10};
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 9.6f;
    camera->minHalfWidth = 5.4f;
    camera->backgroundColor = Color::FromHex("#F6E7CF").value_or(Color::White());
    cameraObject->AddComponent<CameraShake>();

    GameObject* picture = scene.CreateObject("TestPicture");
    picture->tag = "Card";
    picture->transform().localPosition = {0, 2.5f, 0};
    auto* sprite = picture->AddComponent<SpriteRenderer>();
    sprite->picture = "Foods/HaGow";
    sprite->size = {3, 3};
    // Same size as the sprite, so the whole picture can be hit.
    picture->AddComponent<BoxCollider2D>()->size = {3, 3};
    scene.CreateObject("PickProbe")->AddComponent<PickProbe>();

    GameObject* canvasObject = scene.CreateObject("Canvas");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = &canvasObject->transform();

    GameObject* title = MakeUi(scene, "Title", canvas, {0.5f, 1}, {0, -220}, {1000, 200});
    auto* titleText = title->AddComponent<Text>("<color=#B5452B>Tobberly</color>\nengine test screen");
    titleText->fontSize = 80;
    titleText->color = Color::FromHex("#4A2C1D").value_or(Color::Black());

    // Held by a shared pointer because the snapshot reader and the click listener both outlive
    // this function and must see the same number.
    auto clicks = std::make_shared<int>(0);
    GameObject* counter = MakeUi(scene, "Counter", canvas, {0.5f, 0}, {0, 620}, {900, 120});
    auto* counterText = counter->AddComponent<Text>("Clicked 0 times");
    counterText->fontSize = 60;
    counterText->color = Color::FromHex("#4A2C1D").value_or(Color::Black());
    auto* snapshot = counter->AddComponent<SnapshotText>();
    snapshot->key = "clicks";
    snapshot->read = [clicks] { return std::to_string(*clicks); };

    GameObject* buttonObject = MakeUi(scene, "TestButton", canvas, {0.5f, 0}, {0, 420}, {600, 180});
    buttonObject->AddComponent<Image>("UI/ButtonWide")->color = Color::FromHex("#E8A33D").value_or(Color::White());
    auto* button = buttonObject->AddComponent<Button>();
    GameObject* label = scene.CreateObject("Label", &buttonObject->transform());
    label->AddComponent<RectTransform>()->StretchToParent();
    auto* labelText = label->AddComponent<Text>("Click me");
    labelText->fontSize = 64;
    // The listener keeps checked references rather than raw pointers, so a click after the text or
    // button is gone still counts but touches neither.
    Ref<Text> counterRef = counterText;
    Ref<GameObject> buttonRef = buttonObject;
    button->onClick.AddListener([clicks, counterRef, buttonRef] {
        ++*clicks;
        if (counterRef) {
            counterRef->text = "Clicked " + std::to_string(*clicks) + (*clicks == 1 ? " time" : " times");
        }
        if (buttonRef) {
            tween::PunchScale(buttonRef->transform(), {0.15f, 0.15f, 0}, 0.3f);
        }
        Engine::Get().sound().Play("ButtonClick");
    });
}

}  // namespace

// Stores the builder under the name; nothing is created until the screen is loaded.
void RegisterEmptyScreen(Engine& engine) {
    engine.screens().Register("Empty", BuildEmptyScreen);
}

}  // namespace tob
