/*
 * Keeps boards in Redis and builds their texts from it, with a cache in this process keyed by
 * board and day. Post and Read both find the cache through Board, learn a version from Redis over
 * a pooled connection, and let TextFor decide whether the cached text will do or must be fetched
 * again. Changes and fetches run as Lua scripts, which Redis carries out as one step, so scores,
 * dates and version agree with each other. Three kinds of mutex guard the map of caches, the
 * contents of one cache, and the pool.
 */
#include "RedisStore.h"

#include <charconv>
#include <set>

#include <hiredis/hiredis.h>

#include "Text.h"

namespace board {

namespace {

// KEYS: scores, dates, version. ARGV: name, score, date. Answers the version after the post.
constexpr const char* kPostScript = R"lua(
if redis.call('ZADD', KEYS[1], 'GT', 'CH', ARGV[2], ARGV[1]) == 1 then
  redis.call('HSET', KEYS[2], ARGV[1], ARGV[3])
  return redis.call('INCR', KEYS[3])
end
return tonumber(redis.call('GET', KEYS[3]) or '0')
)lua";

// KEYS: scores, dates, version. ARGV: line limit. Answers {version, {name, score, ...}, {date, ...}}.
constexpr const char* kTopScript = R"lua(
local top = redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES')
local version = tonumber(redis.call('GET', KEYS[3]) or '0')
if #top == 0 then return {version, {}, {}} end
local names = {}
for i = 1, #top, 2 do names[#names + 1] = top[i] end
return {version, top, redis.call('HMGET', KEYS[2], unpack(names))}
)lua";

constexpr int kConnectTimeoutSeconds = 2;
constexpr int kCommandTimeoutSeconds = 5;

// The view points into the reply and is valid only while the reply lives. A null reply or one
// without a string, such as a nil date, gives an empty view.
std::string_view Text(const redisReply* reply) {
    return reply && reply->str ? std::string_view(reply->str, reply->len) : std::string_view();
}

}  // namespace

struct RedisStore::BoardKeys {
    std::string scores;
    std::string dates;
    std::string version;
};

struct RedisStore::Cache {
    // Held while the text is rebuilt, so concurrent readers of a changed board fetch it once.
    std::mutex mutex;
    // Means nothing until `text` is set, which TextFor tests first. A missing version key counts
    // as 0, so -1 lies below what the scripts return for a new board.
    long long version = -1;
    BoardText text;
};

struct RedisStore::BoardRef {
    BoardKeys keys;
    std::shared_ptr<Cache> cache;
};

// Finds or creates the cache of a board and trims old days in the same locked step. An index
// outside the board names throws std::out_of_range.
RedisStore::BoardRef RedisStore::Board(size_t board, const std::string& day) {
    const std::string name = StoredBoardName(m_boardNames.at(board), day);
    const std::string prefix = "tobberly:{" + name + "}:";
    std::lock_guard lock(m_cachesMutex);
    std::shared_ptr<Cache>& cache = m_caches[name];
    if (!cache) {
        cache = std::make_shared<Cache>();
    }
    // Copied before the trimming below, because `cache` refers to an entry in the map and a
    // request for an old day may see that very entry erased.
    BoardRef ref{BoardKeys{prefix + "scores", prefix + "dates", prefix + "version"}, cache};
    // Only the latest few days' texts are kept; an older day's is fetched again if asked for.
    std::set<std::string> days;
    // The day is what follows the '@' in a stored name; names without one are not counted and stay
    // cached. The set sorts days as text, so its first is the oldest only while day strings sort
    // in date order.
    for (const auto& [stored, kept] : m_caches) {
        if (const size_t at = stored.find('@'); at != std::string::npos) {
            days.insert(stored.substr(at + 1));
        }
    }
    // With five days in the map and four kept, the smallest day goes, together with the caches of
    // all boards for that day.
    while (days.size() > kKeptDays) {
        const std::string oldest = *days.begin();
        days.erase(days.begin());
        std::erase_if(m_caches, [&](const auto& entry) {
            const size_t at = entry.first.find('@');
            return at != std::string::npos && entry.first.compare(at + 1, std::string::npos, oldest) == 0;
        });
    }
    return ref;
}

// One pooled connection for the length of a request. A connection whose command failed is in an
// unknown state and is closed instead of going back to the pool.
class RedisStore::Connection {
public:
    // Reuses the connection returned last, or opens one when the pool is empty. The pool's mutex
    // is released before connecting, so a slow connect does not hold up requests that could use a
    // pooled connection.
    explicit Connection(RedisStore& store) : m_store(store) {
        {
            std::lock_guard lock(store.m_poolMutex);
            if (!store.m_pool.empty()) {
                m_context = store.m_pool.back();
                store.m_pool.pop_back();
                return;
            }
        }
        const timeval connectTimeout{kConnectTimeoutSeconds, 0};
        m_context = redisConnectWithTimeout(store.m_host.c_str(), store.m_port, connectTimeout);
        if (!m_context || m_context->err) {
            const std::string reason = m_context ? m_context->errstr : "out of memory";
            // The destructor does not run when the constructor throws, so the context is freed
            // here, after its error text was copied out. redisFree accepts null.
            redisFree(m_context);
            throw StoreError(store.Where() + ": cannot connect (" + reason + ")");
        }
        const timeval commandTimeout{kCommandTimeoutSeconds, 0};
        redisSetTimeout(m_context, commandTimeout);
        redisEnableKeepAlive(m_context);
    }

    ~Connection() {
        if (m_broken) {
            redisFree(m_context);
            return;
        }
        // The pool has no upper limit: it grows to the largest number of connections that were in
        // use at once.
        std::lock_guard lock(m_store.m_poolMutex);
        m_store.m_pool.push_back(m_context);
    }

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a command; throws StoreError when Redis answers with an error or not at all.
    std::unique_ptr<redisReply, void (*)(void*)> Run(const std::vector<std::string>& arguments) {
        // Passing lengths beside the pointers keeps a name with spaces or zero bytes as one
        // argument. The pointers lead into `arguments`, which outlives the call.
        std::vector<const char*> pointers;
        std::vector<size_t> lengths;
        for (const std::string& argument : arguments) {
            pointers.push_back(argument.data());
            lengths.push_back(argument.size());
        }
        std::unique_ptr<redisReply, void (*)(void*)> reply(
            static_cast<redisReply*>(
                redisCommandArgv(m_context, static_cast<int>(arguments.size()), pointers.data(), lengths.data())),
            freeReplyObject);
        // No reply means the connection itself failed or timed out, so it must not be pooled: a
        // late answer could be taken for that of the next command.
        if (!reply) {
            m_broken = true;
            throw StoreError(m_store.Where() + ": " + m_context->errstr);
        }
        // An error reply is a complete answer, so the connection stays in step and goes back to
        // the pool although this throws.
        if (reply->type == REDIS_REPLY_ERROR) {
            throw StoreError(m_store.Where() + ": " + std::string(Text(reply.get())));
        }
        return reply;
    }

private:
    RedisStore& m_store;
    redisContext* m_context = nullptr;
    bool m_broken = false;
};

RedisStore::RedisStore(std::string host, int port, std::vector<std::string> boardNames)
    : m_host(std::move(host)), m_port(port), m_boardNames(std::move(boardNames)) {
    // ZADD GT came with Redis 6.2; an older server would refuse every post, so refuse to start.
    Connection check(*this);
    const auto info = check.Run({"INFO", "server"});
    const std::string_view text = Text(info.get());
    const size_t at = text.find("redis_version:");
    int major = 0;
    int minor = 0;
    if (at != std::string_view::npos) {
        // 14 is the length of "redis_version:". From "7.0.15" the first parse stops at the dot
        // with major 7, and the second reads minor 0.
        const char* digits = text.data() + at + 14;
        const char* end = text.data() + text.size();
        const auto [afterMajor, majorError] = std::from_chars(digits, end, major);
        if (majorError == std::errc() && afterMajor < end && *afterMajor == '.') {
            std::from_chars(afterMajor + 1, end, minor);
        }
    }
    // A missing or unreadable version leaves both numbers at 0 and is refused as too old.
    if (major < 6 || (major == 6 && minor < 2)) {
        throw StoreError(Where() + ": Redis 6.2 or later is needed (ZADD GT); this one says " +
                         (at == std::string_view::npos
                              ? std::string("no version")
                              : std::string(text.substr(at + 14, text.find('\r', at) - at - 14))));
    }
}

// Closes only the pooled connections, so every request must have ended before the store is
// destroyed.
RedisStore::~RedisStore() {
    for (redisContext* context : m_pool) {
        redisFree(context);
    }
}

std::string RedisStore::Where() const {
    return "redis://" + m_host + ":" + std::to_string(m_port);
}

BoardText RedisStore::TextFor(const BoardKeys& keys, Cache& cache, long long version, bool orLater) {
    std::lock_guard lock(cache.mutex);
    // With version 9 cached, a post that made version 7 takes the cached text, which already
    // includes it, while a read that saw 7 fetches again.
    if (cache.text && (cache.version == version || (orLater && cache.version > version))) {
        return cache.text;
    }
    Connection connection(*this);
    // The script returns the version along with the lines, and it may be newer than the one asked
    // for if another post came in between.
    const auto reply = connection.Run(
        {"EVAL", kTopScript, "3", keys.scores, keys.dates, keys.version, std::to_string(kMaxBoardLines)});
    // The shape is checked before anything is indexed. `top` alternates names and scores, so it
    // holds two elements for each date.
    if (reply->type != REDIS_REPLY_ARRAY || reply->elements != 3 || reply->element[0]->type != REDIS_REPLY_INTEGER ||
        reply->element[1]->type != REDIS_REPLY_ARRAY || reply->element[2]->type != REDIS_REPLY_ARRAY ||
        reply->element[1]->elements != 2 * reply->element[2]->elements) {
        throw StoreError(Where() + ": unexpected answer to the board script");
    }
    const redisReply* top = reply->element[1];
    const redisReply* dates = reply->element[2];
    auto text = std::make_shared<std::string>();
    text->reserve(top->elements * 24);
    for (size_t i = 0; i < dates->elements; ++i) {
        // Scores are whole 32-bit numbers, which Redis prints without a fraction.
        const std::string_view scoreText = Text(top->element[2 * i + 1]);
        int64_t score = 0;
        const auto [end, error] = std::from_chars(scoreText.data(), scoreText.data() + scoreText.size(), score);
        if (error != std::errc() || end != scoreText.data() + scoreText.size()) {
            throw StoreError(Where() + ": a score on the board is not a whole number: " + std::string(scoreText));
        }
        AppendBoardLine(*text, Text(top->element[2 * i]), score, Text(dates->element[i]));
    }
    // Reached only once the whole text is built, so a throw above leaves the earlier text and
    // version paired. Each fetch fills a new string, leaving texts already handed out unchanged.
    cache.version = reply->element[0]->integer;
    cache.text = std::move(text);
    return cache.text;
}

BoardText RedisStore::Post(size_t board, const std::string& day, const std::string& name, int32_t score) {
    const BoardRef ref = Board(board, day);
    const BoardKeys& keys = ref.keys;
    long long version = 0;
    {
        // The block returns the connection to the pool before TextFor may take one, so a request
        // does not hold two at a time.
        Connection connection(*this);
        const auto reply = connection.Run({"EVAL", kPostScript, "3", keys.scores, keys.dates, keys.version, name,
                                           std::to_string(score), IsoUtc(UnixNow())});
        if (reply->type != REDIS_REPLY_INTEGER) {
            throw StoreError(Where() + ": unexpected answer to the post script");
        }
        // A score that does not beat the kept one changes nothing in Redis, and the script then
        // answers the current version.
        version = reply->integer;
    }
    return TextFor(keys, *ref.cache, version, true);
}

BoardText RedisStore::Read(size_t board, const std::string& day) {
    const BoardRef ref = Board(board, day);
    long long version = 0;
    {
        Connection connection(*this);
        const auto reply = connection.Run({"GET", ref.keys.version});
        // A nil answer means no post has made a version yet: it stays 0, and the board script
        // yields an empty text.
        if (reply->type == REDIS_REPLY_STRING) {
            version = std::stoll(std::string(Text(reply.get())));
        } else if (reply->type != REDIS_REPLY_NIL) {
            throw StoreError(Where() + ": unexpected answer for the board version");
        }
    }
    return TextFor(ref.keys, *ref.cache, version, false);
}

}  // namespace board
