#include "held_states_file.h"

#include "document_values.h"

#include <firebase/private_file.h>

#include <QPromise>
#include <QSqlQuery>

#include <algorithm>
#include <set>

namespace ivra::firebase {

namespace v1 = google::firestore::v1;

namespace {

const std::vector<QStringList> kHeldStatesSchema = {
    {
        // fields: the document's fields as the service's MapValue; null when it does not exist.
        QStringLiteral("CREATE TABLE documents ("
                       " uid TEXT NOT NULL,"
                       " path TEXT NOT NULL,"
                       " fields BLOB,"
                       " kept INTEGER NOT NULL,"
                       " PRIMARY KEY (uid, path))"),
        // rows: a MapValue from each document's path to its fields; cost as the held states count it.
        QStringLiteral("CREATE TABLE queries ("
                       " uid TEXT NOT NULL,"
                       " key BLOB NOT NULL,"
                       " rows BLOB NOT NULL,"
                       " cost INTEGER NOT NULL,"
                       " kept INTEGER NOT NULL,"
                       " PRIMARY KEY (uid, key))"),
    },
};

QByteArray bytesOf(const google::protobuf::MessageLite &message)
{
    return QByteArray::fromStdString(message.SerializeAsString());
}

std::optional<v1::MapValue> mapValueFrom(const QVariant &column)
{
    v1::MapValue map;
    const QByteArray bytes = column.toByteArray();
    if (!map.ParseFromArray(bytes.constData(), int(bytes.size())))
        return std::nullopt;
    return map;
}

} // namespace

struct HeldStatesFile::Store {
    QString path;
    QString documentsRoot;
    size_t documentBudget = 0;
    size_t queryRowBudget = 0;
    std::unique_ptr<SqliteConnection> db;
    qint64 lastKept = 0; // rises with each state kept, so the newest comes last
    std::set<QString> forgotten;

    Result<void> open()
    {
        if (db)
            return {};
        // What the student's documents held: owner-only like the write queue, whatever the folder.
        if (Result<void> restricted = keepFileOwnerOnly(path); !restricted)
            return restricted;
        auto connection = std::make_unique<SqliteConnection>(path);
        if (Result<void> opened = connection->open(kHeldStatesSchema); !opened)
            return opened;
        // Kept often and read once a start: a write-ahead log without a sync per state.
        for (const char *pragma : { "PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL" })
            if (auto set = connection->exec(QString::fromLatin1(pragma)); !set)
                return set.error();
        auto newest = connection->exec(
            QStringLiteral("SELECT MAX(kept) FROM (SELECT kept FROM documents UNION ALL SELECT kept FROM queries)"));
        if (!newest)
            return newest.error();
        lastKept = newest->next() ? newest->value(0).toLongLong() : 0;
        db = std::move(connection);
        return {};
    }

    // The oldest states past the budgets go, as the held states would let them go.
    Result<void> trim(const QString &uid) const
    {
        auto documents
            = db->exec(QStringLiteral("DELETE FROM documents WHERE uid = ? AND kept NOT IN"
                                      " (SELECT kept FROM documents WHERE uid = ? ORDER BY kept DESC LIMIT ?)"),
                { uid, uid, qint64(documentBudget) });
        if (!documents)
            return documents.error();
        // The newest result stays whatever it costs.
        auto queries = db->exec(QStringLiteral("DELETE FROM queries WHERE uid = ? AND kept IN"
                                               " (SELECT kept FROM (SELECT kept, SUM(cost) OVER (ORDER BY kept DESC) AS"
                                               " total, ROW_NUMBER() OVER (ORDER BY kept DESC) AS n FROM queries"
                                               " WHERE uid = ?) WHERE total > ? AND n > 1)"),
            { uid, uid, qint64(queryRowBudget) });
        if (!queries)
            return queries.error();
        return {};
    }

    Result<Contents> read(const QString &uid)
    {
        // A read begins a sign-in of the user: what is kept after it is theirs again.
        forgotten.erase(uid);
        if (Result<void> opened = open(); !opened)
            return opened.error();
        if (Result<void> trimmed = trim(uid); !trimmed)
            return trimmed.error();
        Contents contents;
        auto documents
            = db->exec(QStringLiteral("SELECT path, fields FROM documents WHERE uid = ? ORDER BY kept"), { uid });
        if (!documents)
            return documents.error();
        while (documents->next()) {
            std::optional<ValueMap> data;
            if (!documents->value(1).isNull()) {
                const std::optional<v1::MapValue> fields = mapValueFrom(documents->value(1));
                if (!fields)
                    continue;
                data = fromProtoFields(fields->fields(), documentsRoot);
            }
            contents.documents.emplace_back(documents->value(0).toString(), std::move(data));
        }
        auto queries = db->exec(QStringLiteral("SELECT key, rows FROM queries WHERE uid = ? ORDER BY kept"), { uid });
        if (!queries)
            return queries.error();
        while (queries->next()) {
            const std::optional<v1::MapValue> result = mapValueFrom(queries->value(1));
            if (!result)
                continue;
            std::vector<QueryRow> rows;
            rows.reserve(size_t(result->fields_size()));
            for (const auto &[path, fields] : result->fields())
                rows.push_back({ QString::fromStdString(path),
                    fromProtoFields(fields.map_value().fields(), documentsRoot), false });
            // The map keeps no order; the snapshot orders the rows by the query's own terms.
            std::sort(rows.begin(), rows.end(), [](const QueryRow &a, const QueryRow &b) { return a.path < b.path; });
            contents.queries.emplace_back(queries->value(0).toByteArray().toStdString(), std::move(rows));
        }
        return contents;
    }

    void keep(const QString &sql, QVariantList parameters)
    {
        // A state that arrives after its user was forgotten (their account is going) stays out.
        if (forgotten.contains(parameters.front().toString()) || !open())
            return;
        parameters.push_back(++lastKept);
        (void)db->exec(sql, parameters);
    }

    Result<void> forget(const QString &uid)
    {
        forgotten.insert(uid);
        if (Result<void> opened = open(); !opened)
            return opened;
        const Result<void> removed = db->transaction([&]() -> Result<void> {
            for (const char *table : { "documents", "queries" })
                if (auto query
                    = db->exec(QStringLiteral("DELETE FROM %1 WHERE uid = ?").arg(QLatin1String(table)), { uid });
                    !query)
                    return query.error();
            return {};
        });
        if (!removed)
            return removed;
        return db->compact();
    }
};

HeldStatesFile::HeldStatesFile(QString filePath, QString documentsRoot, size_t documentBudget, size_t queryRowBudget)
    : m_store(std::make_shared<Store>())
{
    m_store->path = std::move(filePath);
    m_store->documentsRoot = std::move(documentsRoot);
    m_store->documentBudget = documentBudget;
    m_store->queryRowBudget = queryRowBudget;
    // One thread, kept while the file is open: a connection belongs to the thread that opened it,
    // and the states are written in the order they were kept.
    m_thread.setMaxThreadCount(1);
    m_thread.setExpiryTimeout(-1);
}

HeldStatesFile::~HeldStatesFile()
{
    // Closed on its own thread, after everything asked before.
    m_thread.start([store = m_store] { store->db.reset(); });
    m_thread.waitForDone();
}

template <typename T> QFuture<T> HeldStatesFile::onThread(std::function<T(Store &)> work)
{
    // A promise, not QtConcurrent::run: a caller waiting on that one's future may run the work on
    // its own thread, away from the connection's.
    auto promise = std::make_shared<QPromise<T>>();
    QFuture<T> future = promise->future();
    promise->start();
    m_thread.start([store = m_store, promise, work = std::move(work)] {
        promise->addResult(work(*store));
        promise->finish();
    });
    return future;
}

QFuture<Result<HeldStatesFile::Contents>> HeldStatesFile::read(const QString &uid)
{
    return onThread<Result<Contents>>([uid](Store &store) { return store.read(uid); });
}

void HeldStatesFile::keepDocument(const QString &uid, const QString &path, const std::optional<ValueMap> &data)
{
    QVariant fields(QMetaType::fromType<QByteArray>());
    if (data)
        fields = bytesOf(toProtoValue(Value(*data), m_store->documentsRoot).map_value());
    m_thread.start([store = m_store, uid, path, fields] {
        store->keep(QStringLiteral("INSERT OR REPLACE INTO documents (uid, path, fields, kept) VALUES (?, ?, ?, ?)"),
            { uid, path, fields });
    });
}

void HeldStatesFile::keepQuery(const QString &uid, const std::string &key, const std::vector<QueryRow> &rows)
{
    v1::MapValue result;
    for (const QueryRow &row : rows)
        (*result.mutable_fields())[row.path.toStdString()] = toProtoValue(Value(row.data), m_store->documentsRoot);
    const qint64 cost = qint64(rows.size()) + 1;
    m_thread.start([store = m_store, uid, key = QByteArray::fromStdString(key), bytes = bytesOf(result), cost] {
        store->keep(
            QStringLiteral("INSERT OR REPLACE INTO queries (uid, key, rows, cost, kept) VALUES (?, ?, ?, ?, ?)"),
            { uid, key, bytes, cost });
    });
}

QFuture<Result<void>> HeldStatesFile::forget(const QString &uid)
{
    return onThread<Result<void>>([uid](Store &store) { return store.forget(uid); });
}

} // namespace ivra::firebase
