/*
 * Gives typed, read-only access to a stored flashcard document, and a separate struct of optional
 * fields for building the data to store. A record comes from a snapshot or from a single read of a
 * reference; its private constructor keeps other code from making a half-filled one. Fields are
 * held as optionals, and most accessors replace an absent value with an empty or zero default.
 * Equality and hashing come from the base class and look at the document's path, not at these
 * fields.
 */
#pragma once

#include "firestore_record.h"

#include <firebase/firestore/collection_ref.h>
#include <firebase/firestore/document_snapshot.h>

#include <core/error.h>

#include <QList>
#include <QStringList>

#include <optional>

namespace ivra::firebase {
// A forward declaration is enough because the store is only taken by reference here.
class Firestore;
}

namespace ivra::backend {

// One flashcard set in "flashcards".
class FlashcardsRecord final : public FirestoreRecord {
public:
    // The collection's path, for callers that only name it.
    static constexpr QStringView kCollection = u"flashcards";
    [[nodiscard]] static firebase::CollectionRef collection(firebase::Firestore &store);

    // Out of line: the fields' copying and freeing would otherwise compile again in every file
    // that passes a record on, and the destructor places the class's virtual table here.
    FlashcardsRecord(const FlashcardsRecord &other);
    // Being noexcept lets a std::vector of records move them when it grows instead of copying
    // every field.
    FlashcardsRecord(FlashcardsRecord &&other) noexcept;
    FlashcardsRecord &operator=(const FlashcardsRecord &other);
    FlashcardsRecord &operator=(FlashcardsRecord &&other) noexcept;
    ~FlashcardsRecord() override;

    // A value of the wrong type fails the whole record instead of leaving that field absent.
    [[nodiscard]] static Result<FlashcardsRecord> fromSnapshot(const firebase::DocumentSnapshot &snapshot);
    [[nodiscard]] static QCoro::Task<Result<FlashcardsRecord>> getDocumentOnce(firebase::DocumentRef reference);

    // An absent question and a stored empty one both give an empty string, so callers cannot tell
    // them apart here.
    [[nodiscard]] QString question() const { return m_question.value_or(QString()); }
    // Also empty when the stored value is not a list, which is not treated as an error.
    [[nodiscard]] QStringList questions() const { return m_questions.value_or(QStringList()); }
    [[nodiscard]] QString answer() const { return m_answer.value_or(QString()); }
    [[nodiscard]] QStringList asnwers() const { return m_asnwers.value_or(QStringList()); }
    // 0 stands for a missing number as well as a stored 0.
    [[nodiscard]] qint64 numberOfCards() const { return m_numberOfCards.value_or(0); }
    [[nodiscard]] QString difficulty() const { return m_difficulty.value_or(QString()); }
    [[nodiscard]] QStringList difficulties() const { return m_difficulties.value_or(QStringList()); }
    [[nodiscard]] qint64 cardNumber() const { return m_cardNumber.value_or(0); }
    // Whole doubles count as integers: a stored [1, 2.0] gives 1 and 2, while [1, 2.5] fails the
    // record.
    [[nodiscard]] QList<qint64> cardsNumbers() const { return m_cardsNumbers.value_or(QList<qint64>()); }
    [[nodiscard]] QString subject() const { return m_subject.value_or(QString()); }
    [[nodiscard]] QString subjectDecription() const { return m_subjectDecription.value_or(QString()); }
    [[nodiscard]] QString uid() const { return m_uid.value_or(QString()); }
    // Returned as an optional since no date could stand for "not set". The reference points into
    // the record, so it must not outlive it.
    [[nodiscard]] const std::optional<Timestamp> &timeCreated() const { return m_timeCreated; }
    [[nodiscard]] QString pdf() const { return m_pdf.value_or(QString()); }
    [[nodiscard]] QString fullCardDetails() const { return m_fullCardDetails.value_or(QString()); }
    [[nodiscard]] const std::optional<DocumentReference> &userRef() const { return m_userRef; }

protected:
    [[nodiscard]] QString typeName() const override { return QStringLiteral("FlashcardsRecord"); }

private:
    // The field table reaches the members and readRecord the constructor.
    template <typename> friend struct FieldTable;
    // Has to match the declaration of readRecord exactly; if the two drift apart, the private
    // constructor is out of its reach.
    template <typename R> friend Result<R> readRecord(const ValueMap &data, firebase::DocumentRef reference);

    // Sets only the base class's reference and data; every optional below starts absent.
    FlashcardsRecord(firebase::DocumentRef reference, ValueMap data);

    // Each member's type also decides what a stored value must be: text here, an integer for
    // m_numberOfCards.
    std::optional<QString> m_question;
    std::optional<QStringList> m_questions;
    std::optional<QString> m_answer;
    std::optional<QStringList> m_asnwers;
    std::optional<qint64> m_numberOfCards;
    std::optional<QString> m_difficulty;
    std::optional<QStringList> m_difficulties;
    std::optional<qint64> m_cardNumber;
    std::optional<QList<qint64>> m_cardsNumbers;
    std::optional<QString> m_subject;
    std::optional<QString> m_subjectDecription;
    std::optional<QString> m_uid;
    std::optional<Timestamp> m_timeCreated;
    std::optional<QString> m_pdf;
    std::optional<QString> m_fullCardDetails;
    std::optional<DocumentReference> m_userRef;
};

// The fields createFlashcardsRecordData writes (list fields are written by their callers).
struct FlashcardsRecordFields {
    // These types match the record members they are paired with in the field table.
    std::optional<QString> question;
    std::optional<QString> answer;
    std::optional<qint64> numberOfCards;
    std::optional<QString> difficulty;
    std::optional<qint64> cardNumber;
    std::optional<QString> subject;
    std::optional<QString> subjectDecription;
    std::optional<QString> uid;
    std::optional<Timestamp> timeCreated;
    std::optional<QString> pdf;
    std::optional<QString> fullCardDetails;
    std::optional<DocumentReference> userRef;
};

// Only builds the map; storing it is up to the caller.
[[nodiscard]] ValueMap createFlashcardsRecordData(const FlashcardsRecordFields &fields);

} // namespace ivra::backend
