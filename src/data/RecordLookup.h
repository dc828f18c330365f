#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/ProblemLog.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace tob {

// Lookups of content records by name, shared by the repositories.
class RecordLookup {
public:
    // Lower case by the invariant rules for the letters content names use (A to Z); every other
    // byte, UTF-8 included, is kept as it is.
    static std::string LowerInvariant(std::string_view text);
    static bool EqualIgnoringCase(std::string_view a, std::string_view b);

    // The first record (in file order) whose name matches; null when none does. Duplicate names
    // are reported when the file is loaded (ReportDuplicateNames), so a lookup takes the first
    // without logging each time.
    template <typename T>
    static std::shared_ptr<const T> FindByName(const std::vector<std::shared_ptr<const T>>& records,
                                               std::string_view name, bool ignoreCase);

    // A uniform pick through the game's generator: an index drawn from [0, count). Null (and an
    // error line naming the file) when the list is empty.
    template <typename T>
    static std::shared_ptr<const T> PickUniform(const std::vector<std::shared_ptr<const T>>& records,
                                                const std::string& file);

    // The index of the record in the list (by identity), or the list's size when it is not there.
    template <typename T>
    static size_t IndexOf(const std::vector<std::shared_ptr<const T>>& records, const T* record);

    // The records as the shared, read-only entries a repository hands out.
    template <typename T>
    static std::vector<std::shared_ptr<const T>> Seal(std::vector<T> records);

    // One problem per record whose name (compared without regard to case, as the lookups do)
    // repeats an earlier one's; names the file, both records and the key.
    template <typename T>
    static void ReportDuplicateNames(const std::vector<T>& records, const std::string& file, ProblemLog& problems);
};

template <typename T>
std::shared_ptr<const T> RecordLookup::FindByName(const std::vector<std::shared_ptr<const T>>& records,
                                                  std::string_view name, bool ignoreCase) {
    for (const auto& record : records) {
        const bool same = ignoreCase ? EqualIgnoringCase(record->name, name) : record->name == name;
        if (same) {
            return record;
        }
    }
    return nullptr;
}

template <typename T>
std::shared_ptr<const T> RecordLookup::PickUniform(const std::vector<std::shared_ptr<const T>>& records,
                                                   const std::string& file) {
    if (records.empty()) {
        eng::Log::Error(file + ": no records to pick from (the list is empty)");
        return nullptr;
    }
    const int index = eng::Random::RangeExclusive(0, static_cast<int>(records.size()));
    return records[static_cast<size_t>(index)];
}

template <typename T>
size_t RecordLookup::IndexOf(const std::vector<std::shared_ptr<const T>>& records, const T* record) {
    for (size_t i = 0; i < records.size(); ++i) {
        if (records[i].get() == record) {
            return i;
        }
    }
    return records.size();
}

template <typename T>
std::vector<std::shared_ptr<const T>> RecordLookup::Seal(std::vector<T> records) {
    std::vector<std::shared_ptr<const T>> sealed;
    sealed.reserve(records.size());
    for (T& record : records) {
        sealed.push_back(std::make_shared<const T>(std::move(record)));
    }
    return sealed;
}

template <typename T>
void RecordLookup::ReportDuplicateNames(const std::vector<T>& records, const std::string& file, ProblemLog& problems) {
    for (size_t later = 1; later < records.size(); ++later) {
        for (size_t earlier = 0; earlier < later; ++earlier) {
            if (!EqualIgnoringCase(records[earlier].name, records[later].name)) {
                continue;
            }
            problems.Report(ProblemLog::RecordPlace(file, later, records[later].name) +
                            ": key \"name\" repeats the name of gameData[" + std::to_string(earlier) +
                            "]; lookups by name find gameData[" + std::to_string(earlier) + "]");
            break;
        }
    }
}

}  // namespace tob
