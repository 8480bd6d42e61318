#include "flashcards_record.h"

#include "field_reader.h"
#include "record_data.h"
#include "record_reads.h"

#include <backend/firestore_maps.h>

#include <firebase/firestore/firestore.h>

namespace ivra::backend {

FlashcardsRecord::FlashcardsRecord(firebase::DocumentRef reference, ValueMap data)
    : FirestoreRecord(std::move(reference), std::move(data))
{
}

firebase::CollectionRef FlashcardsRecord::collection()
{
    return firebase::Firestore::instance().collection(QStringLiteral("flashcards"));
}

Result<FlashcardsRecord> FlashcardsRecord::fromSnapshot(const firebase::DocumentSnapshot &snapshot)
{
    Result<ValueMap> data = documentData(snapshot);
    if (!data)
        return data.error();
    FlashcardsRecord record(snapshot.reference, mapFromFirestore(*data));
    FieldReader read(record.snapshotData());
    record.m_question = read.text(QStringLiteral("question"));
    record.m_questions = read.textList(QStringLiteral("questions"));
    record.m_answer = read.text(QStringLiteral("answer"));
    record.m_asnwers = read.textList(QStringLiteral("asnwers"));
    record.m_numberOfCards = read.integer(QStringLiteral("numberOfCards"));
    record.m_difficulty = read.text(QStringLiteral("difficulty"));
    record.m_difficulties = read.textList(QStringLiteral("difficulties"));
    record.m_cardNumber = read.integer(QStringLiteral("cardNumber"));
    record.m_cardsNumbers = read.integerList(QStringLiteral("cardsNumbers"));
    record.m_subject = read.text(QStringLiteral("subject"));
    record.m_subjectDecription = read.text(QStringLiteral("subjectDecription"));
    record.m_uid = read.text(QStringLiteral("uid"));
    record.m_timeCreated = read.dateTime(QStringLiteral("timeCreated"));
    record.m_pdf = read.text(QStringLiteral("PDF"));
    record.m_fullCardDetails = read.text(QStringLiteral("fullCardDetails"));
    record.m_userRef = read.reference(QStringLiteral("userRef"));
    if (read.error())
        return *read.error();
    return record;
}

QCoro::Task<Result<FlashcardsRecord>> FlashcardsRecord::getDocumentOnce(firebase::DocumentRef reference)
{
    return recordOnce<FlashcardsRecord>(std::move(reference));
}

ValueMap createFlashcardsRecordData(const FlashcardsRecordFields &fields)
{
    ValueMap data;
    insertPresent(data, QStringLiteral("question"), fields.question);
    insertPresent(data, QStringLiteral("answer"), fields.answer);
    insertPresent(data, QStringLiteral("numberOfCards"), fields.numberOfCards);
    insertPresent(data, QStringLiteral("difficulty"), fields.difficulty);
    insertPresent(data, QStringLiteral("cardNumber"), fields.cardNumber);
    insertPresent(data, QStringLiteral("subject"), fields.subject);
    insertPresent(data, QStringLiteral("subjectDecription"), fields.subjectDecription);
    insertPresent(data, QStringLiteral("uid"), fields.uid);
    insertPresent(data, QStringLiteral("timeCreated"), fields.timeCreated);
    insertPresent(data, QStringLiteral("PDF"), fields.pdf);
    insertPresent(data, QStringLiteral("fullCardDetails"), fields.fullCardDetails);
    insertPresent(data, QStringLiteral("userRef"), fields.userRef);
    return mapToFirestore(data);
}

} // namespace ivra::backend
