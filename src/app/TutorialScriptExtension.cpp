/*
 * Adds a `tutorial` object to a script snapshot by reading the live scene, changing nothing in it.
 * The manager leads to the current lesson and the dialogue box, and the lesson's concrete type
 * decides which pointer fields are filled in. A scene without a tutorial manager leaves the
 * snapshot as it was.
 */
#include "app/TutorialScriptExtension.h"

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "tutorial/TutorialCursor.h"
#include "tutorial/TutorialDialogueBox.h"
#include "tutorial/TutorialGetFood.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialServeGuest.h"

namespace tob {

namespace {

const char* Shown(bool shown) {
    return shown ? "shown" : "hidden";
}

// An unset reference counts as hidden, so callers need no null check of their own.
bool Active(const eng::Ref<eng::GameObject>& object) {
    return object && object->ActiveInHierarchy();
}

}  // namespace

void TutorialScriptExtension::AddToSnapshot(nlohmann::json& snapshot, eng::Engine& engine) {
    eng::Scene& scene = engine.scene();
    TutorialManager* manager = scene.FindObjectOfType<TutorialManager>(true);
    if (!manager) {
        return;
    }
    nlohmann::json t = nlohmann::json::object();
    TutorialEvent* lesson = manager->CurrentEvent();
    // Between lessons the key stays, with a JSON null; `step` does the same.
    t["lesson"] = lesson ? nlohmann::json(lesson->LessonName()) : nlohmann::json();
    t["lessonIndex"] = manager->m_currentEventIndex;
    t["step"] = lesson ? nlohmann::json(lesson->DialogueIndex()) : nlohmann::json();
    TutorialDialogueBox* box =
        manager->m_dialogueObject ? manager->m_dialogueObject->GetComponent<TutorialDialogueBox>() : nullptr;
    // Without a box these three keys are absent, not null.
    if (box) {
        t["boxBusy"] = box->m_isBusy;
        t["nextButton"] = Shown(box->NextButtonShown());
        t["panelAlpha"] = box->m_bg ? box->m_bg->color.a : 0.0f;
    }
    bool glove = false;
    nlohmann::json arrows = nlohmann::json::array();
    // A null lesson fails both casts, which leaves the glove hidden and the arrows empty.
    if (auto* food = dynamic_cast<TutorialGetFood*>(lesson)) {
        glove = Active(food->m_gloveContainer);
        TutorialCursor* cursor =
            food->m_gloveContainer ? food->m_gloveContainer->GetComponent<TutorialCursor>() : nullptr;
        // Arrows are listed only while the glove itself is active, so a hidden glove gives an
        // empty array.
        if (glove && cursor) {
            for (const std::string& arrow : cursor->ShownArrows()) {
                arrows.push_back(arrow);
            }
        }
    } else if (auto* guest = dynamic_cast<TutorialServeGuest*>(lesson)) {
        glove = Active(guest->m_glovePointer);
        t["pointer"] = Shown(Active(guest->m_pointerObject));
    }
    t["arrows"] = arrows;
    t["glove"] = Shown(glove);
    snapshot["tutorial"] = t;
}

}  // namespace tob
