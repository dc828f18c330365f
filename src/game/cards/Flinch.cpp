#include "game/cards/Flinch.h"

#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"

namespace tob {

namespace {

constexpr eng::Color kHurtTint{1.0f, 0.42f, 0.36f, 1.0f};
constexpr float kFlashSeconds = 0.12f;
constexpr float kShakeSeconds = 0.4f;
constexpr float kShakeStrength = 0.12f;
constexpr int kShakeVibrato = 20;

}  // namespace

void Flinch(eng::SpriteRenderer& picture) {
    eng::Scene& scene = picture.scene();
    eng::Ref<eng::SpriteRenderer> ref(&picture);
    auto get = [ref]() { return ref ? ref->color : eng::Color::White(); };
    auto set = [ref](eng::Color c) {
        if (ref) {
            ref->color = c;
        }
    };
    auto flash = eng::tween::MakeSequence(scene);
    flash.Append(eng::tween::To(scene, picture.LifeToken(), get, set, kHurtTint, kFlashSeconds));
    flash.Append(eng::tween::To(scene, picture.LifeToken(), get, set, eng::Color::White(), kFlashSeconds));
    // A punch rather than a random shake: it draws nothing from the game's random generator, so
    // a hit changes no later card.
    eng::tween::PunchPosition(picture.transform(), {kShakeStrength, 0, 0}, kShakeSeconds, kShakeVibrato);
}

}  // namespace tob
