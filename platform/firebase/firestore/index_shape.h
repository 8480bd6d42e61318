#pragma once

#include <core/value.h>

#include <QByteArray>
#include <QStringList>

#include <optional>
#include <vector>

namespace ivra::firebase {

// The fields one kind of query reads: equality fields (sorted by path) and ordered fields.
// The store keeps one index per shape and collection; each document holding all the fields has
// an entry whose equality key is its values of the equality fields and whose order key is its
// values of the ordered fields (inverted when descending) followed by its id, inverted when the
// last order is descending. A query is then one range of one index.
struct IndexShape {
    struct Order {
        QStringList field;
        bool descending = false;
        friend bool operator==(const Order &, const Order &) = default;
    };
    std::vector<QStringList> equalities;
    std::vector<Order> orders;

    friend bool operator==(const IndexShape &, const IndexShape &) = default;

    // Identifies the shape in the database.
    [[nodiscard]] QString text() const;
    [[nodiscard]] static std::optional<IndexShape> fromText(const QString &text);

    struct EntryKeys {
        QByteArray equalityKey;
        QByteArray orderKey;
    };
    // Absent when the document lacks one of the fields.
    [[nodiscard]] std::optional<EntryKeys> entryKeys(const QString &id, const ValueMap &data) const;

    // Appends the key part of the ordered field at `position` holding `value`.
    void appendOrderKey(QByteArray &key, qsizetype position, const Value &value) const;
    void appendIdKey(QByteArray &key, const QString &id) const;
};

} // namespace ivra::firebase
