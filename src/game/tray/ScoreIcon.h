#pragma once

#include "platform/Coroutine.h"
#include "platform/Object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace tob {

// The points icon that flies to the points display: each time it is shown it is fully opaque,
// then after kFadeDelaySeconds it fades out over kFadeSeconds (smoothstep), by itself.
// The amount text that rides on the icon (m_label, a child; may be absent) fades with it.
class ScoreIcon : public eng::Component {
public:
    static constexpr float kFadeDelaySeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.5f;

    eng::Ref<eng::Image> m_image;
    eng::Ref<eng::Text> m_label;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    eng::Task FadeCoroutine();
    void SetAlpha(float alpha);
};

}  // namespace tob
