/*
 * Drives a tutorial's talking box: recolours rich text for contrast with its panel, fades the
 * background, scales the next button and passes on its clicks. SetText() runs the string through
 * ReadableRuns(), which rewrites hex colour tags by way of HSL, so that lightness can change
 * alone. Fades are coroutines on the box, while the button's scale is a tween kept in
 * m_buttonScale, which is finished before a new one starts. Clicks leave through a static event,
 * so listeners need no pointer to the box.
 */
#include "tutorial/TutorialDialogueBox.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string_view>

#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RichText.h"
#include "platform/Text.h"
#include "platform/Tween.h"

namespace tob {

namespace {

constexpr std::string_view kColourTag = "<color=";
constexpr float kLightnessStep = 0.005f;

float Linear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(eng::Color c) {
    return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

struct Hsl {
    float h = 0;
    float s = 0;
    float l = 0;
};

Hsl ToHsl(eng::Color c) {
    const float high = std::max({c.r, c.g, c.b});
    const float low = std::min({c.r, c.g, c.b});
    Hsl out;
    out.l = (high + low) / 2;
    const float d = high - low;
    // A grey has no hue, and returning here with h and s at 0 also avoids dividing by zero.
    if (d <= 0) {
        return out;
    }
    out.s = out.l > 0.5f ? d / (2 - high - low) : d / (high + low);
    if (high == c.r) {
        // The added 6 keeps the hue from going negative: (1, 0, 0.5) gives -0.5 + 6 = 5.5, or
        // about 0.917 after the division by 6.
        out.h = (c.g - c.b) / d + (c.g < c.b ? 6.0f : 0.0f);
    } else if (high == c.g) {
        out.h = (c.b - c.r) / d + 2;
    } else {
        out.h = (c.r - c.g) / d + 4;
    }
    out.h /= 6;
    return out;
}

float HueChannel(float p, float q, float t) {
    // One wrap is enough, since the callers pass a hue in 0 to 1 shifted by at most a third.
    t = t < 0 ? t + 1 : (t > 1 ? t - 1 : t);
    if (t < 1.0f / 6) {
        return p + (q - p) * 6 * t;
    }
    if (t < 0.5f) {
        return q;
    }
    if (t < 2.0f / 3) {
        return p + (q - p) * (2.0f / 3 - t) * 6;
    }
    return p;
}

eng::Color FromHsl(Hsl c, float alpha) {
    if (c.s <= 0) {
        return {c.l, c.l, c.l, alpha};
    }
    const float q = c.l < 0.5f ? c.l * (1 + c.s) : c.l + c.s - c.l * c.s;
    const float p = 2 * c.l - q;
    return {HueChannel(p, q, c.h + 1.0f / 3), HueChannel(p, q, c.h), HueChannel(p, q, c.h - 1.0f / 3), alpha};
}

// Whole 8-bit channels, as the tag will carry them.
eng::Color Quantised(eng::Color c) {
    auto q = [](float v) { return std::round(std::clamp(v, 0.0f, 1.0f) * 255) / 255; };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

eng::Color ReadableShade(eng::Color colour, eng::Color panel, float ratio) {
    if (TutorialDialogueBox::ContrastRatio(colour, panel) >= ratio) {
        return colour;
    }
    // Away from the panel: darker on a light panel, lighter on a dark one.
    const float step = Luminance(panel) > 0.18f ? -kLightnessStep : kLightnessStep;
    Hsl shade = ToHsl(colour);
    eng::Color out = colour;
    while (TutorialDialogueBox::ContrastRatio(out, panel) < ratio && shade.l > 0 && shade.l < 1) {
        shade.l = std::clamp(shade.l + step, 0.0f, 1.0f);
        // The ratio is measured on the rounded colour, so the hex tag written later holds exactly
        // the shade that was tested.
        out = Quantised(FromHsl(shade, colour.a));
    }
    return out;
}

std::string Hex(eng::Color c) {
    auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    return buffer;
}

}  // namespace

eng::Event<> TutorialDialogueBox::NextButtonPressed{"NextButtonPressed"};

float TutorialDialogueBox::ContrastRatio(eng::Color a, eng::Color b) {
    const float la = Luminance(a);
    const float lb = Luminance(b);
    // The 0.05 keeps the divisor above zero, and the order of the arguments does not matter: black
    // and white give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

std::string TutorialDialogueBox::ReadableRuns(const std::string& text, eng::Color panel) {
    std::string out;
    size_t at = 0;
    while (at < text.size()) {
        const size_t tag = text.find(kColourTag, at);
        const size_t close = tag == std::string::npos ? std::string::npos : text.find('>', tag);
        // Without another complete tag the rest is copied as it stands, including a tag that lacks
        // its closing bracket.
        if (close == std::string::npos) {
            out.append(text, at, std::string::npos);
            break;
        }
        std::string value = text.substr(tag + kColourTag.size(), close - tag - kColourTag.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
            value = value.substr(1, value.size() - 2);
        }
        out.append(text, at, tag - at);
        // Named colours and hex values that do not parse give no colour, and their tag is copied
        // unchanged below.
        const std::optional<eng::Color> colour = value.rfind('#', 0) == 0 ? eng::Color::FromHex(value) : std::nullopt;
        if (colour) {
            out += std::string(kColourTag) + Hex(ReadableShade(*colour, panel, kReadableContrast)) + ">";
        } else {
            out.append(text, tag, close + 1 - tag);
        }
        // The coloured words and their closing tag are copied on the next pass, as the text before
        // the following tag or the end.
        at = close + 1;
    }
    return out;
}

void TutorialDialogueBox::Awake() {
    HideVisibleNextButton(kStartHideSeconds);
}

void TutorialDialogueBox::SetText(const std::string& text) {
    if (m_dialogueText) {
        m_dialogueText->text = ReadableRuns(text, m_panelColour);
    }
}

std::string TutorialDialogueBox::ShownText() const {
    if (!m_dialogueText) {
        return "";
    }
    return eng::PlainText(eng::ParseRichText(m_dialogueText->text, m_dialogueText->richText));
}

void TutorialDialogueBox::FadeInBG(float time) {
    if (m_bg) {
        // A finished fade-out leaves the panel inactive, so it must be switched on to be seen.
        m_bg->gameObject().SetActive(true);
    }
    StartCoroutine(FadeBG(kFadeInAlpha, time, false));
}

void TutorialDialogueBox::FadeOutBG(float time) {
    if (m_bg) {
        m_bg->gameObject().SetActive(true);
    }
    StartCoroutine(FadeBG(kFadeOutAlpha, time, true));
}

eng::Task TutorialDialogueBox::FadeBG(float target, float time, bool deactivateAtEnd) {
    eng::Ref<eng::Image> panel = m_bg;
    if (!panel) {
        co_return;
    }
    const float start = panel->color.a;
    float t = 0.0f;
    while (t < 1.0f) {
        if (!panel) {
            co_return;
        }
        panel->color.a = start + (target - start) * t;
        co_await eng::NextFrame{};
        // A time of zero or less finishes after one frame; otherwise a 0.5 s fade with 0.1 s
        // frames moves t by 0.2 each time.
        t += time > 0.0f ? scene().DeltaTime() / time : 1.0f;
    }
    if (!panel) {
        co_return;
    }
    // The loop stops once t reaches 1 without drawing that value, so the exact target is set here.
    panel->color.a = target;
    if (deactivateAtEnd) {
        panel->gameObject().SetActive(false);
    }
}

void TutorialDialogueBox::FinishScaleTween() {
    // A hide that is still shrinking ends at scale 0 first, so the next showing grows from 0.
    if (m_buttonScale.IsActive()) {
        m_buttonScale.Kill(true);
    }
}

void TutorialDialogueBox::ShowVisibleNextButton(float time) {
    if (!m_nextButton) {
        return;
    }
    FinishScaleTween();
    m_nextButton->SetActive(true);
    m_buttonScale = eng::tween::Scale(m_nextButton->transform(), 1.0f, time);
}

void TutorialDialogueBox::HideVisibleNextButton(float time) {
    if (!m_nextButton) {
        return;
    }
    FinishScaleTween();
    m_buttonScale = eng::tween::Scale(m_nextButton->transform(), 0.0f, time);
    m_nextButton->SetActive(false);
}

bool TutorialDialogueBox::NextButtonShown() const {
    // ActiveInHierarchy() is also false under an inactive parent, so a button that is itself
    // switched on may still count as not shown.
    return m_nextButton && m_nextButton->ActiveInHierarchy();
}

void TutorialDialogueBox::ButtonPressed() {
    if (m_isBusy) {
        return;
    }
    eng::Engine::Get().sound().Play(kClickSound);
    NextButtonPressed.Invoke();
}

}  // namespace tob
