/*
 * Finds, reads and checks JSON text for the typed repositories, which turn the result into
 * records. Content comes from the game's assets through ParseContent, which reports problems to
 * the caller's ProblemLog; persistent files come from the data directory through
 * ReadPersistentJson, which logs them directly. Both check from the outside in, from readable to
 * not empty to valid JSON to the expected shape, and stop at the first failure that leaves nothing
 * usable. Neither reports such a failure by throwing: the caller gets null or nothing.
 */
#include "data/BaseRepository.h"

#include <utility>

#include "platform/Files.h"
#include "platform/JsonParse.h"
#include "platform/Resources.h"

namespace tob {

namespace {

constexpr const char* kContentFolder = "data/";
constexpr const char* kContentExtension = ".json";
constexpr const char* kGameDataKey = "gameData";
// The fixed error lines of a failed load.
constexpr const char* kEmptyContentPrefix = "Cannot load ";
constexpr const char* kEmptyContentSuffix = " data!";
constexpr const char* kEmptyPersistentLine = "Cannot load data";
constexpr const char* kPersistentFailureLine = "Exception loading";
// A profile is a few hundred bytes; a file past this is damaged and is never read into memory.
constexpr std::uintmax_t kMaxPersistentBytes = 1 << 20;

}  // namespace

BaseRepositoryCore::BaseRepositoryCore(DataSources sources) : m_sources(std::move(sources)) {
}

std::string BaseRepositoryCore::ContentPath(const std::string& resourceName) {
    return kContentFolder + resourceName + kContentExtension;
}

// GetGameData asks for the name before it knows the record is an object, so any JSON value must be
// accepted here. A record such as {"name": 7} gives an empty name, because get<std::string> would
// throw on a number.
std::string BaseRepositoryCore::RecordName(const nlohmann::json& record) {
    if (!record.is_object()) {
        return "";
    }
    const auto name = record.find("name");
    if (name == record.end() || !name->is_string()) {
        return "";
    }
    return name->get<std::string>();
}

std::string BaseRepositoryCore::PersistentPath(const std::string& fileName) const {
    // No separator is added, so fileName must bring its own leading slash: "/saves" and
    // "/userData.json" give "/saves/userData.json".
    return m_sources.DataDirectory + fileName;
}

std::optional<std::string> BaseRepositoryCore::LoadDataAsJson(const std::string& fileName) const {
    if (!m_sources.Assets) {
        eng::Log::Error(ContentPath(fileName) + ": no resources to read it from (no engine running)");
        return std::nullopt;
    }
    return m_sources.Assets->ReadText(ContentPath(fileName));
}

// The returned pointer points into `root`, so the caller must keep `root` alive and unchanged
// while it uses the records.
const nlohmann::json* BaseRepositoryCore::ParseContent(const std::string& fileName, nlohmann::json& root,
                                                       ProblemLog& problems) const {
    const std::string path = ContentPath(fileName);
    const std::optional<std::string> text = LoadDataAsJson(fileName);
    if (!text) {
        problems.Report(path + ": the content file cannot be read; no records loaded");
        return nullptr;
    }
    // Caught before parsing, so that an empty file gets its own fixed line and not a syntax error.
    // That line goes to the log even when the caller collects the problems.
    if (text->empty()) {
        eng::Log::Error(kEmptyContentPrefix + fileName + kEmptyContentSuffix);
        problems.Report(path + ": the content file is empty; no records loaded");
        return nullptr;
    }
    if (std::string error; !eng::ParseJson(*text, root, error)) {
        problems.Report(path + ": not valid JSON (" + error + "); no records loaded");
        return nullptr;
    }
    if (!root.is_object()) {
        problems.Report(path + ": expected an object with the key \"gameData\", found " +
                        JsonRecordReader::Describe(root) + "; no records loaded");
        return nullptr;
    }
    // Extra keys are reported but do not stop the load: {"gameData": [], "version": 2} gives one
    // problem and still returns the array.
    for (const auto& [key, value] : root.items()) {
        if (key != kGameDataKey) {
            problems.Report(path + ": key \"" + key + "\" is not part of a content file (only \"gameData\" is)");
        }
    }
    const auto records = root.find(kGameDataKey);
    if (records == root.end()) {
        problems.Report(path + ": key \"gameData\" is missing; no records loaded");
        return nullptr;
    }
    if (!records->is_array()) {
        problems.Report(path + ": key \"gameData\": expected an array of records, found " +
                        JsonRecordReader::Describe(*records) + "; no records loaded");
        return nullptr;
    }
    return &*records;
}

void BaseRepositoryCore::LogPersistentFailure(const std::vector<std::string>& details) {
    eng::Log::Error(kPersistentFailureLine);
    for (const std::string& detail : details) {
        eng::Log::Error(detail);
    }
}

std::optional<nlohmann::json> BaseRepositoryCore::ReadPersistentJson(const std::string& fileName) const {
    const std::string path = PersistentPath(fileName);
    if (m_sources.DataDirectory.empty()) {
        LogPersistentFailure({path + ": no data directory to read it from"});
        return std::nullopt;
    }
    // The size is checked before the text is read, so an oversized file never reaches memory. A
    // file of exactly 1048576 bytes still passes. When no size can be had, the read below decides
    // what is wrong.
    if (const auto size = eng::files::FileSize(path); size && *size > kMaxPersistentBytes) {
        LogPersistentFailure({path + ": the file is " + std::to_string(*size) +
                              " bytes, far more than a profile ever takes (at most " +
                              std::to_string(kMaxPersistentBytes) + ")"});
        return std::nullopt;
    }
    const std::optional<std::string> text = eng::files::ReadText(path);
    if (!text) {
        // Existence is asked only after a failed read, to tell a file that is there but unreadable
        // from one that was never written.
        if (eng::files::Exists(path)) {
            LogPersistentFailure({path + ": the file cannot be read"});
            return std::nullopt;
        }
        // A first start: the fixed line still comes, the detail is no error.
        eng::Log::Error(kPersistentFailureLine);
        eng::Log::Info(path + ": there is no such file yet");
        return std::nullopt;
    }
    if (text->empty()) {
        eng::Log::Error(kEmptyPersistentLine);
        eng::Log::Error(path + ": the file is empty");
        return std::nullopt;
    }
    nlohmann::json root;
    if (std::string error; !eng::ParseJson(*text, root, error)) {
        LogPersistentFailure({path + ": not valid JSON (" + error + ")"});
        return std::nullopt;
    }
    // JsonRecordReader looks fields up by key, so valid JSON such as [] or 5 is turned away here,
    // before GetPersistentData builds a reader on it.
    if (!root.is_object()) {
        LogPersistentFailure({path + ": expected a JSON object, found " + JsonRecordReader::Describe(root)});
        return std::nullopt;
    }
    return root;
}

}  // namespace tob
