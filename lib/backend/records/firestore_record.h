#pragma once

#include <firebase/firestore/document_ref.h>

#include <core/value.h>

#include <QHashFunctions>
#include <QString>

namespace ivra::backend {

// A typed view of one stored document: its address and its data as read (after
// mapFromFirestore). Records of one document are the same record, whatever their data.
class FirestoreRecord {
public:
    virtual ~FirestoreRecord() = default;

    [[nodiscard]] const firebase::DocumentRef &reference() const { return m_reference; }
    [[nodiscard]] const ValueMap &snapshotData() const { return m_snapshotData; }

    // "UsersRecord(reference: users/u1, data: {...})"
    [[nodiscard]] QString toString() const;

    friend bool operator==(const FirestoreRecord &a, const FirestoreRecord &b)
    {
        return a.m_reference.path() == b.m_reference.path();
    }

protected:
    FirestoreRecord(firebase::DocumentRef reference, ValueMap snapshotData)
        : m_reference(std::move(reference))
        , m_snapshotData(std::move(snapshotData))
    {
    }
    FirestoreRecord(const FirestoreRecord &) = default;
    FirestoreRecord &operator=(const FirestoreRecord &) = default;
    FirestoreRecord(FirestoreRecord &&) = default;
    FirestoreRecord &operator=(FirestoreRecord &&) = default;

    [[nodiscard]] virtual QString typeName() const = 0;

private:
    firebase::DocumentRef m_reference;
    ValueMap m_snapshotData;
};

inline size_t qHash(const FirestoreRecord &record, size_t seed = 0)
{
    return qHash(record.reference().path(), seed);
}

} // namespace ivra::backend
