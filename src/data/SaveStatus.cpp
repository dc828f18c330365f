#include "data/SaveStatus.h"

namespace tob {

namespace {

bool g_failing = false;

}  // namespace

eng::Event<const std::string&>& SaveStatus::Failed() {
    static eng::Event<const std::string&> event("SaveStatus.Failed");
    return event;
}

eng::Event<>& SaveStatus::Recovered() {
    static eng::Event<> event("SaveStatus.Recovered");
    return event;
}

void SaveStatus::ReportFailure(const std::string& reason) {
    g_failing = true;
    Failed().Invoke(reason);
}

void SaveStatus::ReportSuccess() {
    if (!g_failing) {
        return;
    }
    g_failing = false;
    Recovered().Invoke();
}

bool SaveStatus::Failing() {
    return g_failing;
}

}  // namespace tob
