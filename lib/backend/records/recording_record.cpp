#include "recording_record.h"

#include "field_reader.h"
#include "record_data.h"
#include "record_reads.h"

#include <backend/firestore_maps.h>

#include <firebase/firestore/firestore.h>

namespace ivra::backend {

RecordingRecord::RecordingRecord(firebase::DocumentRef reference, ValueMap data)
    : FirestoreRecord(std::move(reference), std::move(data))
{
}

firebase::CollectionRef RecordingRecord::collection()
{
    return firebase::Firestore::instance().collection(QStringLiteral("recording"));
}

Result<RecordingRecord> RecordingRecord::fromSnapshot(const firebase::DocumentSnapshot &snapshot)
{
    Result<ValueMap> data = documentData(snapshot);
    if (!data)
        return data.error();
    return getDocumentFromData(*data, snapshot.reference);
}

Result<RecordingRecord> RecordingRecord::getDocumentFromData(const ValueMap &data, firebase::DocumentRef reference)
{
    RecordingRecord record(std::move(reference), mapFromFirestore(data));
    FieldReader read(record.snapshotData());
    record.m_title = read.text(QStringLiteral("title"));
    record.m_transcript = read.text(QStringLiteral("transcript"));
    record.m_summary = read.text(QStringLiteral("summary"));
    record.m_summarized = read.boolean(QStringLiteral("summarized"));
    record.m_userID = read.reference(QStringLiteral("userID"));
    record.m_time = read.dateTime(QStringLiteral("time"));
    record.m_audioPath = read.text(QStringLiteral("audioPath"));
    record.m_audioURLs = read.textList(QStringLiteral("audioURLs"));
    record.m_timer = read.integer(QStringLiteral("timer"));
    if (read.error())
        return *read.error();
    return record;
}

Stream<RecordingRecord> RecordingRecord::getDocument(firebase::DocumentRef reference)
{
    return recordStream<RecordingRecord>(std::move(reference));
}

ValueMap createRecordingRecordData(const RecordingRecordFields &fields)
{
    ValueMap data;
    insertPresent(data, QStringLiteral("title"), fields.title);
    insertPresent(data, QStringLiteral("transcript"), fields.transcript);
    insertPresent(data, QStringLiteral("summary"), fields.summary);
    insertPresent(data, QStringLiteral("summarized"), fields.summarized);
    insertPresent(data, QStringLiteral("userID"), fields.userID);
    insertPresent(data, QStringLiteral("time"), fields.time);
    insertPresent(data, QStringLiteral("audioPath"), fields.audioPath);
    insertPresent(data, QStringLiteral("timer"), fields.timer);
    return mapToFirestore(data);
}

} // namespace ivra::backend
