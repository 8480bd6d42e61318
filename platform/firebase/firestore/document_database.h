#pragma once

#include "index_shape.h"
#include "query_plan.h"

#include <core/error.h>
#include <core/value.h>

#include <QHash>
#include <QSqlDatabase>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class QSqlQuery;

namespace ivra::firebase {

// All SQL of the document store. Documents are rows of (collection, id, encoded fields); each
// query shape a collection is read with gets an index table range kept up to date on every
// write. Statements are prepared once and take bound parameters only.
class DocumentDatabase {
public:
    explicit DocumentDatabase(QString path);
    ~DocumentDatabase();
    DocumentDatabase(const DocumentDatabase &) = delete;
    DocumentDatabase &operator=(const DocumentDatabase &) = delete;

    struct Stored {
        qint64 rowId = 0;
        QByteArray data;
    };
    struct Row {
        QString id;
        QByteArray data;
    };

    // Runs fn (returning a Result) inside one transaction, committed only when it succeeds.
    template <typename Fn> auto transaction(Fn &&fn) -> std::invoke_result_t<Fn>
    {
        if (Result<void> begun = begin(); !begun)
            return begun.error();
        auto result = fn();
        if (!result) {
            rollback();
            return result;
        }
        if (Result<void> committed = commit(); !committed) {
            rollback();
            return committed.error();
        }
        return result;
    }

    [[nodiscard]] Result<std::optional<Stored>> load(const QString &collection, const QString &id);
    // Writes the fields (rowId: the stored row, absent for a new document) and the document's
    // entries in every index of its collection.
    [[nodiscard]] Result<void> save(
        const QString &collection, const QString &id, std::optional<qint64> rowId, const ValueMap &data);
    [[nodiscard]] Result<void> erase(qint64 rowId);

    [[nodiscard]] Result<std::vector<Row>> select(const QueryPlan &plan);
    [[nodiscard]] Result<qint64> count(const QueryPlan &plan);
    // Leaves nothing of erased documents in the file or its log.
    [[nodiscard]] Result<void> compact();

private:
    struct Index {
        qint64 id = 0;
        IndexShape shape;
    };

    Result<void> open();
    // Brings a database of an older schema (0: a new file) to the current one, in one transaction.
    Result<void> upgrade(int version);
    Result<void> createSchema();
    Result<void> convertTextDocuments();
    Result<void> loadIndexes();
    Result<void> begin();
    Result<void> commit();
    void rollback();
    [[nodiscard]] const std::vector<Index> &indexesOf(const QString &collection) const;
    // The index of a shape, made (and filled from the stored documents) on first use.
    Result<qint64> indexFor(const QString &collection, const IndexShape &shape);
    Result<void> addEntries(qint64 rowId, const QString &id, const ValueMap &data, const Index &index);
    Result<QSqlQuery *> statement(const char *sql);
    // Binds and runs the plan's statement: indexedSql for an index range, allSql for a collection.
    Result<QSqlQuery *> runPlan(const QueryPlan &plan, const char *indexedSql, const char *allSql);

    QString m_path;
    QString m_connection;
    QSqlDatabase m_db;
    bool m_open = false;
    std::unordered_map<const char *, std::unique_ptr<QSqlQuery>> m_statements;
    QHash<QString, std::vector<Index>> m_indexes; // by collection path
};

} // namespace ivra::firebase
