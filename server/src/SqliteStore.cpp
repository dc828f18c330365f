/*
 * Keeps the score boards in SQLite behind a group-commit queue. Calling threads put a pointer to a
 * request on m_queue and block on its future, while the one writer thread takes a batch, commits
 * it, rebuilds the changed board texts and then answers. Reads of a kept text bypass the queue and
 * need only m_textMutex; other reads go through the writer, because the connection and its
 * statements belong to that thread once the constructor has started it. The destructor lets the
 * queue drain and joins the writer before it closes the connection.
 */
#include "SqliteStore.h"

#include <algorithm>
#include <future>

#include <sqlite3.h>

#include "Text.h"

namespace board {

namespace {

// Enough posts per transaction to amortise one fsync, few enough that the first in a batch
// does not wait long for the last.
constexpr size_t kMaxBatch = 512;

}  // namespace

// One queued request, living on the stack of the thread that waits for it. The queue holds only
// its address and `name` is borrowed as well, so the caller may not return before `done` is
// fulfilled.
struct SqliteStore::PendingPost {
    std::string board;                  // the stored board name
    const std::string* name = nullptr;  // nothing: a read of a board whose text is not kept
    int32_t score = 0;
    std::promise<BoardText> done;
};

SqliteStore::SqliteStore(const std::string& path, std::vector<std::string> boardNames)
    : m_path(path), m_boardNames(std::move(boardNames)) {
    // NOMUTEX drops SQLite's own locking of the connection, so only one thread may use it at a
    // time: the constructor's, then the writer, then the destructor's after the join.
    if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open normally still leaves a handle that holds the message and has to be
        // closed; it is null only when SQLite could not allocate one.
        const std::string reason = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        throw StoreError("sqlite:" + path + ": cannot open (" + reason + ")");
    }
    try {
        // Exclusive before the first access, so WAL works without shared memory and the lock
        // taken by the first write below stays held.
        Execute("PRAGMA locking_mode=EXCLUSIVE");
        sqlite3_stmt* mode = Prepare("PRAGMA journal_mode=WAL");
        const int step = sqlite3_step(mode);
        const std::string journal =
            step == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)) : std::string();
        sqlite3_finalize(mode);
        if (step == SQLITE_BUSY || sqlite3_errcode(m_db) == SQLITE_BUSY) {
            throw StoreError("sqlite:" + path + ": in use by another process (is another tobberly-board running?)");
        }
        if (journal != "wal") {
            throw StoreError("sqlite:" + path + ": cannot switch to write-ahead logging (" + Failure("journal") + ")");
        }
        Execute("PRAGMA synchronous=FULL");
        // IMMEDIATE takes the write lock even when the table and index exist already and neither
        // statement has anything to write.
        Execute("BEGIN IMMEDIATE");
        Execute(
            "CREATE TABLE IF NOT EXISTS scores ("
            " board TEXT NOT NULL, name TEXT NOT NULL, score INTEGER NOT NULL, date TEXT NOT NULL,"
            " PRIMARY KEY (board, name)) WITHOUT ROWID");
        Execute("CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (board, score DESC, date, name)");
        Execute("COMMIT");
        // The WHERE makes a lower or equal score a no-op: with 500 stored, a post of 400 or 500
        // leaves the row alone, so a repeated score keeps its earlier date and its place among
        // ties.
        m_upsert = Prepare(
            "INSERT INTO scores (board, name, score, date) VALUES (?1, ?2, ?3, ?4)"
            " ON CONFLICT (board, name) DO UPDATE SET score = excluded.score, date = excluded.date"
            " WHERE excluded.score > scores.score");
        // The sort order is that of scores_by_rank, so the LIMIT can stop early instead of sorting
        // the whole board. Keep the two in step.
        m_top =
            Prepare("SELECT name, score, date FROM scores WHERE board = ?1 ORDER BY score DESC, date, name LIMIT ?2");
        for (const std::string& name : m_boardNames) {
            m_texts[name] = BuildText(name);
        }
    } catch (const StoreError&) {
        // The destructor does not run for a constructor that throws, so the cleanup is repeated
        // here. Finalizing a statement that is still null does nothing.
        sqlite3_finalize(m_upsert);
        sqlite3_finalize(m_top);
        sqlite3_close(m_db);
        throw;
    }
    // Started last, since the thread uses the connection, both statements and m_texts at once.
    m_writer = std::thread([this] { WriterLoop(); });
}

SqliteStore::~SqliteStore() {
    {
        std::lock_guard lock(m_queueMutex);
        // Set under the mutex so the writer cannot miss it between testing its wait condition and
        // going to sleep.
        m_stopping = true;
    }
    m_queueChanged.notify_all();
    m_writer.join();
    sqlite3_finalize(m_upsert);
    sqlite3_finalize(m_top);
    sqlite3_close(m_db);
}

// Reads the connection's latest error, so call it before any other SQLite call replaces the
// message.
std::string SqliteStore::Failure(const std::string& doing) const {
    return doing + ": " + sqlite3_errmsg(m_db);
}

void SqliteStore::Execute(const char* sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const std::string reason = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
        if (rc == SQLITE_BUSY) {
            throw StoreError("sqlite:" + m_path + ": in use by another process (is another tobberly-board running?)");
        }
        throw StoreError("sqlite:" + m_path + ": " + reason);
    }
}

sqlite3_stmt* SqliteStore::Prepare(const char* sql) {
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_BUSY) {
        throw StoreError("sqlite:" + m_path + ": in use by another process (is another tobberly-board running?)");
    }
    if (rc != SQLITE_OK) {
        throw StoreError("sqlite:" + m_path + ": " + Failure("prepare"));
    }
    return statement;
}

BoardText SqliteStore::BuildText(const std::string& boardName) {
    auto text = std::make_shared<std::string>();
    // A statement that has been stepped must be reset before it takes new bindings.
    sqlite3_reset(m_top);
    sqlite3_bind_text(m_top, 1, boardName.data(), static_cast<int>(boardName.size()), SQLITE_STATIC);
    sqlite3_bind_int(m_top, 2, static_cast<int>(kMaxBoardLines));
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(m_top)) == SQLITE_ROW) {
        // The view points into SQLite's memory, which is good only until the next step;
        // AppendBoardLine copies it before then.
        const auto column = [&](int i) {
            return std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(m_top, i)),
                                    static_cast<size_t>(sqlite3_column_bytes(m_top, i)));
        };
        AppendBoardLine(*text, column(0), sqlite3_column_int64(m_top, 1), column(2));
    }
    // The reset ends the read and reports the step's error again, so Failure below still finds the
    // right message.
    sqlite3_reset(m_top);
    if (rc != SQLITE_DONE) {
        throw StoreError("sqlite:" + m_path + ": " + Failure("reading board " + boardName));
    }
    return text;
}

BoardText SqliteStore::Post(size_t board, const std::string& day, const std::string& name, int32_t score) {
    PendingPost post;
    post.board = StoredBoardName(m_boardNames.at(board), day);
    post.name = &name;
    post.score = score;
    // Taken before the post is queued, because the writer may fulfil the promise as soon as the
    // lock is released.
    std::future<BoardText> done = post.done.get_future();
    {
        std::lock_guard lock(m_queueMutex);
        if (m_stopping) {
            throw StoreError("the store is shutting down");
        }
        m_queue.push_back(&post);
    }
    m_queueChanged.notify_one();
    return done.get();
}

BoardText SqliteStore::Read(size_t board, const std::string& day) {
    PendingPost read;
    read.board = StoredBoardName(m_boardNames.at(board), day);
    {
        std::lock_guard lock(m_textMutex);
        if (const auto kept = m_texts.find(read.board); kept != m_texts.end()) {
            return kept->second;
        }
    }
    // A day not asked for since the store opened (or dropped since): the writer, which owns the
    // connection, reads it.
    std::future<BoardText> done = read.done.get_future();
    {
        std::lock_guard lock(m_queueMutex);
        if (m_stopping) {
            throw StoreError("the store is shutting down");
        }
        // `name` stays null, which makes WriteBatch skip the entry while WriterLoop still answers
        // it with the board's text.
        m_queue.push_back(&read);
    }
    m_queueChanged.notify_one();
    return done.get();
}

// Days are compared as text, which is also their time order for YYYY-MM-DD. When a fifth day joins
// four kept ones, the smallest goes, along with every board of that day; names without '@' are
// never dropped.
void SqliteStore::ForgetOldDays() {
    std::set<std::string> days;
    for (const auto& [name, text] : m_texts) {
        if (const size_t at = name.find('@'); at != std::string::npos) {
            days.insert(name.substr(at + 1));
        }
    }
    while (days.size() > kKeptDays) {
        // A copy, because the erase on the next line destroys the set's element.
        const std::string oldest = *days.begin();
        days.erase(days.begin());
        std::erase_if(m_texts, [&](const auto& entry) {
            const size_t at = entry.first.find('@');
            return at != std::string::npos && entry.first.compare(at + 1, std::string::npos, oldest) == 0;
        });
    }
}

std::string SqliteStore::WriteBatch(const std::vector<PendingPost*>& batch, std::set<std::string>& touched) {
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return Failure("begin");
    }
    // The whole batch shares one date, so equal scores first reached in the same batch rank by
    // name.
    const std::string date = IsoUtc(UnixNow());
    for (PendingPost* post : batch) {
        const std::string& boardName = post->board;
        if (!post->name) {
            continue;
        }
        sqlite3_reset(m_upsert);
        sqlite3_bind_text(m_upsert, 1, boardName.data(), static_cast<int>(boardName.size()), SQLITE_STATIC);
        sqlite3_bind_text(m_upsert, 2, post->name->data(), static_cast<int>(post->name->size()), SQLITE_STATIC);
        sqlite3_bind_int(m_upsert, 3, post->score);
        sqlite3_bind_text(m_upsert, 4, date.data(), static_cast<int>(date.size()), SQLITE_STATIC);
        if (sqlite3_step(m_upsert) != SQLITE_DONE) {
            // The message is saved before the ROLLBACK overwrites it. One failed write undoes the
            // whole batch, so its posts fail together.
            const std::string failure = Failure("write");
            sqlite3_reset(m_upsert);
            sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
            return failure;
        }
        // Zero changes means the stored score stood, and a kept text needs no rebuild.
        if (sqlite3_changes(m_db) > 0) {
            touched.insert(post->board);
        }
    }
    sqlite3_reset(m_upsert);
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string failure = Failure("commit");
        // A failed COMMIT can leave the transaction open, and then the next batch's BEGIN would
        // fail.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure;
    }
    return {};
}

void SqliteStore::WriterLoop() {
    std::vector<PendingPost*> batch;
    for (;;) {
        {
            std::unique_lock lock(m_queueMutex);
            m_queueChanged.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
            // An empty queue here means the store is stopping, so posts queued before the stop are
            // still written.
            if (m_queue.empty()) {
                return;
            }
            // With 700 waiting, this round takes 512 and the next the other 188. The lock is
            // released before the commit, so new posts can queue meanwhile.
            const size_t take = std::min(m_queue.size(), kMaxBatch);
            batch.assign(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(take));
            m_queue.erase(m_queue.begin(), m_queue.begin() + static_cast<std::ptrdiff_t>(take));
        }
        std::set<std::string> touched;
        std::string failure = WriteBatch(batch, touched);
        {
            // Boards whose text is not kept (a day's board not read yet) are read in full.
            std::lock_guard lock(m_textMutex);
            for (const PendingPost* post : batch) {
                if (!m_texts.contains(post->board)) {
                    touched.insert(post->board);
                }
            }
        }
        // Built without m_textMutex, so reads of kept texts go on during the queries.
        std::map<std::string, BoardText> texts;
        if (failure.empty()) {
            try {
                for (const std::string& board : touched) {
                    texts[board] = BuildText(board);
                }
            } catch (const StoreError& e) {
                failure = e.what();
            }
        }
        if (!failure.empty()) {
            // Whether the commit reached the disk is unknown here, so nothing is acknowledged.
            const StoreError error("sqlite:" + m_path + ": " + failure);
            for (PendingPost* post : batch) {
                post->done.set_exception(std::make_exception_ptr(error));
            }
            continue;
        }
        {
            std::lock_guard lock(m_textMutex);
            for (const auto& [board, text] : texts) {
                m_texts[board] = text;
            }
            // Adds the kept texts of boards this batch did not change; try_emplace leaves rebuilt
            // ones alone. It has to come before ForgetOldDays, which may drop the very day a read
            // asked for; the shared pointer in `texts` keeps that answer alive.
            for (const PendingPost* post : batch) {
                texts.try_emplace(post->board, m_texts.at(post->board));
            }
            ForgetOldDays();
        }
        // Answered only after m_texts is updated, so a client that posts and then reads does not
        // get the older text.
        for (PendingPost* post : batch) {
            post->done.set_value(texts.at(post->board));
        }
    }
}

}  // namespace board
