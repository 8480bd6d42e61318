/*
 * Turns stored flashcard documents into typed records, and typed fields back into a map for
 * storing. One table drives both directions, so reading and writing share the same keys. Reads go
 * through readRecord or recordOnce; writes pass through writeFields and then mapToFirestore.
 */
#include "flashcards_record.h"

#include "record_reads.h"

#include <backend/firestore_maps.h>

#include <firebase/firestore/firestore.h>

namespace ivra::backend {

// This specialization has to stand before the calls below that use it. A record member without a
// row here stays absent.
template <> struct FieldTable<FlashcardsRecord> {
    using R = FlashcardsRecord;
    using B = FlashcardsRecordFields;
    // Keys are spelled as stored, such as "asnwers" and "PDF"; respelling one would make values
    // under the old key read as absent. Rows without a third entry, such as "questions", have no
    // counterpart in FlashcardsRecordFields, so createFlashcardsRecordData cannot write them.
    static constexpr std::tuple fields {
        Field { "question", &R::m_question, &B::question },
        Field { "questions", &R::m_questions },
        Field { "answer", &R::m_answer, &B::answer },
        Field { "asnwers", &R::m_asnwers },
        Field { "numberOfCards", &R::m_numberOfCards, &B::numberOfCards },
        Field { "difficulty", &R::m_difficulty, &B::difficulty },
        Field { "difficulties", &R::m_difficulties },
        Field { "cardNumber", &R::m_cardNumber, &B::cardNumber },
        Field { "cardsNumbers", &R::m_cardsNumbers },
        Field { "subject", &R::m_subject, &B::subject },
        Field { "subjectDecription", &R::m_subjectDecription, &B::subjectDecription },
        Field { "uid", &R::m_uid, &B::uid },
        Field { "timeCreated", &R::m_timeCreated, &B::timeCreated },
        Field { "PDF", &R::m_pdf, &B::pdf },
        Field { "fullCardDetails", &R::m_fullCardDetails, &B::fullCardDetails },
        Field { "userRef", &R::m_userRef, &B::userRef },
    };
};

FlashcardsRecord::FlashcardsRecord(firebase::DocumentRef reference, ValueMap data)
    : FirestoreRecord(std::move(reference), std::move(data))
{
}

FlashcardsRecord::FlashcardsRecord(const FlashcardsRecord &other) = default;
FlashcardsRecord::FlashcardsRecord(FlashcardsRecord &&other) noexcept = default;
FlashcardsRecord &FlashcardsRecord::operator=(const FlashcardsRecord &other) = default;
FlashcardsRecord &FlashcardsRecord::operator=(FlashcardsRecord &&other) noexcept = default;
FlashcardsRecord::~FlashcardsRecord() = default;

firebase::CollectionRef FlashcardsRecord::collection(firebase::Firestore &store)
{
    return store.collection(kCollection.toString());
}

Result<FlashcardsRecord> FlashcardsRecord::fromSnapshot(const firebase::DocumentSnapshot &snapshot)
{
    return readRecord<FlashcardsRecord>(snapshot);
}

QCoro::Task<Result<FlashcardsRecord>> FlashcardsRecord::getDocumentOnce(firebase::DocumentRef reference)
{
    // Not a coroutine itself: the caller gets recordOnce's task and has to await it for the record
    // or the error.
    return recordOnce<FlashcardsRecord>(std::move(reference));
}

ValueMap createFlashcardsRecordData(const FlashcardsRecordFields &fields)
{
    return mapToFirestore(writeFields<FlashcardsRecord>(fields));
}

} // namespace ivra::backend
