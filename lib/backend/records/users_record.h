#pragma once

#include "firestore_record.h"

#include <firebase/firestore/collection_ref.h>
#include <firebase/firestore/document_snapshot.h>

#include <core/error.h>
#include <core/stream.h>

#include <QList>

#include <optional>

namespace ivra::firebase {
class Firestore;
}

namespace ivra::backend {

// One account's document in "users"; its id is the account's uid.
class UsersRecord final : public FirestoreRecord {
public:
    // The collection's path, for callers that only name it.
    static constexpr QStringView kCollection = u"users";
    [[nodiscard]] static firebase::CollectionRef collection(firebase::Firestore &store);

    // Out of line: the fields' copying and freeing would otherwise compile again in every file
    // that passes a record on, and the destructor places the class's virtual table here.
    UsersRecord(const UsersRecord &other);
    UsersRecord(UsersRecord &&other) noexcept;
    UsersRecord &operator=(const UsersRecord &other);
    UsersRecord &operator=(UsersRecord &&other) noexcept;
    ~UsersRecord() override;

    // Fails when the document has no data or a field holds a value of the wrong type.
    [[nodiscard]] static Result<UsersRecord> fromSnapshot(const firebase::DocumentSnapshot &snapshot);
    [[nodiscard]] static Result<UsersRecord> getDocumentFromData(const ValueMap &data, firebase::DocumentRef reference);
    // The live record; a document that cannot be read as a record arrives as an error event.
    [[nodiscard]] static Stream<UsersRecord> getDocument(firebase::DocumentRef reference);
    [[nodiscard]] static QCoro::Task<Result<UsersRecord>> getDocumentOnce(firebase::DocumentRef reference);

    [[nodiscard]] QString email() const { return m_email.value_or(QString()); }
    [[nodiscard]] QString displayName() const { return m_displayName.value_or(QString()); }
    [[nodiscard]] QString photoUrl() const { return m_photoUrl.value_or(QString()); }
    [[nodiscard]] QString uid() const { return m_uid.value_or(QString()); }
    [[nodiscard]] const std::optional<Timestamp> &createdTime() const { return m_createdTime; }
    [[nodiscard]] QString phoneNumber() const { return m_phoneNumber.value_or(QString()); }
    [[nodiscard]] qint64 streak() const { return m_streak.value_or(0); }
    [[nodiscard]] const std::optional<Timestamp> &lastVisit() const { return m_lastVisit; }
    [[nodiscard]] qint64 numberOfProbelms() const { return m_numberOfProbelms.value_or(0); }
    [[nodiscard]] QList<qint64> timeReq() const { return m_timeReq.value_or(QList<qint64>()); }
    [[nodiscard]] const std::optional<DocumentReference> &userRef() const { return m_userRef; }
    [[nodiscard]] QString shortDescription() const { return m_shortDescription.value_or(QString()); }
    [[nodiscard]] const std::optional<Timestamp> &lastActiveTime() const { return m_lastActiveTime; }
    [[nodiscard]] QString role() const { return m_role.value_or(QString()); }
    [[nodiscard]] QString title() const { return m_title.value_or(QString()); }
    [[nodiscard]] qint64 totalPoints() const { return m_totalPoints.value_or(0); }
    [[nodiscard]] qint64 numberOfFlashcards() const { return m_numberOfFlashcards.value_or(0); }
    [[nodiscard]] qint64 numberofQuizzes() const { return m_numberofQuizzes.value_or(0); }
    [[nodiscard]] bool feedBack() const { return m_feedBack.value_or(false); }

protected:
    [[nodiscard]] QString typeName() const override { return QStringLiteral("UsersRecord"); }

private:
    // The field table reaches the members and readRecord the constructor.
    template <typename> friend struct FieldTable;
    template <typename R> friend Result<R> readRecord(const ValueMap &data, firebase::DocumentRef reference);

    UsersRecord(firebase::DocumentRef reference, ValueMap data);

    std::optional<QString> m_email;
    std::optional<QString> m_displayName;
    std::optional<QString> m_photoUrl;
    std::optional<QString> m_uid;
    std::optional<Timestamp> m_createdTime;
    std::optional<QString> m_phoneNumber;
    std::optional<qint64> m_streak;
    std::optional<Timestamp> m_lastVisit;
    std::optional<qint64> m_numberOfProbelms;
    std::optional<QList<qint64>> m_timeReq;
    std::optional<DocumentReference> m_userRef;
    std::optional<QString> m_shortDescription;
    std::optional<Timestamp> m_lastActiveTime;
    std::optional<QString> m_role;
    std::optional<QString> m_title;
    std::optional<qint64> m_totalPoints;
    std::optional<qint64> m_numberOfFlashcards;
    std::optional<qint64> m_numberofQuizzes;
    std::optional<bool> m_feedBack;
};

// The fields createUsersRecordData writes; absent ones are left out of the map.
struct UsersRecordFields {
    std::optional<QString> email;
    std::optional<QString> displayName;
    std::optional<QString> photoUrl;
    std::optional<QString> uid;
    std::optional<Timestamp> createdTime;
    std::optional<QString> phoneNumber;
    std::optional<qint64> streak;
    std::optional<Timestamp> lastVisit;
    std::optional<qint64> numberOfProbelms;
    std::optional<DocumentReference> userRef;
    std::optional<QString> shortDescription;
    std::optional<Timestamp> lastActiveTime;
    std::optional<QString> role;
    std::optional<QString> title;
    std::optional<qint64> totalPoints;
    std::optional<qint64> numberOfFlashcards;
    std::optional<qint64> numberofQuizzes;
    std::optional<bool> feedBack;
};

[[nodiscard]] ValueMap createUsersRecordData(const UsersRecordFields &fields);

} // namespace ivra::backend
