#pragma once

#include <QList>

#include <utility>

namespace ivra::shell {

// The items with a separator between each neighbouring pair. A widget can stand in one place
// only, so the separator comes from a maker called once per gap.
template <typename T, typename MakeSeparator>
[[nodiscard]] QList<T> divide(const QList<T> &items, MakeSeparator &&makeSeparator)
{
    QList<T> out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out.append(makeSeparator());
        out.append(items[i]);
    }
    return out;
}

// (index, item) pairs in order.
template <typename T> [[nodiscard]] QList<std::pair<qsizetype, T>> enumerate(const QList<T> &items)
{
    QList<std::pair<qsizetype, T>> out;
    for (qsizetype i = 0; i < items.size(); ++i)
        out.append({ i, items[i] });
    return out;
}

} // namespace ivra::shell
