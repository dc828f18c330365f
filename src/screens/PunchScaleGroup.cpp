/*
 * Runs one endless coroutine that punches the scale of the listed objects in turn, and restarts it
 * when the group is enabled again.
 */
#include "screens/PunchScaleGroup.h"

#include "platform/Tween.h"

namespace tob {

void PunchScaleGroup::Start() {
    m_started = true;
    StartCoroutine(PunchLoop());
}

void PunchScaleGroup::OnEnable() {
    // Before Start has run there is no loop to replace, and starting one here would leave two
    // running.
    if (m_started) {
        StopAllCoroutines();
        StartCoroutine(PunchLoop());
    }
}

eng::Task PunchScaleGroup::PunchLoop() {
    while (true) {
        co_await eng::WaitSeconds{_delay};
        for (const eng::Ref<eng::GameObject>& object : _objects) {
            if (object) {
                eng::tween::PunchScale(object->transform(), {_additiveScale, _additiveScale, 0}, _speed, kVibrato,
                                       kElasticity);
            }
            // The wait also follows an empty reference, so with the defaults a pass over three
            // objects takes 3 + 3 * 0.5 = 4.5 s.
            co_await eng::WaitSeconds{_delayInBetween};
        }
    }
}

}  // namespace tob
