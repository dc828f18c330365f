#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/Object.h"
#include "platform/Tween.h"

namespace eng {

// An animation player: named states, each a small clip of tweens made when the state starts, and
// named triggers that start states. A trigger plays the state of its own name unless it was
// mapped to another one. One clip runs at a time: starting a state kills (does not complete) the
// clip that was running. Unknown names are warned about and change nothing.
class Animator : public Component {
public:
    // Makes the clip's tweens on the animator's object and returns the handle that spans them
    // (a sequence, or a single tween).
    using Clip = std::function<TweenHandle(GameObject&)>;

    void AddState(std::string name, Clip clip);
    void MapTrigger(std::string trigger, std::string state);
    void SetTrigger(const std::string& trigger);
    void Play(const std::string& state);
    // Kills the running clip, if any.
    void Stop();

    // The state played last (it stays the current state after its clip has finished).
    const std::string& CurrentState() const {
        return m_current;
    }
    bool HasState(const std::string& name) const;
    bool IsPlaying() const;

protected:
    void OnDestroy() override;

private:
    std::unordered_map<std::string, Clip> m_states;
    std::unordered_map<std::string, std::string> m_triggers;
    std::string m_current;
    TweenHandle m_running;
};

}  // namespace eng
