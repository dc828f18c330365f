/*
 * Keeps one process-wide set of files whose last save failed and turns save results into events.
 * Every failure fires Failed, while Recovered waits until the set is empty again.
 */
#include "data/SaveStatus.h"

#include <set>

#include "platform/SettingsStore.h"

namespace tob {

namespace {

// The files whose last save failed.
std::set<std::string>& FailingFiles() {
    static std::set<std::string> files;
    return files;
}

}  // namespace

eng::Event<const std::string&>& SaveStatus::Failed() {
    static eng::Event<const std::string&> event("SaveStatus.Failed");
    return event;
}

eng::Event<>& SaveStatus::Recovered() {
    static eng::Event<> event("SaveStatus.Recovered");
    return event;
}

void SaveStatus::ReportFailure(const std::string& file, const std::string& reason) {
    FailingFiles().insert(file);
    Failed().Invoke(reason);
}

void SaveStatus::ReportSuccess(const std::string& file) {
    // erase gives 0 for a file that wasn't failing, so ordinary saves stay quiet. With two files
    // failing, the first to succeed returns here and the second fires Recovered.
    if (FailingFiles().erase(file) == 0 || !FailingFiles().empty()) {
        return;
    }
    Recovered().Invoke();
}

bool SaveStatus::Failing() {
    return !FailingFiles().empty();
}

void SaveStatus::Watch(eng::SettingsStore& settings) {
    const std::string file = settings.Path();
    settings.SetSaveListener([file](bool saved, const std::string& error) {
        if (saved) {
            ReportSuccess(file);
        } else {
            ReportFailure(file, "settings not saved: " + error);
        }
    });
}

}  // namespace tob
