#include "ivra_problems_record.h"

#include "field_reader.h"
#include "record_data.h"
#include "record_reads.h"

#include <backend/firestore_maps.h>

#include <firebase/firestore/firestore.h>

namespace ivra::backend {

IvraProblemsRecord::IvraProblemsRecord(firebase::DocumentRef reference, ValueMap data)
    : FirestoreRecord(std::move(reference), std::move(data))
{
}

firebase::CollectionRef IvraProblemsRecord::collection()
{
    return firebase::Firestore::instance().collection(QStringLiteral("ivraProblems"));
}

Result<IvraProblemsRecord> IvraProblemsRecord::fromSnapshot(const firebase::DocumentSnapshot &snapshot)
{
    Result<ValueMap> data = documentData(snapshot);
    if (!data)
        return data.error();
    return getDocumentFromData(*data, snapshot.reference);
}

Result<IvraProblemsRecord> IvraProblemsRecord::getDocumentFromData(
    const ValueMap &data, firebase::DocumentRef reference)
{
    IvraProblemsRecord record(std::move(reference), mapFromFirestore(data));
    FieldReader read(record.snapshotData());
    record.m_title = read.text(QStringLiteral("title"));
    record.m_questionContent = read.text(QStringLiteral("questionContent"));
    record.m_timeCreated = read.dateTime(QStringLiteral("timeCreated"));
    record.m_timePassed = read.integer(QStringLiteral("timePassed"));
    record.m_finalSolution = read.text(QStringLiteral("finalSolution"));
    record.m_detailedSolution = read.text(QStringLiteral("detailedSolution"));
    record.m_user = read.referenceList(QStringLiteral("user"));
    record.m_qImageURL = read.text(QStringLiteral("qImageURL"));
    record.m_uid = read.text(QStringLiteral("uid"));
    record.m_timeReq1 = read.integer(QStringLiteral("timeReq1"));
    record.m_timeReq2 = read.integer(QStringLiteral("timeReq2"));
    record.m_timeReq = read.integer(QStringLiteral("timeReq"));
    record.m_timeReqList = read.integerList(QStringLiteral("timeReqList"));
    if (read.error())
        return *read.error();
    return record;
}

ValueMap createIvraProblemsRecordData(const IvraProblemsRecordFields &fields)
{
    ValueMap data;
    insertPresent(data, QStringLiteral("title"), fields.title);
    insertPresent(data, QStringLiteral("questionContent"), fields.questionContent);
    insertPresent(data, QStringLiteral("timeCreated"), fields.timeCreated);
    insertPresent(data, QStringLiteral("timePassed"), fields.timePassed);
    insertPresent(data, QStringLiteral("finalSolution"), fields.finalSolution);
    insertPresent(data, QStringLiteral("detailedSolution"), fields.detailedSolution);
    insertPresent(data, QStringLiteral("qImageURL"), fields.qImageURL);
    insertPresent(data, QStringLiteral("uid"), fields.uid);
    insertPresent(data, QStringLiteral("timeReq1"), fields.timeReq1);
    insertPresent(data, QStringLiteral("timeReq2"), fields.timeReq2);
    insertPresent(data, QStringLiteral("timeReq"), fields.timeReq);
    return mapToFirestore(data);
}

} // namespace ivra::backend
