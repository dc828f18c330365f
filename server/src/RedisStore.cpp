#include "RedisStore.h"

#include <hiredis/hiredis.h>

#include "Text.h"

namespace board {

namespace {

// KEYS: the score set, the date hash. ARGV: line limit, then for a post: name, score, date.
// Answers the board text after the post.
constexpr const char* kBoardScript = R"lua(
if #ARGV >= 4 then
  if redis.call('ZADD', KEYS[1], 'GT', 'CH', ARGV[3], ARGV[2]) == 1 then
    redis.call('HSET', KEYS[2], ARGV[2], ARGV[4])
  end
end
local top = redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES')
if #top == 0 then return '' end
local names = {}
for i = 1, #top, 2 do names[#names + 1] = top[i] end
local dates = redis.call('HMGET', KEYS[2], unpack(names))
local lines = {}
for i = 1, #names do
  lines[i] = names[i] .. '|' .. top[2 * i] .. '|0||' .. (dates[i] or '') .. '\n'
end
return table.concat(lines)
)lua";

constexpr int kConnectTimeoutSeconds = 2;
constexpr int kCommandTimeoutSeconds = 5;

}  // namespace

RedisStore::RedisStore(std::string host, int port, std::vector<std::string> boardNames)
    : m_host(std::move(host)), m_port(port) {
    for (const std::string& name : boardNames) {
        m_scoreKeys.push_back("tobberly:{" + name + "}:scores");
        m_dateKeys.push_back("tobberly:{" + name + "}:dates");
    }
    Release(Acquire());
}

RedisStore::~RedisStore() {
    for (redisContext* context : m_pool) {
        redisFree(context);
    }
}

redisContext* RedisStore::Acquire() {
    {
        std::lock_guard lock(m_poolMutex);
        if (!m_pool.empty()) {
            redisContext* context = m_pool.back();
            m_pool.pop_back();
            return context;
        }
    }
    const timeval connectTimeout{kConnectTimeoutSeconds, 0};
    redisContext* context = redisConnectWithTimeout(m_host.c_str(), m_port, connectTimeout);
    if (!context || context->err) {
        const std::string reason = context ? context->errstr : "out of memory";
        redisFree(context);
        throw StoreError("redis://" + m_host + ":" + std::to_string(m_port) + ": cannot connect (" + reason + ")");
    }
    const timeval commandTimeout{kCommandTimeoutSeconds, 0};
    redisSetTimeout(context, commandTimeout);
    redisEnableKeepAlive(context);
    return context;
}

void RedisStore::Release(redisContext* context) {
    std::lock_guard lock(m_poolMutex);
    m_pool.push_back(context);
}

BoardText RedisStore::RunScript(const std::vector<std::string>& arguments) {
    std::vector<const char*> pointers;
    std::vector<size_t> lengths;
    for (const std::string& argument : arguments) {
        pointers.push_back(argument.data());
        lengths.push_back(argument.size());
    }
    redisContext* context = Acquire();
    auto* reply = static_cast<redisReply*>(
        redisCommandArgv(context, static_cast<int>(arguments.size()), pointers.data(), lengths.data()));
    if (!reply) {
        // The connection is in an unknown state: drop it, the next request opens a new one.
        const std::string reason = context->errstr;
        redisFree(context);
        throw StoreError("redis://" + m_host + ":" + std::to_string(m_port) + ": " + reason);
    }
    Release(context);
    std::string text;
    const bool ok = reply->type == REDIS_REPLY_STRING;
    text.assign(reply->str ? reply->str : "", reply->str ? reply->len : 0);
    freeReplyObject(reply);
    if (!ok) {
        throw StoreError("redis://" + m_host + ":" + std::to_string(m_port) + ": " + text);
    }
    return std::make_shared<const std::string>(std::move(text));
}

BoardText RedisStore::Post(size_t board, const std::string& name, int32_t score) {
    return RunScript({"EVAL", kBoardScript, "2", m_scoreKeys.at(board), m_dateKeys.at(board),
                      std::to_string(kMaxBoardLines), name, std::to_string(score), IsoUtc(UnixNow())});
}

BoardText RedisStore::Read(size_t board) {
    return RunScript({"EVAL", kBoardScript, "2", m_scoreKeys.at(board), m_dateKeys.at(board),
                      std::to_string(kMaxBoardLines)});
}

}  // namespace board
