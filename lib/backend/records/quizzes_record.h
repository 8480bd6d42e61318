#pragma once

#include "firestore_record.h"
#include "quizz_question_struct.h"

#include <firebase/firestore/collection_ref.h>
#include <firebase/firestore/document_snapshot.h>

#include <core/error.h>

#include <QList>

#include <optional>

namespace ivra::firebase {
class Firestore;
}

namespace ivra::backend {

// One quiz in "Quizzes".
class QuizzesRecord final : public FirestoreRecord {
public:
    // The collection's path, for callers that only name it.
    static constexpr QStringView kCollection = u"Quizzes";
    [[nodiscard]] static firebase::CollectionRef collection(firebase::Firestore &store);

    // Out of line: the fields' copying and freeing would otherwise compile again in every file
    // that passes a record on, and the destructor places the class's virtual table here.
    QuizzesRecord(const QuizzesRecord &other);
    QuizzesRecord(QuizzesRecord &&other) noexcept;
    QuizzesRecord &operator=(const QuizzesRecord &other);
    QuizzesRecord &operator=(QuizzesRecord &&other) noexcept;
    ~QuizzesRecord() override;

    [[nodiscard]] static Result<QuizzesRecord> fromSnapshot(const firebase::DocumentSnapshot &snapshot);

    [[nodiscard]] QString fullQuizzesDetails() const { return m_fullQuizzesDetails.value_or(QString()); }
    [[nodiscard]] QString uid() const { return m_uid.value_or(QString()); }
    [[nodiscard]] const std::optional<Timestamp> &timeCreated() const { return m_timeCreated; }
    [[nodiscard]] QList<QuizzQuestionStruct> quizScheme() const
    {
        return m_quizScheme.value_or(QList<QuizzQuestionStruct>());
    }
    [[nodiscard]] QString subject() const { return m_subject.value_or(QString()); }
    [[nodiscard]] const std::optional<DocumentReference> &userRef() const { return m_userRef; }

protected:
    [[nodiscard]] QString typeName() const override { return QStringLiteral("QuizzesRecord"); }

private:
    // The field table reaches the members and readRecord the constructor.
    template <typename> friend struct FieldTable;
    template <typename R> friend Result<R> readRecord(const ValueMap &data, firebase::DocumentRef reference);

    QuizzesRecord(firebase::DocumentRef reference, ValueMap data);

    std::optional<QString> m_fullQuizzesDetails;
    std::optional<QString> m_uid;
    std::optional<Timestamp> m_timeCreated;
    std::optional<QList<QuizzQuestionStruct>> m_quizScheme;
    std::optional<QString> m_subject;
    std::optional<DocumentReference> m_userRef;
};

// The fields createQuizzesRecordData writes ("quizScheme" is written by its callers).
struct QuizzesRecordFields {
    std::optional<QString> fullQuizzesDetails;
    std::optional<QString> uid;
    std::optional<Timestamp> timeCreated;
    std::optional<QString> subject;
    std::optional<DocumentReference> userRef;
};

[[nodiscard]] ValueMap createQuizzesRecordData(const QuizzesRecordFields &fields);

} // namespace ivra::backend
