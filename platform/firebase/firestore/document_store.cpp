#include "document_store.h"

#include "document_database.h"
#include "query_plan.h"
#include "resource_path.h"

#include "value_codec.h"
#include <firebase/firestore/firestore.h>

#include <core/clock.h>

namespace ivra::firebase {

DocumentStore::DocumentStore(Firestore *owner, QString databasePath)
    : m_owner(owner)
    , m_database(std::make_unique<DocumentDatabase>(std::move(databasePath)))
{
}

DocumentStore::~DocumentStore() = default;

Result<DocumentSnapshot> DocumentStore::read(const DocumentRef &ref)
{
    if (ref.error())
        return *ref.error();
    const auto stored = m_database->load(parentPath(ref.path()), ref.id());
    if (!stored)
        return stored.error();
    if (!*stored)
        return DocumentSnapshot { ref, false, {} };
    Result<ValueMap> data = decodeDocument((*stored)->data);
    if (!data)
        return data.error();
    return DocumentSnapshot { ref, true, std::move(data).value() };
}

Result<void> DocumentStore::write(const DocumentRef &ref, const DocumentWrite &write)
{
    if (ref.error())
        return *ref.error();
    const QString collection = parentPath(ref.path());
    const QString id = ref.id();
    bool existed = false;
    std::optional<ValueMap> after;
    Result<void> committed = m_database->transaction([&]() -> Result<void> {
        const auto stored = m_database->load(collection, id);
        if (!stored)
            return stored.error();
        existed = stored->has_value();
        std::optional<ValueMap> current; // a plain set or a delete does not need the stored fields
        const bool readsCurrent = write.kind == DocumentWrite::Kind::Merge || write.kind == DocumentWrite::Kind::Update;
        if (existed && readsCurrent) {
            Result<ValueMap> data = decodeDocument((*stored)->data);
            if (!data)
                return data.error();
            current = std::move(data).value();
        }
        Result<std::optional<ValueMap>> next = applyWrite(current, write, Timestamp { clock().nowMicros() });
        if (!next)
            return next.error();
        after = std::move(next).value();
        const std::optional<qint64> rowId = existed ? std::optional((*stored)->rowId) : std::nullopt;
        if (!after)
            return rowId ? m_database->erase(*rowId) : Result<void>();
        return m_database->save(collection, id, rowId, *after);
    });
    if (!committed) {
        if (Firestore::isStoreFailure(committed.error()))
            Q_EMIT m_owner->writeFailed(committed.error());
        return committed;
    }
    if (existed || after) {
        ++m_sequence;
        m_changes.add(StoreChange { m_sequence, ref.path(), after.has_value(), after.value_or(ValueMap()) });
    }
    return {};
}

Result<QuerySnapshot> DocumentStore::query(const QueryTerms &request)
{
    const Result<QueryPlan> plan = planQuery(request);
    if (!plan)
        return plan.error();
    Result<std::vector<DocumentDatabase::Row>> rows = m_database->select(*plan);
    if (!rows)
        return rows.error();
    QuerySnapshot snapshot;
    snapshot.docs.reserve(rows->size());
    DocumentReader reader;
    for (const DocumentDatabase::Row &row : *rows) {
        Result<ValueMap> data = reader.read(row.data);
        if (!data)
            return data.error();
        // The plan refused a malformed collection path and writes refuse malformed ids.
        DocumentRef ref(m_owner, childPath(request.collection, row.id), DocumentRef::Checked {});
        snapshot.docs.push_back({ std::move(ref), true, std::move(data).value() });
    }
    return snapshot;
}

Result<void> DocumentStore::compact()
{
    return m_database->compact();
}

Result<qint64> DocumentStore::count(const QueryTerms &request)
{
    const Result<QueryPlan> plan = planQuery(request);
    if (!plan)
        return plan.error();
    return m_database->count(*plan);
}

} // namespace ivra::firebase
