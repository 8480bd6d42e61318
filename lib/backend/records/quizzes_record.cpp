#include "quizzes_record.h"

#include "field_reader.h"
#include "record_data.h"
#include "record_reads.h"

#include <backend/firestore_maps.h>

#include <firebase/firestore/firestore.h>

namespace ivra::backend {

QuizzesRecord::QuizzesRecord(firebase::DocumentRef reference, ValueMap data)
    : FirestoreRecord(std::move(reference), std::move(data))
{
}

firebase::CollectionRef QuizzesRecord::collection()
{
    return firebase::Firestore::instance().collection(QStringLiteral("Quizzes"));
}

Result<QuizzesRecord> QuizzesRecord::fromSnapshot(const firebase::DocumentSnapshot &snapshot)
{
    Result<ValueMap> data = documentData(snapshot);
    if (!data)
        return data.error();
    QuizzesRecord record(snapshot.reference, mapFromFirestore(*data));
    FieldReader read(record.snapshotData());
    record.m_fullQuizzesDetails = read.text(QStringLiteral("fullQuizzesDetails"));
    record.m_uid = read.text(QStringLiteral("uid"));
    record.m_timeCreated = read.dateTime(QStringLiteral("timeCreated"));
    record.m_quizScheme
        = read.mapList<QuizzQuestionStruct>(QStringLiteral("quizScheme"), &QuizzQuestionStruct::fromMap);
    record.m_subject = read.text(QStringLiteral("Subject"));
    record.m_userRef = read.reference(QStringLiteral("userRef"));
    if (read.error())
        return *read.error();
    return record;
}

ValueMap createQuizzesRecordData(const QuizzesRecordFields &fields)
{
    ValueMap data;
    insertPresent(data, QStringLiteral("fullQuizzesDetails"), fields.fullQuizzesDetails);
    insertPresent(data, QStringLiteral("uid"), fields.uid);
    insertPresent(data, QStringLiteral("timeCreated"), fields.timeCreated);
    insertPresent(data, QStringLiteral("Subject"), fields.subject);
    insertPresent(data, QStringLiteral("userRef"), fields.userRef);
    return mapToFirestore(data);
}

} // namespace ivra::backend
