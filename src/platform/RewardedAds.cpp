/*
 * Show settles an advert's result at once, from the mode in force at that moment, and queues it
 * with its callback; Poll hands the queued results out later, in the order of the calls. The
 * playing flag links the two: an accepted Show sets it, Poll clears it, and a Show that finds it
 * set queues a failure instead of looking at the mode.
 */
#include "platform/RewardedAds.h"

#include <utility>

#include "platform/Log.h"

namespace eng {

const char* AdResultName(AdResult result) {
    switch (result) {
        case AdResult::Finished:
            return "Finished";
        case AdResult::Skipped:
            return "Skipped";
        case AdResult::Failed:
            return "Failed";
    }
    return "Failed";
}

ScriptedAds::ScriptedAds(Mode mode) : m_mode(mode) {
}

void ScriptedAds::SetMode(Mode mode) {
    m_mode = mode;
}

std::optional<ScriptedAds::Mode> ScriptedAds::ParseMode(std::string_view word) {
    if (word == "unavailable") {
        return Mode::Unavailable;
    }
    if (word == "ready") {
        return Mode::Ready;
    }
    if (word == "finish") {
        return Mode::Finish;
    }
    if (word == "skip") {
        return Mode::Skip;
    }
    if (word == "fail") {
        return Mode::Fail;
    }
    return std::nullopt;
}

bool ScriptedAds::IsReady(const std::string& placement) const {
    return m_mode != Mode::Unavailable;
}

void ScriptedAds::Show(const std::string& placement, std::function<void(AdResult)> onResult) {
    ++m_shownCount;
    AdResult result = AdResult::Failed;
    if (m_playing) {
        Log::Warning("advert for " + placement + " asked for while another is still playing");
    } else {
        switch (m_mode) {
            case Mode::Unavailable:
                result = AdResult::Failed;
                break;
            case Mode::Fail:
                result = AdResult::Failed;
                break;
            case Mode::Ready:
            case Mode::Finish:
                result = AdResult::Finished;
                break;
            case Mode::Skip:
                result = AdResult::Skipped;
                break;
        }
        // Mode Fail occupies the slot until the next Poll, but Unavailable does not: nothing began
        // to play, so a second Show is judged by the mode again.
        m_playing = m_mode != Mode::Unavailable;
    }
    m_outcomes.push_back(Outcome{result, std::move(onResult)});
}

void ScriptedAds::Poll() {
    // Results queued by these callbacks (a Show from inside one) wait for the next Poll.
    std::vector<Outcome> due;
    due.swap(m_outcomes);
    // Cleared before the callbacks run, so that a Show from inside one is accepted. Clearing it
    // after the loop would wipe the flag which that Show has just set.
    m_playing = false;
    for (Outcome& outcome : due) {
        if (outcome.onResult) {
            outcome.onResult(outcome.result);
        }
    }
}

}  // namespace eng
