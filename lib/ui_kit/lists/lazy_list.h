#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace ivra::kit {

// A read-only list whose elements are built on first read and then kept; rows that are never
// shown cost nothing. Reading outside the list throws std::out_of_range.
template <typename T> class IvraLazyList {
public:
    IvraLazyList(int length, std::function<T(int)> itemBuilder)
        : m_cache(std::size_t(length))
        , m_itemBuilder(std::move(itemBuilder))
    {
    }

    [[nodiscard]] int length() const { return int(m_cache.size()); }

    const T &operator[](int index)
    {
        std::optional<T> &slot = m_cache.at(std::size_t(index));
        if (!slot)
            slot = m_itemBuilder(index);
        return *slot;
    }

private:
    std::vector<std::optional<T>> m_cache;
    std::function<T(int)> m_itemBuilder;
};

} // namespace ivra::kit
