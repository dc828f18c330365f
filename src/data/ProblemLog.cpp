/*
 * Counts content problems and sends each to the caller's list or the error log.
 */
#include "data/ProblemLog.h"

#include "platform/Log.h"

namespace tob {

ProblemLog::ProblemLog(std::vector<std::string>* collected) : m_collected(collected) {
}

void ProblemLog::Report(const std::string& problem) {
    // Counts before choosing the destination, so Count covers listed and logged problems alike.
    // The list is borrowed and must outlive this object.
    ++m_count;
    if (m_collected) {
        m_collected->push_back(problem);
        return;
    }
    eng::Log::Error(problem);
}

std::string ProblemLog::RecordPlace(const std::string& file, size_t index, const std::string& name) {
    std::string place = file + ": gameData[" + std::to_string(index) + "]";
    if (name.empty()) {
        return place + " (no name)";
    }
    return place + " \"" + name + "\"";
}

}  // namespace tob
