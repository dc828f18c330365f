#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace tob {

// A read-only list of values that copies share: copying a record that holds SharedLists copies
// pointers, not values, so a copy of a content record and the stored record see the same arrays
// and nobody can change them through either.
//
// Indexing never leaves the list: an index below 0 reads the first entry, one past the end reads
// the last, and an empty list reads a value-initialised T. Per-level arrays are indexed with a
// chef's upgrade level straight from the profile, and a profile may hold a level that the content
// no longer has (content updated, a chef the profile does not list); reading the nearest level is
// the defined result there, and the content check reports the short arrays.
template <typename T>
class SharedList {
public:
    SharedList() = default;
    SharedList(std::initializer_list<T> values) : SharedList(std::vector<T>(values)) {
    }
    explicit SharedList(std::vector<T> values) {
        if (!values.empty()) {
            m_values = std::make_shared<const std::vector<T>>(std::move(values));
        }
    }

    size_t size() const {
        return m_values ? m_values->size() : 0;
    }
    bool empty() const {
        return size() == 0;
    }

    const T& operator[](int index) const {
        if (!m_values) {
            return EmptyValue();
        }
        if (index < 0) {
            return m_values->front();
        }
        if (static_cast<size_t>(index) >= m_values->size()) {
            return m_values->back();
        }
        return (*m_values)[static_cast<size_t>(index)];
    }

    const T* begin() const {
        return m_values ? m_values->data() : nullptr;
    }
    const T* end() const {
        return m_values ? m_values->data() + m_values->size() : nullptr;
    }

    const std::vector<T>& Values() const {
        return m_values ? *m_values : EmptyVector();
    }

    // True when both lists are the same stored array (not merely equal values).
    bool SharesStorageWith(const SharedList& other) const {
        return m_values && m_values == other.m_values;
    }

    friend bool operator==(const SharedList& a, const SharedList& b) {
        return a.Values() == b.Values();
    }

private:
    static const T& EmptyValue() {
        static const T value{};
        return value;
    }
    static const std::vector<T>& EmptyVector() {
        static const std::vector<T> values;
        return values;
    }

    std::shared_ptr<const std::vector<T>> m_values;
};

}  // namespace tob
