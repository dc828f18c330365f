/*
 * Keeps named clips and trigger names, and runs one clip at a time. SetTrigger resolves a trigger
 * to a state and hands it to Play, which stops the old clip before building the new one.
 */
#include "platform/Animator.h"

#include <exception>

#include "platform/Log.h"

namespace eng {

void Animator::AddState(std::string name, Clip clip) {
    m_states[std::move(name)] = std::move(clip);
}

void Animator::MapTrigger(std::string trigger, std::string state) {
    m_triggers[std::move(trigger)] = std::move(state);
}

void Animator::SetTrigger(const std::string& trigger) {
    auto mapped = m_triggers.find(trigger);
    // A mapping wins even when a state has the trigger's own name.
    const std::string& state = mapped != m_triggers.end() ? mapped->second : trigger;
    if (!HasState(state)) {
        Log::Warning("Animator on '" + name() + "': trigger '" + trigger + "' has no state '" + state + "'");
        return;
    }
    Play(state);
}

void Animator::Play(const std::string& state) {
    auto found = m_states.find(state);
    if (found == m_states.end()) {
        Log::Warning("Animator on '" + name() + "': no state '" + state + "'");
        return;
    }
    Stop();
    // Set before the clip is built, so a state with an empty clip, or one that throws, still
    // becomes the current state.
    m_current = state;
    if (!found->second) {
        return;
    }
    // Copied: the clip may add or replace states of this animator while it builds.
    Clip clip = found->second;
    // If the clip throws, m_running stays empty from the Stop above, and IsPlaying does not report
    // the old clip.
    try {
        m_running = clip(gameObject());
    } catch (const std::exception& e) {
        Log::Error("Animator on '" + name() + "': state '" + state + "' failed to start: " + e.what());
    } catch (...) {
        Log::Error("Animator on '" + name() + "': state '" + state + "' failed to start");
    }
}

void Animator::Stop() {
    m_running.Kill(false);
    m_running = {};
}

bool Animator::HasState(const std::string& stateName) const {
    return m_states.contains(stateName);
}

bool Animator::IsPlaying() const {
    return m_running.IsActive();
}

void Animator::OnDestroy() {
    Stop();
}

}  // namespace eng
