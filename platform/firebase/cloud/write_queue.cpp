#include "write_queue.h"

#include <QSqlQuery>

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
};
} // namespace

WriteQueue::WriteQueue(const QString &filePath)
    : m_db(filePath)
{
}

Result<void> WriteQueue::ensureOpen() const
{
    if (m_db.isOpen())
        return {};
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
    auto query = m_db.exec(QStringLiteral("SELECT id, uid, write, made_at FROM writes ORDER BY id"));
    if (!query)
        return query.error();
    std::vector<Entry> entries;
    while (query->next())
        entries.push_back({ query->value(0).toLongLong(), query->value(1).toString(), query->value(2).toByteArray(),
            query->value(3).toLongLong() });
    return entries;
}

Result<void> WriteQueue::remove(qint64 id)
{
    if (Result<void> opened = ensureOpen(); !opened)
        return opened.error();
    auto query = m_db.exec(QStringLiteral("DELETE FROM writes WHERE id = ?"), { id });
    if (!query)
        return query.error();
    return {};
}

} // namespace ivra::firebase
