#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "Store.h"

struct redisContext;

namespace board {

// Boards in Redis, so any number of server processes can share them. Each board is a sorted set
// of names by score (ZADD GT keeps the highest) and a hash of the date each best score was set;
// both keys of a board share one hash tag, so the board stays on one node of a cluster. A post
// and the board text it answers with are one script, so they are atomic.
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

    BoardText Post(size_t board, const std::string& name, int32_t score) override;
    BoardText Read(size_t board) override;

private:
    redisContext* Acquire();
    void Release(redisContext* context);
    BoardText RunScript(const std::vector<std::string>& arguments);

    std::string m_host;
    int m_port;
    std::vector<std::string> m_scoreKeys;
    std::vector<std::string> m_dateKeys;
    std::mutex m_poolMutex;
    std::vector<redisContext*> m_pool;
};

}  // namespace board
