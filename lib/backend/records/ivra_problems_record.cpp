/*
 * Reads problem documents into typed records and builds the map that stores one. The field table
 * links each stored key to a record member and, for fields that can be written here, to a member
 * of IvraProblemsRecordFields. Both ways of reading end in readRecord, whether they start from a
 * snapshot or from data the caller already holds. Writing runs the same table the other way and
 * converts the result with mapToFirestore.
 */
#include "ivra_problems_record.h"

#include "record_reads.h"

#include <backend/firestore_maps.h>

#include <firebase/firestore/firestore.h>

namespace ivra::backend {

// Each stored field needs its row here: a member left out would stay absent in every record read.
template <> struct FieldTable<IvraProblemsRecord> {
    using R = IvraProblemsRecord;
    using B = IvraProblemsRecordFields;
    // "user" and "timeReqList" have no third entry, so data built by createIvraProblemsRecordData
    // lacks them and callers must add them. The keys are the stored names; changing one cuts the
    // field off from documents already written.
    static constexpr std::tuple fields {
        Field { "title", &R::m_title, &B::title },
        Field { "questionContent", &R::m_questionContent, &B::questionContent },
        Field { "timeCreated", &R::m_timeCreated, &B::timeCreated },
        Field { "timePassed", &R::m_timePassed, &B::timePassed },
        Field { "finalSolution", &R::m_finalSolution, &B::finalSolution },
        Field { "detailedSolution", &R::m_detailedSolution, &B::detailedSolution },
        Field { "user", &R::m_user },
        Field { "qImageURL", &R::m_qImageURL, &B::qImageURL },
        Field { "uid", &R::m_uid, &B::uid },
        Field { "timeReq1", &R::m_timeReq1, &B::timeReq1 },
        Field { "timeReq2", &R::m_timeReq2, &B::timeReq2 },
        Field { "timeReq", &R::m_timeReq, &B::timeReq },
        Field { "timeReqList", &R::m_timeReqList },
    };
};

IvraProblemsRecord::IvraProblemsRecord(firebase::DocumentRef reference, ValueMap data)
    : FirestoreRecord(std::move(reference), std::move(data))
{
}

IvraProblemsRecord::IvraProblemsRecord(const IvraProblemsRecord &other) = default;
IvraProblemsRecord::IvraProblemsRecord(IvraProblemsRecord &&other) noexcept = default;
IvraProblemsRecord &IvraProblemsRecord::operator=(const IvraProblemsRecord &other) = default;
IvraProblemsRecord &IvraProblemsRecord::operator=(IvraProblemsRecord &&other) noexcept = default;
IvraProblemsRecord::~IvraProblemsRecord() = default;

firebase::CollectionRef IvraProblemsRecord::collection(firebase::Firestore &store)
{
    return store.collection(kCollection.toString());
}

Result<IvraProblemsRecord> IvraProblemsRecord::fromSnapshot(const firebase::DocumentSnapshot &snapshot)
{
    return readRecord<IvraProblemsRecord>(snapshot);
}

Result<IvraProblemsRecord> IvraProblemsRecord::getDocumentFromData(
    const ValueMap &data, firebase::DocumentRef reference)
{
    // There is no snapshot here, so whether the document exists is not checked; the reference is
    // taken as the address of the data.
    return readRecord<IvraProblemsRecord>(data, std::move(reference));
}

ValueMap createIvraProblemsRecordData(const IvraProblemsRecordFields &fields)
{
    return mapToFirestore(writeFields<IvraProblemsRecord>(fields));
}

} // namespace ivra::backend
