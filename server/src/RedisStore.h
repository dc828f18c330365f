#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Store.h"

struct redisContext;
struct redisReply;

namespace board {

// Boards in Redis, so any number of server processes can share them. Each board is a sorted set
// of names by score (ZADD GT keeps the highest), a hash of the date each best score was set and
// a version that grows with every change; the keys of a board share one hash tag, so a board
// stays on one node of a cluster and its scripts stay atomic.
//
// Each process keeps the text of the version it saw last: a read asks Redis only for the
// version and rebuilds the text when it moved, so reads see every acknowledged post of every
// process and an unchanged board costs Redis one GET.
//
// A score is acknowledged when Redis has answered; how durable that is depends on Redis's own
// persistence (appendonly yes, appendfsync always for one fsync per write).
class RedisStore : public Store {
public:
    // Connects once to check the address; throws StoreError when Redis does not answer.
    RedisStore(std::string host, int port, std::vector<std::string> boardNames);
    ~RedisStore() override;

    RedisStore(const RedisStore&) = delete;
    RedisStore& operator=(const RedisStore&) = delete;

    BoardText Post(size_t board, const std::string& day, const std::string& name, int32_t score) override;
    BoardText Read(size_t board, const std::string& day) override;

private:
    struct BoardKeys;
    struct Cache;
    class Connection;

    // The text of `board` at `version`, or at a later one when `orLater`. A read asks for the
    // version it just saw exactly, so a board whose version went back (its keys were deleted in
    // Redis) is fetched again rather than served from the old text.
    BoardText TextFor(const BoardKeys& keys, Cache& cache, long long version, bool orLater);
    std::string Where() const;
    // The keys and the kept text of a board or of one day's board (only the latest few days'
    // texts are kept).
    struct BoardRef;
    BoardRef Board(size_t board, const std::string& day);

    static constexpr size_t kKeptDays = 4;

    std::string m_host;
    int m_port;
    std::vector<std::string> m_boardNames;
    std::mutex m_cachesMutex;
    // By stored board name; shared, so a cache dropped while a request uses it stays alive.
    std::map<std::string, std::shared_ptr<Cache>> m_caches;
    std::mutex m_poolMutex;
    std::vector<redisContext*> m_pool;
};

}  // namespace board
