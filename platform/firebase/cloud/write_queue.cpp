#include "write_queue.h"

#include <firebase/private_file.h>

#include <QSqlQuery>

#include <charconv>
#include <iterator>

namespace ivra::firebase {

namespace {
const std::vector<QStringList> kMigrations = {
    {
        QStringLiteral("CREATE TABLE writes ("
                       " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                       " uid TEXT NOT NULL,"
                       " write BLOB NOT NULL)"),
    },
    // When the write was made, so after a restart it shows as it did (server times estimated).
    { QStringLiteral("ALTER TABLE writes ADD COLUMN made_at INTEGER NOT NULL DEFAULT 0") },
    // Set on a batch's first write before the batch is sent: its outcome is unknown until removed.
    { QStringLiteral("ALTER TABLE writes ADD COLUMN guard BLOB"),
        QStringLiteral("ALTER TABLE writes ADD COLUMN batch_last INTEGER NOT NULL DEFAULT 0") },
};
} // namespace

WriteQueue::WriteQueue(const QString &filePath)
    : m_path(filePath)
    , m_db(filePath)
{
}

Result<void> WriteQueue::ensureOpen() const
{
    if (m_db.isOpen())
        return {};
    // The queued writes are the user's documents: owner-only like the session, whatever the folder.
    if (Result<void> restricted = keepFileOwnerOnly(m_path); !restricted)
        return restricted;
    if (Result<void> opened = m_db.open(kMigrations); !opened)
        return opened;
    // A write-ahead log without a sync per commit: a queued write survives the app being killed,
    // and every write passes through here twice (queued, then answered).
    for (const char *pragma : { "PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL" })
        if (auto set = m_db.exec(QString::fromLatin1(pragma)); !set)
            return set.error();
    return {};
}

Result<qint64> WriteQueue::push(const QString &uid, const QByteArray &write, qint64 madeAtMicros)
{
    if (Result<void> opened = ensureOpen(); !opened)
        return opened.error();
    auto query = m_db.exec(
        QStringLiteral("INSERT INTO writes (uid, write, made_at) VALUES (?, ?, ?)"), { uid, write, madeAtMicros });
    if (!query)
        return query.error();
    return query->lastInsertId().toLongLong();
}

Result<std::vector<WriteQueue::Entry>> WriteQueue::all() const
{
    if (Result<void> opened = ensureOpen(); !opened)
        return opened.error();
    auto query = m_db.exec(QStringLiteral("SELECT id, uid, write, made_at, guard, batch_last FROM writes ORDER BY id"));
    if (!query)
        return query.error();
    std::vector<Entry> entries;
    while (query->next()) {
        std::optional<QByteArray> guard;
        if (!query->value(4).isNull())
            guard = query->value(4).toByteArray();
        entries.push_back({ query->value(0).toLongLong(), query->value(1).toString(), query->value(2).toByteArray(),
            query->value(3).toLongLong(), std::move(guard), query->value(5).toLongLong() });
    }
    return entries;
}

Result<void> WriteQueue::setGuard(qint64 id, const QByteArray &guard, qint64 batchLast)
{
    if (Result<void> opened = ensureOpen(); !opened)
        return opened.error();
    auto query = m_db.exec(QStringLiteral("UPDATE writes SET guard = ?, batch_last = ? WHERE id = ?"),
        { guard.isEmpty() ? QVariant(QMetaType::fromType<QByteArray>()) : QVariant(guard), batchLast, id });
    if (!query)
        return query.error();
    return {};
}

Result<void> WriteQueue::remove(const std::vector<qint64> &ids)
{
    if (Result<void> opened = ensureOpen(); !opened)
        return opened.error();
    // One short statement, the ids as one JSON list: a batch answered at once leaves the queue at
    // once, and a backlog draining a batch at a time costs a statement per batch, not per write.
    // Written into one buffer: a string per id would be an allocation per write.
    QByteArray listed("[");
    listed.reserve(qsizetype(ids.size()) * 21 + 2);
    for (const qint64 id : ids) {
        if (listed.size() > 1)
            listed += ',';
        char digits[24];
        listed.append(digits, std::to_chars(std::begin(digits), std::end(digits), id).ptr - digits);
    }
    listed += ']';
    auto query = m_db.exec(QStringLiteral("DELETE FROM writes WHERE id IN (SELECT value FROM json_each(?))"),
        { QString::fromLatin1(listed) });
    if (!query)
        return query.error();
    return {};
}

Result<void> WriteQueue::compact()
{
    if (Result<void> opened = ensureOpen(); !opened)
        return opened;
    return m_db.compact();
}

} // namespace ivra::firebase
