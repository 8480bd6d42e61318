/*
 * Turns a stored quiz document into a QuizzesRecord, and builder parameters into the map to write.
 * Both directions walk one field table, so each key is spelt in a single place. Reading fails on a
 * value of the wrong type; writing skips parameters that hold nothing.
 */
#include "quizzes_record.h"

#include "record_reads.h"

#include <backend/firestore_maps.h>

#include <firebase/firestore/firestore.h>

namespace ivra::backend {

template <> struct FieldTable<QuizzesRecord> {
    using R = QuizzesRecord;
    using B = QuizzesRecordFields;
    // "quizScheme" names no builder member, so its Builder is CallerWritten and writeFields passes
    // over it when given QuizzesRecordFields.
    static constexpr std::tuple fields {
        Field { "fullQuizzesDetails", &R::m_fullQuizzesDetails, &B::fullQuizzesDetails },
        Field { "uid", &R::m_uid, &B::uid },
        Field { "timeCreated", &R::m_timeCreated, &B::timeCreated },
        Field { "quizScheme", &R::m_quizScheme },
        Field { "Subject", &R::m_subject, &B::subject },
        Field { "userRef", &R::m_userRef, &B::userRef },
    };
};

QuizzesRecord::QuizzesRecord(firebase::DocumentRef reference, ValueMap data)
    : FirestoreRecord(std::move(reference), std::move(data))
{
}

QuizzesRecord::QuizzesRecord(const QuizzesRecord &other) = default;
QuizzesRecord::QuizzesRecord(QuizzesRecord &&other) noexcept = default;
QuizzesRecord &QuizzesRecord::operator=(const QuizzesRecord &other) = default;
QuizzesRecord &QuizzesRecord::operator=(QuizzesRecord &&other) noexcept = default;
QuizzesRecord::~QuizzesRecord() = default;

firebase::CollectionRef QuizzesRecord::collection(firebase::Firestore &store)
{
    return store.collection(kCollection.toString());
}

Result<QuizzesRecord> QuizzesRecord::fromSnapshot(const firebase::DocumentSnapshot &snapshot)
{
    return readRecord<QuizzesRecord>(snapshot);
}

ValueMap createQuizzesRecordData(const QuizzesRecordFields &fields)
{
    return mapToFirestore(writeFields<QuizzesRecord>(fields));
}

} // namespace ivra::backend
