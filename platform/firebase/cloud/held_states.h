#pragma once

#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <utility>

namespace ivra::firebase {

// States kept for reads while the service cannot be reached, least recently used first out once
// their cost passes the budget. The newest entry stays whatever it costs.
template <typename Key, typename T> class HeldStates {
public:
    using Cost = std::function<size_t(const T &)>;

    explicit HeldStates(
        size_t budget, Cost cost = [](const T &) { return size_t(1); })
        : m_budget(budget)
        , m_cost(std::move(cost))
    {
    }

    void setBudget(size_t budget)
    {
        m_budget = budget;
        evict();
    }

    void put(const Key &key, T value)
    {
        erase(key);
        m_total += m_cost(value);
        m_order.emplace_front(key, std::move(value));
        m_index.emplace(key, m_order.begin());
        evict();
    }

    // The state held for key, now the most recently used; null when none is.
    const T *take(const Key &key)
    {
        const auto it = m_index.find(key);
        if (it == m_index.end())
            return nullptr;
        m_order.splice(m_order.begin(), m_order, it->second);
        return &it->second->second;
    }

    // The same without counting as a use.
    [[nodiscard]] const T *peek(const Key &key) const
    {
        const auto it = m_index.find(key);
        return it == m_index.end() ? nullptr : &it->second->second;
    }

    [[nodiscard]] size_t size() const { return m_index.size(); }
    [[nodiscard]] size_t cost() const { return m_total; }

    void clear()
    {
        m_order.clear();
        m_index.clear();
        m_total = 0;
    }

    void erase(const Key &key)
    {
        const auto it = m_index.find(key);
        if (it == m_index.end())
            return;
        m_total -= m_cost(it->second->second);
        m_order.erase(it->second);
        m_index.erase(it);
    }

private:
    void evict()
    {
        while (m_total > m_budget && m_order.size() > 1)
            erase(m_order.back().first);
    }

    size_t m_budget;
    Cost m_cost;
    size_t m_total = 0;
    std::list<std::pair<Key, T>> m_order; // most recently used first
    std::map<Key, typename std::list<std::pair<Key, T>>::iterator> m_index;
};

} // namespace ivra::firebase
