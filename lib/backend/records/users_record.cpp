/*
 * Maps account documents to UsersRecord and back, with the field table as the link between stored
 * keys and members. A document can be read from a snapshot, from plain data, once through a
 * coroutine or continuously as a stream; these all end in readRecord and report a field of the
 * wrong type as an error. createUsersRecordData goes the other way and yields only the fields its
 * caller set.
 */
#include "users_record.h"

#include "record_reads.h"

#include <backend/firestore_maps.h>

#include <firebase/firestore/firestore.h>

namespace ivra::backend {

template <> struct FieldTable<UsersRecord> {
    using R = UsersRecord;
    using B = UsersRecordFields;
    // Keys are matched as spelt here, whatever the member is called: "display_name" fills
    // m_displayName. "timeReq" has no builder member, so createUsersRecordData does not write it.
    static constexpr std::tuple fields {
        Field { "email", &R::m_email, &B::email },
        Field { "display_name", &R::m_displayName, &B::displayName },
        Field { "photo_url", &R::m_photoUrl, &B::photoUrl },
        Field { "uid", &R::m_uid, &B::uid },
        Field { "created_time", &R::m_createdTime, &B::createdTime },
        Field { "phone_number", &R::m_phoneNumber, &B::phoneNumber },
        Field { "streak", &R::m_streak, &B::streak },
        Field { "lastVisit", &R::m_lastVisit, &B::lastVisit },
        Field { "numberOfProbelms", &R::m_numberOfProbelms, &B::numberOfProbelms },
        Field { "timeReq", &R::m_timeReq },
        Field { "userRef", &R::m_userRef, &B::userRef },
        Field { "shortDescription", &R::m_shortDescription, &B::shortDescription },
        Field { "last_active_time", &R::m_lastActiveTime, &B::lastActiveTime },
        Field { "role", &R::m_role, &B::role },
        Field { "title", &R::m_title, &B::title },
        Field { "totalPoints", &R::m_totalPoints, &B::totalPoints },
        Field { "numberOfFlashcards", &R::m_numberOfFlashcards, &B::numberOfFlashcards },
        Field { "numberofQuizzes", &R::m_numberofQuizzes, &B::numberofQuizzes },
        Field { "feedBack", &R::m_feedBack, &B::feedBack },
    };
};

UsersRecord::UsersRecord(firebase::DocumentRef reference, ValueMap data)
    : FirestoreRecord(std::move(reference), std::move(data))
{
}

UsersRecord::UsersRecord(const UsersRecord &other) = default;
UsersRecord::UsersRecord(UsersRecord &&other) noexcept = default;
UsersRecord &UsersRecord::operator=(const UsersRecord &other) = default;
UsersRecord &UsersRecord::operator=(UsersRecord &&other) noexcept = default;
UsersRecord::~UsersRecord() = default;

firebase::CollectionRef UsersRecord::collection(firebase::Firestore &store)
{
    return store.collection(kCollection.toString());
}

Result<UsersRecord> UsersRecord::fromSnapshot(const firebase::DocumentSnapshot &snapshot)
{
    return readRecord<UsersRecord>(snapshot);
}

Result<UsersRecord> UsersRecord::getDocumentFromData(const ValueMap &data, firebase::DocumentRef reference)
{
    return readRecord<UsersRecord>(data, std::move(reference));
}

Stream<UsersRecord> UsersRecord::getDocument(firebase::DocumentRef reference)
{
    // The stream's listener holds its controller weakly, so snapshots that arrive after the
    // controller is gone are dropped.
    return recordStream<UsersRecord>(std::move(reference));
}

QCoro::Task<Result<UsersRecord>> UsersRecord::getDocumentOnce(firebase::DocumentRef reference)
{
    return recordOnce<UsersRecord>(std::move(reference));
}

ValueMap createUsersRecordData(const UsersRecordFields &fields)
{
    // Absent and zero differ: streak set to 0 is written, while an unset streak adds no key.
    return mapToFirestore(writeFields<UsersRecord>(fields));
}

} // namespace ivra::backend
