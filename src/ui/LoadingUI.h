#pragma once

#include <string>

#include "platform/Coroutine.h"
#include "platform/Object.h"

namespace eng {
class Text;
}

namespace tob {

// A text that cycles "Loading.", "Loading..", "Loading..." one step per wait while it is
// enabled; exactly one cycle runs at a time.
class LoadingUI : public eng::Component {
public:
    static constexpr float kDefaultWaitSeconds = 0.25f;
    static constexpr const char* kTexts[3] = {"Loading.", "Loading..", "Loading..."};

    eng::Ref<eng::Text> m_text;
    float m_animWaitTime = kDefaultWaitSeconds;
    eng::WaitSeconds m_wait;

    std::string ShownText() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    eng::Task LoadingCoroutine();
    void SetText(const char* text);

    bool m_creating = true;
};

}  // namespace tob
