#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace board {

// Boards in one SQLite file (WAL, synchronous=FULL). One thread writes: posts that arrive while
// a transaction is committing wait and then go into the next transaction together, so a burst of
// posts costs one commit and every post is answered only after the commit that holds it. The
// board texts are rebuilt after each commit and served from memory; a day's board is read from
// the file the first time it is asked for, and only the latest few days' texts are kept.
//
// The file is held with an exclusive lock for the life of the store: a second server on the same
// file fails to start instead of serving texts that go stale.
class SqliteStore : public Store {
public:
    // Opens or creates the file. Throws StoreError naming the path when it cannot.
    SqliteStore(const std::string& path, std::vector<std::string> boardNames);
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    BoardText Post(size_t board, const std::string& day, const std::string& name, int32_t score) override;
    BoardText Read(size_t board, const std::string& day) override;

private:
    struct PendingPost;

    void Execute(const char* sql);
    sqlite3_stmt* Prepare(const char* sql);
    std::string Failure(const std::string& doing) const;
    BoardText BuildText(const std::string& storedName);
    void WriterLoop();
    // Writes one batch in one transaction; returns an empty string or what went wrong.
    std::string WriteBatch(const std::vector<PendingPost*>& batch, std::set<std::string>& touched);
    // Drops the texts of all but the latest kKeptDays days' boards (under m_textMutex).
    void ForgetOldDays();

    static constexpr size_t kKeptDays = 4;

    std::string m_path;
    std::vector<std::string> m_boardNames;
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_top = nullptr;

    std::mutex m_queueMutex;
    std::condition_variable m_queueChanged;
    std::vector<PendingPost*> m_queue;
    bool m_stopping = false;

    std::mutex m_textMutex;
    // By stored board name (StoredBoardName).
    std::map<std::string, BoardText> m_texts;

    std::thread m_writer;
};

}  // namespace board
