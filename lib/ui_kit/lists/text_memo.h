#pragma once

#include <QString>

#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

namespace ivra::kit {

// Derived values cached per key with a signature of what they were built from. Eviction is
// first in, first out by the time of the last computation, not of the last use.
template <typename V, typename Signature = QString> class IvraTextMemo {
public:
    explicit IvraTextMemo(int capacity)
        : m_capacity(capacity)
    {
    }

    V of(const QString &key, const Signature &signature, const std::function<V()> &build)
    {
        if (const auto found = m_index.find(key); found != m_index.end()) {
            if (found->second->signature == signature)
                return found->second->value;
            m_order.erase(found->second);
            m_index.erase(found);
        }
        m_order.push_back(Entry { key, signature, build() });
        m_index[key] = std::prev(m_order.end());
        if (int(m_order.size()) > m_capacity) {
            m_index.erase(m_order.front().key);
            m_order.pop_front();
        }
        return m_order.back().value;
    }

private:
    struct Entry {
        QString key;
        Signature signature;
        V value;
    };

    int m_capacity;
    std::list<Entry> m_order;
    std::unordered_map<QString, typename std::list<Entry>::iterator> m_index;
};

} // namespace ivra::kit
