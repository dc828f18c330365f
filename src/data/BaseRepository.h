#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/DataSources.h"
#include "data/GameData.h"
#include "data/JsonRecordReader.h"
#include "data/ProblemLog.h"
#include "platform/Log.h"

namespace tob {

// The part of BaseRepository that does not depend on the record type: finding and parsing the
// text. See BaseRepository.
class BaseRepositoryCore {
public:
    explicit BaseRepositoryCore(DataSources sources);

    // The text of the game's text resource named fileName ("heroes" is data/heroes.json under the
    // assets folder), or nothing when it cannot be read (the resource loader logs which file).
    std::optional<std::string> LoadDataAsJson(const std::string& fileName) const;

    // "data/heroes.json" for "heroes".
    static std::string ContentPath(const std::string& resourceName);
    // The record's "name" when it is a string, else empty (for naming the record in problems).
    static std::string RecordName(const nlohmann::json& record);
    // The data directory's path followed directly by fileName ("/userData.json").
    std::string PersistentPath(const std::string& fileName) const;

    const DataSources& Sources() const {
        return m_sources;
    }

protected:
    // Parses the content resource into root and returns its gameData array, or null when there is
    // no usable array (missing, empty, malformed; each reported).
    const nlohmann::json* ParseContent(const std::string& fileName, nlohmann::json& root, ProblemLog& problems) const;
    // The profile-like file at PersistentPath(fileName) as a JSON object, or nothing (with the
    // fixed lines "Cannot load data" for an empty file and "Exception loading" for any other
    // failure, each followed by a line that says what was wrong).
    std::optional<nlohmann::json> ReadPersistentJson(const std::string& fileName) const;
    // "Exception loading", then one error line per detail.
    static void LogPersistentFailure(const std::vector<std::string>& details);

private:
    DataSources m_sources;
};

// The generic loader of records of type T (T::FromJson(JsonRecordReader&) maps one record).
// It holds no state beyond where it reads from.
template <typename T>
class BaseRepository : public BaseRepositoryCore {
public:
    explicit BaseRepository(DataSources sources = DataSources::Current()) : BaseRepositoryCore(std::move(sources)) {
    }

    // A new list of the records of the content resource fileName, in file order. A missing,
    // empty or malformed resource gives an empty list; an empty one logs "Cannot load <name>
    // data!". A record that is not an object is left out; a key of the wrong type or a missing
    // key takes the field's default and the record stays. Every problem names file, record and
    // key; it is added to `collected` when that is given, else logged.
    std::vector<T> GetGameData(const std::string& fileName, std::vector<std::string>* collected = nullptr) const;

    // One T read from the file at the data directory's path followed by fileName, or nothing:
    // the file is missing, unreadable, empty or malformed, or a key has the wrong type. Missing
    // keys take their defaults (logged as warnings).
    std::optional<T> GetPersistentData(const std::string& fileName) const;
};

template <typename T>
std::vector<T> BaseRepository<T>::GetGameData(const std::string& fileName, std::vector<std::string>* collected) const {
    ProblemLog problems(collected);
    GameData<T> data;
    nlohmann::json root;
    const nlohmann::json* records = ParseContent(fileName, root, problems);
    if (!records) {
        return data.gameData;
    }
    const std::string path = ContentPath(fileName);
    for (size_t i = 0; i < records->size(); ++i) {
        const nlohmann::json& record = (*records)[i];
        const std::string place = ProblemLog::RecordPlace(path, i, RecordName(record));
        if (!record.is_object()) {
            problems.Report(place + ": is " + JsonRecordReader::Describe(record) + ", expected an object; left out");
            continue;
        }
        JsonRecordReader reader(record, place);
        data.gameData.push_back(T::FromJson(reader));
        reader.CheckUnknownKeys();
        for (const std::string& problem : reader.Problems()) {
            problems.Report(problem);
        }
    }
    return data.gameData;
}

template <typename T>
std::optional<T> BaseRepository<T>::GetPersistentData(const std::string& fileName) const {
    std::optional<nlohmann::json> root = ReadPersistentJson(fileName);
    if (!root) {
        return std::nullopt;
    }
    JsonRecordReader reader(*root, PersistentPath(fileName), JsonRecordReader::KeyPolicy::MissingKeysTakeDefaults);
    T value = T::FromJson(reader);
    reader.CheckUnknownKeys();
    if (!reader.Problems().empty()) {
        LogPersistentFailure(reader.Problems());
        return std::nullopt;
    }
    for (const std::string& note : reader.Notes()) {
        eng::Log::Warning(note);
    }
    return value;
}

}  // namespace tob
