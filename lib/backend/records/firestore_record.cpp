/*
 * Prints a record as its type name, path and JSON data, and hands out a snapshot's data if its
 * document exists.
 */
#include "firestore_record.h"
#include "record_reads.h"

namespace ivra::backend {

QString FirestoreRecord::toString() const
{
    return typeName() + QStringLiteral("(reference: ") + m_reference.path() + QStringLiteral(", data: ")
        + Value(m_snapshotData).toJsonText() + u')';
}

Result<ValueMap> documentData(const firebase::DocumentSnapshot &snapshot)
{
    // Without this check a missing document could pass for a record whose fields are all absent.
    if (!snapshot.exists)
        return Error { codes::kNotFound, QStringLiteral("No document to read at ") + snapshot.reference.path(), {} };
    return snapshot.data;
}

} // namespace ivra::backend
