#include "users_record.h"

#include "field_reader.h"
#include "record_data.h"
#include "record_reads.h"

#include <backend/firestore_maps.h>

#include <firebase/firestore/firestore.h>

namespace ivra::backend {

UsersRecord::UsersRecord(firebase::DocumentRef reference, ValueMap data)
    : FirestoreRecord(std::move(reference), std::move(data))
{
}

firebase::CollectionRef UsersRecord::collection()
{
    return firebase::Firestore::instance().collection(QStringLiteral("users"));
}

Result<UsersRecord> UsersRecord::fromSnapshot(const firebase::DocumentSnapshot &snapshot)
{
    Result<ValueMap> data = documentData(snapshot);
    if (!data)
        return data.error();
    return getDocumentFromData(*data, snapshot.reference);
}

Result<UsersRecord> UsersRecord::getDocumentFromData(const ValueMap &data, firebase::DocumentRef reference)
{
    UsersRecord record(std::move(reference), mapFromFirestore(data));
    FieldReader read(record.snapshotData());
    record.m_email = read.text(QStringLiteral("email"));
    record.m_displayName = read.text(QStringLiteral("display_name"));
    record.m_photoUrl = read.text(QStringLiteral("photo_url"));
    record.m_uid = read.text(QStringLiteral("uid"));
    record.m_createdTime = read.dateTime(QStringLiteral("created_time"));
    record.m_phoneNumber = read.text(QStringLiteral("phone_number"));
    record.m_streak = read.integer(QStringLiteral("streak"));
    record.m_lastVisit = read.dateTime(QStringLiteral("lastVisit"));
    record.m_numberOfProbelms = read.integer(QStringLiteral("numberOfProbelms"));
    record.m_timeReq = read.integerList(QStringLiteral("timeReq"));
    record.m_userRef = read.reference(QStringLiteral("userRef"));
    record.m_shortDescription = read.text(QStringLiteral("shortDescription"));
    record.m_lastActiveTime = read.dateTime(QStringLiteral("last_active_time"));
    record.m_role = read.text(QStringLiteral("role"));
    record.m_title = read.text(QStringLiteral("title"));
    record.m_totalPoints = read.integer(QStringLiteral("totalPoints"));
    record.m_numberOfFlashcards = read.integer(QStringLiteral("numberOfFlashcards"));
    record.m_numberofQuizzes = read.integer(QStringLiteral("numberofQuizzes"));
    record.m_feedBack = read.boolean(QStringLiteral("feedBack"));
    if (read.error())
        return *read.error();
    return record;
}

Stream<UsersRecord> UsersRecord::getDocument(firebase::DocumentRef reference)
{
    return recordStream<UsersRecord>(std::move(reference));
}

QCoro::Task<Result<UsersRecord>> UsersRecord::getDocumentOnce(firebase::DocumentRef reference)
{
    return recordOnce<UsersRecord>(std::move(reference));
}

ValueMap createUsersRecordData(const UsersRecordFields &fields)
{
    ValueMap data;
    insertPresent(data, QStringLiteral("email"), fields.email);
    insertPresent(data, QStringLiteral("display_name"), fields.displayName);
    insertPresent(data, QStringLiteral("photo_url"), fields.photoUrl);
    insertPresent(data, QStringLiteral("uid"), fields.uid);
    insertPresent(data, QStringLiteral("created_time"), fields.createdTime);
    insertPresent(data, QStringLiteral("phone_number"), fields.phoneNumber);
    insertPresent(data, QStringLiteral("streak"), fields.streak);
    insertPresent(data, QStringLiteral("lastVisit"), fields.lastVisit);
    insertPresent(data, QStringLiteral("numberOfProbelms"), fields.numberOfProbelms);
    insertPresent(data, QStringLiteral("userRef"), fields.userRef);
    insertPresent(data, QStringLiteral("shortDescription"), fields.shortDescription);
    insertPresent(data, QStringLiteral("last_active_time"), fields.lastActiveTime);
    insertPresent(data, QStringLiteral("role"), fields.role);
    insertPresent(data, QStringLiteral("title"), fields.title);
    insertPresent(data, QStringLiteral("totalPoints"), fields.totalPoints);
    insertPresent(data, QStringLiteral("numberOfFlashcards"), fields.numberOfFlashcards);
    insertPresent(data, QStringLiteral("numberofQuizzes"), fields.numberofQuizzes);
    insertPresent(data, QStringLiteral("feedBack"), fields.feedBack);
    return mapToFirestore(data);
}

} // namespace ivra::backend
