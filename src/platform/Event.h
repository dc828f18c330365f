#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Object.h"

namespace eng {

// A static event that outlives screens. A subscription names its subscriber and the member
// function, so the same pair can be removed again; handlers run in subscription order. A
// subscriber that died without unsubscribing is skipped, logged and dropped — never called.
template <typename... Args>
class Event {
public:
    explicit Event(std::string name = "event") : m_name(std::move(name)) {
    }

    template <typename T>
    void Subscribe(T* subscriber, void (T::*method)(Args...)) {
        Entry entry;
        entry.subscriberKey = subscriber;
        entry.methodKey = MethodKey(method);
        if constexpr (std::is_base_of_v<Object, T>) {
            entry.life = static_cast<Object*>(subscriber)->LifeToken();
            entry.tracksLife = true;
        }
        entry.call = [subscriber, method](Args... args) { (subscriber->*method)(args...); };
        m_entries.push_back(std::move(entry));
    }

    template <typename T>
    void Unsubscribe(T* subscriber, void (T::*method)(Args...)) {
        // A dead subscriber's entry must not be taken for a live one that now has its address.
        DropDead();
        auto key = MethodKey(method);
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) {
            return e.subscriberKey == subscriber && e.methodKey == key && !e.removed;
        });
        if (it != m_entries.end()) {
            it->removed = true;
        }
        Compact();
    }

    // Removes every subscription of a subscriber.
    void UnsubscribeAll(const void* subscriber) {
        DropDead();
        for (Entry& e : m_entries) {
            if (e.subscriberKey == subscriber) {
                e.removed = true;
            }
        }
        Compact();
    }

    // Calls every live subscriber in order. Subscriptions added during the call wait for the next
    // one; ones removed during it are not called.
    void Invoke(Args... args) {
        ++m_invoking;
        const size_t count = m_entries.size();
        for (size_t i = 0; i < count; ++i) {
            if (m_entries[i].removed) {
                continue;
            }
            if (m_entries[i].tracksLife && IsDead(m_entries[i].life)) {
                Log::Warning("event " + m_name + ": skipped a subscriber that was destroyed without unsubscribing");
                m_entries[i].removed = true;
                continue;
            }
            auto call = m_entries[i].call;
            call(args...);
        }
        --m_invoking;
        Compact();
    }

    size_t SubscriberCount() const {
        return static_cast<size_t>(
            std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return !e.removed; }));
    }
    void Clear() {
        for (Entry& e : m_entries) {
            e.removed = true;
        }
        Compact();
    }

private:
    struct Entry {
        const void* subscriberKey = nullptr;
        std::string methodKey;
        std::weak_ptr<bool> life;
        bool tracksLife = false;
        bool removed = false;
        std::function<void(Args...)> call;
    };

    template <typename M>
    static std::string MethodKey(M method) {
        return std::string(reinterpret_cast<const char*>(&method), sizeof method);
    }

    void DropDead() {
        for (Entry& e : m_entries) {
            if (e.tracksLife && !e.removed && IsDead(e.life)) {
                e.removed = true;
            }
        }
    }

    static bool IsDead(const std::weak_ptr<bool>& life) {
        auto alive = life.lock();
        return !alive || !*alive;
    }

    void Compact() {
        if (m_invoking == 0) {
            std::erase_if(m_entries, [](const Entry& e) { return e.removed; });
        }
    }

    std::string m_name;
    std::vector<Entry> m_entries;
    int m_invoking = 0;
};

}  // namespace eng
