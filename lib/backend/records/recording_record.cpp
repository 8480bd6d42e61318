/*
 * Reads lecture recordings as RecordingRecord, from a snapshot, from plain data or as a live
 * stream, and builds the map for writing one. The three ways of reading meet in readRecord, which
 * converts the data, constructs the record and fills its members through the field table. Writing
 * walks the same table but takes its values from RecordingRecordFields.
 */
#include "recording_record.h"

#include "record_reads.h"

#include <backend/firestore_maps.h>

#include <firebase/firestore/firestore.h>

namespace ivra::backend {

// The primary FieldTable is only declared, so this specialisation has to stand above the functions
// below that instantiate readRecord and writeFields.
template <> struct FieldTable<RecordingRecord> {
    using R = RecordingRecord;
    using B = RecordingRecordFields;
    static constexpr std::tuple fields {
        Field { "title", &R::m_title, &B::title },
        Field { "transcript", &R::m_transcript, &B::transcript },
        Field { "summary", &R::m_summary, &B::summary },
        Field { "summarized", &R::m_summarized, &B::summarized },
        Field { "userID", &R::m_userID, &B::userID },
        Field { "time", &R::m_time, &B::time },
        Field { "audioPath", &R::m_audioPath, &B::audioPath },
        Field { "audioURLs", &R::m_audioURLs },
        Field { "timer", &R::m_timer, &B::timer },
    };
};

RecordingRecord::RecordingRecord(firebase::DocumentRef reference, ValueMap data)
    : FirestoreRecord(std::move(reference), std::move(data))
{
}

RecordingRecord::RecordingRecord(const RecordingRecord &other) = default;
RecordingRecord::RecordingRecord(RecordingRecord &&other) noexcept = default;
RecordingRecord &RecordingRecord::operator=(const RecordingRecord &other) = default;
RecordingRecord &RecordingRecord::operator=(RecordingRecord &&other) noexcept = default;
RecordingRecord::~RecordingRecord() = default;

firebase::CollectionRef RecordingRecord::collection(firebase::Firestore &store)
{
    return store.collection(kCollection.toString());
}

Result<RecordingRecord> RecordingRecord::fromSnapshot(const firebase::DocumentSnapshot &snapshot)
{
    return readRecord<RecordingRecord>(snapshot);
}

Result<RecordingRecord> RecordingRecord::getDocumentFromData(const ValueMap &data, firebase::DocumentRef reference)
{
    // Skips the missing-document check that fromSnapshot makes; data must be in stored form, since
    // readRecord still runs mapFromFirestore on it.
    return readRecord<RecordingRecord>(data, std::move(reference));
}

Stream<RecordingRecord> RecordingRecord::getDocument(firebase::DocumentRef reference)
{
    return recordStream<RecordingRecord>(std::move(reference));
}

ValueMap createRecordingRecordData(const RecordingRecordFields &fields)
{
    return mapToFirestore(writeFields<RecordingRecord>(fields));
}

} // namespace ivra::backend
