#include "document_database.h"

#include "json_document.h"
#include "value_codec.h"

#include <firebase/sqlite_compact.h>

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <atomic>
#include <limits>

namespace ivra::firebase {

namespace {

// 1: documents as JSON text; 2: as CBOR (value_codec.h).
constexpr int kSchemaVersion = 2;
// Rows converted per read, so no read is pending while the table changes.
constexpr int kConversionBatch = 256;

constexpr const char *kSchema[] = {
    "CREATE TABLE documents ("
    " id INTEGER PRIMARY KEY,"
    " collection TEXT NOT NULL,"
    " doc_id TEXT NOT NULL,"
    " data BLOB NOT NULL,"
    " UNIQUE (collection, doc_id))",
    "CREATE TABLE query_indexes ("
    " id INTEGER PRIMARY KEY,"
    " collection TEXT NOT NULL,"
    " shape TEXT NOT NULL,"
    " UNIQUE (collection, shape))",
    "CREATE TABLE index_entries ("
    " index_id INTEGER NOT NULL,"
    " eq_key BLOB NOT NULL,"
    " order_key BLOB NOT NULL,"
    " doc INTEGER NOT NULL,"
    " PRIMARY KEY (index_id, eq_key, order_key)) WITHOUT ROWID",
    "CREATE INDEX index_entries_by_doc ON index_entries (doc)",
};

constexpr char kLoad[] = "SELECT id, data FROM documents WHERE collection = ? AND doc_id = ?";
constexpr char kInsert[] = "INSERT INTO documents (collection, doc_id, data) VALUES (?, ?, ?)";
constexpr char kUpdate[] = "UPDATE documents SET data = ? WHERE id = ?";
constexpr char kDelete[] = "DELETE FROM documents WHERE id = ?";
constexpr char kDeleteEntries[] = "DELETE FROM index_entries WHERE doc = ?";
constexpr char kInsertEntry[] = "INSERT INTO index_entries (index_id, eq_key, order_key, doc) VALUES (?, ?, ?, ?)";
constexpr char kLoadIndexes[] = "SELECT id, collection, shape FROM query_indexes";
constexpr char kInsertIndex[] = "INSERT INTO query_indexes (collection, shape) VALUES (?, ?)";
constexpr char kDocumentsAfter[] = "SELECT id, data FROM documents WHERE id > ? ORDER BY id LIMIT ?";
constexpr char kCollectionDocuments[] = "SELECT id, doc_id, data FROM documents WHERE collection = ?";
constexpr char kSelectIndexed[]
    = "SELECT d.doc_id, d.data FROM index_entries AS e JOIN documents AS d ON d.id = e.doc"
      " WHERE e.index_id = ? AND e.eq_key = ? AND e.order_key >= ? ORDER BY e.order_key LIMIT ?";
constexpr char kSelectAll[]
    = "SELECT doc_id, data FROM documents WHERE collection = ? AND doc_id > ? ORDER BY doc_id LIMIT ?";
constexpr char kCountIndexed[] = "SELECT COUNT(*) FROM (SELECT 1 FROM index_entries"
                                 " WHERE index_id = ? AND eq_key = ? AND order_key >= ? LIMIT ?)";
constexpr char kCountAll[]
    = "SELECT COUNT(*) FROM (SELECT 1 FROM documents WHERE collection = ? AND doc_id > ? LIMIT ?)";

Error internal(const QSqlError &error)
{
    return Error { QStringLiteral("internal"), QStringLiteral("Document store: ") + error.text(), {} };
}

// The driver binds a null QByteArray or QString as SQL NULL, which would never compare equal
// to an empty key or id.
QVariant blob(const QByteArray &bytes)
{
    return bytes.isNull() ? QVariant(QByteArray("", 0)) : QVariant(bytes);
}

QVariant text(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

Result<void> run(QSqlQuery &query, std::initializer_list<QVariant> values)
{
    int position = 0;
    for (const QVariant &value : values)
        query.bindValue(position++, value);
    if (!query.exec())
        return internal(query.lastError());
    return {};
}

// Resets a statement once its rows are read, so it holds no read snapshot open.
struct Finish {
    QSqlQuery &query;
    ~Finish() { query.finish(); }
};

} // namespace

DocumentDatabase::DocumentDatabase(QString path)
    : m_path(std::move(path))
{
    static std::atomic<int> counter { 0 };
    m_connection = QStringLiteral("ivra_document_store_%1").arg(counter++);
}

DocumentDatabase::~DocumentDatabase()
{
    m_statements.clear();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

Result<void> DocumentDatabase::open()
{
    if (m_open)
        return {};
    if (m_path.isEmpty())
        return Error { QStringLiteral("unavailable"), QStringLiteral("The document store has no database"), {} };
    if (!m_db.isValid()) {
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        m_db.setDatabaseName(m_path);
    }
    if (!m_db.open())
        return Error { QStringLiteral("unavailable"), QStringLiteral("Document store: ") + m_db.lastError().text(),
            {} };
    QSqlQuery pragma(m_db);
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode = WAL"))
        || !pragma.exec(QStringLiteral("PRAGMA synchronous = NORMAL"))
        || !pragma.exec(QStringLiteral("PRAGMA user_version")) || !pragma.next()) {
        const Error error = internal(pragma.lastError());
        m_db.close();
        return error;
    }
    const int version = pragma.value(0).toInt();
    pragma.finish();
    Result<void> ready;
    if (version > kSchemaVersion)
        ready = Error { QStringLiteral("failed-precondition"),
            QStringLiteral("The document store was written by a newer version of the app"), {} };
    else if (version < kSchemaVersion)
        ready = upgrade(version);
    if (ready)
        ready = loadIndexes();
    if (!ready) {
        m_statements.clear();
        m_db.close();
        return ready;
    }
    m_open = true;
    return {};
}

Result<void> DocumentDatabase::upgrade(int version)
{
    if (!m_db.transaction())
        return internal(m_db.lastError());
    Result<void> done = version == 0 ? createSchema() : convertTextDocuments();
    if (done) {
        QSqlQuery pragma(m_db);
        if (!pragma.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)))
            done = internal(pragma.lastError());
    }
    if (done && !m_db.commit())
        done = internal(m_db.lastError());
    if (!done)
        m_db.rollback();
    return done;
}

Result<void> DocumentDatabase::createSchema()
{
    QSqlQuery query(m_db);
    for (const char *sql : kSchema)
        if (!query.exec(QString::fromLatin1(sql)))
            return internal(query.lastError());
    return {};
}

Result<void> DocumentDatabase::convertTextDocuments()
{
    qint64 after = std::numeric_limits<qint64>::min();
    for (;;) {
        std::vector<Stored> batch;
        {
            Result<QSqlQuery *> rows = statement(kDocumentsAfter);
            if (!rows)
                return rows.error();
            Finish finish { **rows };
            if (Result<void> done = run(**rows, { after, kConversionBatch }); !done)
                return done;
            while ((*rows)->next())
                batch.push_back({ (*rows)->value(0).toLongLong(), (*rows)->value(1).toByteArray() });
        }
        if (batch.empty())
            return {};
        Result<QSqlQuery *> update = statement(kUpdate);
        if (!update)
            return update.error();
        for (const Stored &row : batch) {
            // Text that cannot be read stays as it is; reading it still reports the loss.
            if (const std::optional<ValueMap> data = decodeJsonDocument(row.data))
                if (Result<void> done = run(**update, { blob(encodeDocument(*data)), row.rowId }); !done)
                    return done;
        }
        after = batch.back().rowId;
    }
}

Result<void> DocumentDatabase::loadIndexes()
{
    m_indexes.clear();
    Result<QSqlQuery *> query = statement(kLoadIndexes);
    if (!query)
        return query.error();
    Finish finish { **query };
    if (Result<void> done = run(**query, {}); !done)
        return done;
    while ((*query)->next()) {
        const std::optional<IndexShape> shape = IndexShape::fromText((*query)->value(2).toString());
        if (!shape)
            return Error { QStringLiteral("data-loss"), QStringLiteral("A stored query index could not be read"), {} };
        m_indexes[(*query)->value(1).toString()].push_back({ (*query)->value(0).toLongLong(), *shape });
    }
    return {};
}

Result<void> DocumentDatabase::compact()
{
    if (Result<void> opened = open(); !opened)
        return opened;
    return compactSqlite(m_db);
}

Result<void> DocumentDatabase::begin()
{
    if (Result<void> opened = open(); !opened)
        return opened;
    if (!m_db.transaction())
        return internal(m_db.lastError());
    return {};
}

Result<void> DocumentDatabase::commit()
{
    if (!m_db.commit())
        return internal(m_db.lastError());
    return {};
}

void DocumentDatabase::rollback()
{
    m_db.rollback();
}

Result<QSqlQuery *> DocumentDatabase::statement(const char *sql)
{
    auto &slot = m_statements[sql];
    if (!slot) {
        auto query = std::make_unique<QSqlQuery>(m_db);
        query->setForwardOnly(true);
        if (!query->prepare(QString::fromLatin1(sql))) {
            const Error error = internal(query->lastError());
            m_statements.erase(sql);
            return error;
        }
        slot = std::move(query);
    }
    return slot.get();
}

Result<std::optional<DocumentDatabase::Stored>> DocumentDatabase::load(const QString &collection, const QString &id)
{
    if (Result<void> opened = open(); !opened)
        return opened.error();
    Result<QSqlQuery *> query = statement(kLoad);
    if (!query)
        return query.error();
    Finish finish { **query };
    if (Result<void> done = run(**query, { collection, id }); !done)
        return done.error();
    if (!(*query)->next())
        return std::optional<Stored>();
    return std::optional<Stored>(Stored { (*query)->value(0).toLongLong(), (*query)->value(1).toByteArray() });
}

Result<void> DocumentDatabase::save(
    const QString &collection, const QString &id, std::optional<qint64> rowId, const ValueMap &data)
{
    const QByteArray encoded = encodeDocument(data);
    if (rowId) {
        Result<QSqlQuery *> update = statement(kUpdate);
        if (!update)
            return update.error();
        if (Result<void> done = run(**update, { blob(encoded), *rowId }); !done)
            return done;
        Result<QSqlQuery *> clear = statement(kDeleteEntries);
        if (!clear)
            return clear.error();
        if (Result<void> done = run(**clear, { *rowId }); !done)
            return done;
    } else {
        Result<QSqlQuery *> insert = statement(kInsert);
        if (!insert)
            return insert.error();
        if (Result<void> done = run(**insert, { collection, id, blob(encoded) }); !done)
            return done;
        rowId = (*insert)->lastInsertId().toLongLong();
    }
    for (const Index &index : indexesOf(collection))
        if (Result<void> added = addEntries(*rowId, id, data, index); !added)
            return added;
    return {};
}

Result<void> DocumentDatabase::erase(qint64 rowId)
{
    for (const char *sql : { kDeleteEntries, kDelete }) {
        Result<QSqlQuery *> query = statement(sql);
        if (!query)
            return query.error();
        if (Result<void> done = run(**query, { rowId }); !done)
            return done;
    }
    return {};
}

const std::vector<DocumentDatabase::Index> &DocumentDatabase::indexesOf(const QString &collection) const
{
    static const std::vector<Index> none;
    const auto found = m_indexes.constFind(collection);
    return found == m_indexes.cend() ? none : *found;
}

Result<void> DocumentDatabase::addEntries(qint64 rowId, const QString &id, const ValueMap &data, const Index &index)
{
    const std::optional<IndexShape::EntryKeys> keys = index.shape.entryKeys(id, data);
    if (!keys)
        return {};
    Result<QSqlQuery *> insert = statement(kInsertEntry);
    if (!insert)
        return insert.error();
    return run(**insert, { index.id, blob(keys->equalityKey), blob(keys->orderKey), rowId });
}

Result<qint64> DocumentDatabase::indexFor(const QString &collection, const IndexShape &shape)
{
    for (const Index &index : indexesOf(collection))
        if (index.shape == shape)
            return index.id;
    return transaction([&]() -> Result<qint64> {
        Result<QSqlQuery *> insert = statement(kInsertIndex);
        if (!insert)
            return insert.error();
        if (Result<void> done = run(**insert, { collection, shape.text() }); !done)
            return done.error();
        const Index index { (*insert)->lastInsertId().toLongLong(), shape };
        Result<QSqlQuery *> documents = statement(kCollectionDocuments);
        if (!documents)
            return documents.error();
        Finish finish { **documents };
        if (Result<void> done = run(**documents, { collection }); !done)
            return done.error();
        while ((*documents)->next()) {
            // A document that cannot be read cannot match; reading it directly reports the loss.
            const Result<ValueMap> data = decodeDocument((*documents)->value(2).toByteArray());
            if (!data)
                continue;
            const qint64 rowId = (*documents)->value(0).toLongLong();
            if (Result<void> added = addEntries(rowId, (*documents)->value(1).toString(), *data, index); !added)
                return added.error();
        }
        m_indexes[collection].push_back(index);
        return index.id;
    });
}

Result<QSqlQuery *> DocumentDatabase::runPlan(const QueryPlan &plan, const char *indexedSql, const char *allSql)
{
    if (!plan.shape) {
        Result<QSqlQuery *> query = statement(allSql);
        if (!query)
            return query;
        if (Result<void> done = run(**query, { plan.collection, text(plan.afterId), plan.limit }); !done)
            return done.error();
        return query;
    }
    Result<qint64> index = indexFor(plan.collection, *plan.shape);
    if (!index)
        return index.error();
    Result<QSqlQuery *> query = statement(indexedSql);
    if (!query)
        return query;
    if (Result<void> done = run(**query, { *index, blob(plan.equalityKey), blob(plan.lowerBound), plan.limit }); !done)
        return done.error();
    return query;
}

Result<std::vector<DocumentDatabase::Row>> DocumentDatabase::select(const QueryPlan &plan)
{
    if (Result<void> opened = open(); !opened)
        return opened.error();
    if (plan.empty)
        return std::vector<Row>();
    Result<QSqlQuery *> query = runPlan(plan, kSelectIndexed, kSelectAll);
    if (!query)
        return query.error();
    Finish finish { **query };
    std::vector<Row> rows;
    while ((*query)->next())
        rows.push_back({ (*query)->value(0).toString(), (*query)->value(1).toByteArray() });
    return rows;
}

Result<qint64> DocumentDatabase::count(const QueryPlan &plan)
{
    if (Result<void> opened = open(); !opened)
        return opened.error();
    if (plan.empty)
        return qint64(0);
    Result<QSqlQuery *> query = runPlan(plan, kCountIndexed, kCountAll);
    if (!query)
        return query.error();
    Finish finish { **query };
    if (!(*query)->next())
        return internal((*query)->lastError());
    return (*query)->value(0).toLongLong();
}

} // namespace ivra::firebase
