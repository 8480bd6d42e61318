#include "local_writes.h"

#include <firebase/firestore/field_path.h>
#include <firebase/firestore/resource_path.h>
#include <firebase/firestore/value_key.h>

#include <algorithm>

namespace ivra::firebase {

void LocalWrites::add(qint64 id, QString uid, QString path, DocumentWrite write, Timestamp madeAt)
{
    m_writes.push_back({ id, std::move(uid), std::move(path), std::move(write), madeAt, std::nullopt });
}

void LocalWrites::acknowledge(qint64 id, qint64 commitMicros)
{
    for (Entry &entry : m_writes)
        if (entry.id == id)
            entry.committedMicros = commitMicros;
}

void LocalWrites::drop(qint64 id)
{
    std::erase_if(m_writes, [id](const Entry &entry) { return entry.id == id; });
}

void LocalWrites::forgetCommittedBefore(qint64 readMicros)
{
    std::erase_if(m_writes,
        [readMicros](const Entry &entry) { return entry.committedMicros && *entry.committedMicros <= readMicros; });
}

LocalWrites::Document LocalWrites::document(
    const QString &path, std::optional<ValueMap> server, qint64 readMicros) const
{
    Document view { std::move(server), false };
    for (const Entry &entry : m_writes) {
        if (entry.path != path || !shown(entry) || (entry.committedMicros && *entry.committedMicros <= readMicros))
            continue;
        // A write the store would refuse changes nothing here; the service's answer decides.
        Result<std::optional<ValueMap>> next = applyWrite(view.data, entry.write, entry.madeAt);
        if (!next)
            continue;
        view.data = std::move(next).value();
        view.pending = view.pending || !entry.committedMicros;
    }
    return view;
}

bool LocalWrites::touches(const QString &path) const
{
    return std::any_of(
        m_writes.begin(), m_writes.end(), [&](const Entry &entry) { return entry.path == path && shown(entry); });
}

std::vector<QString> LocalWrites::pathsIn(const QString &collection, qint64 readMicros) const
{
    std::vector<QString> paths;
    for (const Entry &entry : m_writes)
        if (shown(entry) && (!entry.committedMicros || *entry.committedMicros > readMicros)
            && parentPath(entry.path) == collection && std::find(paths.begin(), paths.end(), entry.path) == paths.end())
            paths.push_back(entry.path);
    return paths;
}

bool matchesQuery(const QueryTerms &terms, const ValueMap &data)
{
    for (const QueryTerms::Filter &filter : terms.filters) {
        const Value *value = findField(data, splitFieldPath(filter.field).value_or(QStringList()));
        // Numbers match across kinds (3 == 3.0), as the service compares them.
        if (!value || !(*value == filter.equals))
            return false;
    }
    for (const QueryTerms::Order &order : terms.orders)
        if (!findField(data, splitFieldPath(order.field).value_or(QStringList())))
            return false;
    return true;
}

void orderAndLimit(const QueryTerms &terms, std::vector<QueryRow> &rows)
{
    // One sort key per row: the ordered values (inverted where descending), then the path.
    std::vector<std::pair<QByteArray, size_t>> keys;
    keys.reserve(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        QByteArray key;
        for (const QueryTerms::Order &order : terms.orders) {
            const qsizetype from = key.size();
            const Value *value = findField(rows[i].data, splitFieldPath(order.field).value_or(QStringList()));
            appendValueKey(key, value ? *value : Value());
            if (order.descending)
                invertKey(key, from);
        }
        appendValueKey(key, Value(DocumentReference { rows[i].path }));
        keys.emplace_back(std::move(key), i);
    }
    std::sort(keys.begin(), keys.end());
    std::vector<QueryRow> sorted;
    sorted.reserve(rows.size());
    for (const auto &[key, index] : keys)
        sorted.push_back(std::move(rows[index]));
    if (terms.limit && qsizetype(sorted.size()) > *terms.limit)
        sorted.resize(size_t(*terms.limit));
    rows = std::move(sorted);
}

} // namespace ivra::firebase
