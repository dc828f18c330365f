#pragma once

#include <string>
#include <vector>

#include "platform/Coroutine.h"
#include "platform/Object.h"
#include "ui/Labels.h"

namespace tob {

// The speech part of the chef's visible object: a bubble with one line of text. A display shows
// its line for the given seconds; a later display replaces the text of a running one, and the end
// of the earlier display hides the bubble (displays are never cancelled).
class HeroCard : public eng::Component {
public:
    eng::Ref<eng::GameObject> m_dialogueObject;
    Label m_dialogue;

    // Shows one line picked uniformly from `lines` for `waittime` seconds. Nothing for no lines.
    void SelectDialogueLines(const std::vector<std::string>& lines, float waittime);

    // The HeroCard of a chef's visible object; one with a bubble of its own is added when the
    // template brings none.
    static HeroCard* AttachTo(eng::GameObject& visible);

    // The chef's face follows the run: wincing for a moment after a hit (with a red flash and a
    // shake), sad from a fatal one on. A chef without mood pictures keeps its face.
    void ShowHit(bool fatal);
    // The picture path drawn now.
    std::string FacePicture() const;

    bool IsBubbleShown() const {
        return m_bubbleShown;
    }
    const std::string& ShownLine() const {
        return m_shownLine;
    }

protected:
    void Awake() override;

private:
    eng::Task DisplayDialogue(std::string line, float waittime);
    eng::Task WinceCoroutine();
    void SetFace(const char* mood);
    void ShowBubble(const std::string& line, bool shown);

    bool m_bubbleShown = false;
    bool m_sad = false;
    int m_winces = 0;
    std::string m_basePicture;
    std::string m_shownLine;
};

}  // namespace tob
