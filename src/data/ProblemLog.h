#pragma once

#include <string>
#include <vector>

namespace tob {

// Where content problems go: each one becomes an error line of the log and, when a list was
// given (the content check), an entry of that list. A problem names its place the same way
// everywhere: the file, the record as gameData[index] with its name, and the key.
class ProblemLog {
public:
    explicit ProblemLog(std::vector<std::string>* collected = nullptr);

    void Report(const std::string& problem);
    int Count() const {
        return m_count;
    }

    // "data/heroes.json: gameData[2] "Fenwa"" (a record without a usable name: "(no name)").
    static std::string RecordPlace(const std::string& file, size_t index, const std::string& name);

private:
    std::vector<std::string>* m_collected;
    int m_count = 0;
};

}  // namespace tob
