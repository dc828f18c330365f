#pragma once

#include <string>
#include <vector>

namespace tob {

// Where content problems go: into the list when one was given (the content check, whose caller
// prints them), else into the log as error lines (a repository loading its file). A problem names
// its place the same way everywhere: the file, the record as gameData[index] with its name, and
// the key.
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
