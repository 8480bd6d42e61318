/*
 * Presents a stored problem document as typed fields and declares the struct from which such a
 * document's data is built. Records are made from a snapshot or from a data map plus its
 * reference, and either can fail with an error in place of a record. After that the accessors only
 * read, filling in empty or zero defaults except for the creation time. The write struct leaves
 * out the list fields, so the two sides do not mirror each other fully.
 */
#pragma once

#include "firestore_record.h"

#include <firebase/firestore/collection_ref.h>
#include <firebase/firestore/document_snapshot.h>

#include <core/error.h>

#include <QList>

#include <optional>

namespace ivra::firebase {
// The full class is needed only in the source file, where collection() calls into the store.
class Firestore;
}

namespace ivra::backend {

// One solved problem in "ivraProblems".
class IvraProblemsRecord final : public FirestoreRecord {
public:
    // The collection's path, for callers that only name it.
    static constexpr QStringView kCollection = u"ivraProblems";
    [[nodiscard]] static firebase::CollectionRef collection(firebase::Firestore &store);

    // Out of line: the fields' copying and freeing would otherwise compile again in every file
    // that passes a record on, and the destructor places the class's virtual table here.
    IvraProblemsRecord(const IvraProblemsRecord &other);
    // Without noexcept, a growing std::vector would copy records instead of moving them.
    IvraProblemsRecord(IvraProblemsRecord &&other) noexcept;
    IvraProblemsRecord &operator=(const IvraProblemsRecord &other);
    IvraProblemsRecord &operator=(IvraProblemsRecord &&other) noexcept;
    ~IvraProblemsRecord() override;

    [[nodiscard]] static Result<IvraProblemsRecord> fromSnapshot(const firebase::DocumentSnapshot &snapshot);
    // For data already at hand; the reference gives the record its identity, since records compare
    // by path alone.
    [[nodiscard]] static Result<IvraProblemsRecord> getDocumentFromData(
        const ValueMap &data, firebase::DocumentRef reference);

    [[nodiscard]] QString title() const { return m_title.value_or(QString()); }
    [[nodiscard]] QString questionContent() const { return m_questionContent.value_or(QString()); }
    // The optional keeps "never stored" visible to the caller. It refers to the record's own
    // member, so copy it if the record may go away first.
    [[nodiscard]] const std::optional<Timestamp> &timeCreated() const { return m_timeCreated; }
    // A result of 0 does not show whether a time was stored: an absent field gives 0 too.
    [[nodiscard]] qint64 timePassed() const { return m_timePassed.value_or(0); }
    [[nodiscard]] QString finalSolution() const { return m_finalSolution.value_or(QString()); }
    [[nodiscard]] QString detailedSolution() const { return m_detailedSolution.value_or(QString()); }
    // A list of references despite the singular name. One element that is not a reference fails
    // the whole record, but a value that is no list at all gives an empty list.
    [[nodiscard]] QList<DocumentReference> user() const { return m_user.value_or(QList<DocumentReference>()); }
    [[nodiscard]] QString qImageURL() const { return m_qImageURL.value_or(QString()); }
    [[nodiscard]] QString uid() const { return m_uid.value_or(QString()); }
    [[nodiscard]] qint64 timeReq1() const { return m_timeReq1.value_or(0); }
    [[nodiscard]] qint64 timeReq2() const { return m_timeReq2.value_or(0); }
    [[nodiscard]] qint64 timeReq() const { return m_timeReq.value_or(0); }
    // Comes back empty both for a missing list and for a stored empty one.
    [[nodiscard]] QList<qint64> timeReqList() const { return m_timeReqList.value_or(QList<qint64>()); }

protected:
    [[nodiscard]] QString typeName() const override { return QStringLiteral("IvraProblemsRecord"); }

private:
    // The field table reaches the members and readRecord the constructor.
    template <typename> friend struct FieldTable;
    // The friend declaration must keep the same signature as readRecord, which needs the private
    // constructor.
    template <typename R> friend Result<R> readRecord(const ValueMap &data, firebase::DocumentRef reference);

    // Keeps the raw data in the base class and leaves the typed members absent, to be filled
    // through the field table.
    IvraProblemsRecord(firebase::DocumentRef reference, ValueMap data);

    std::optional<QString> m_title;
    std::optional<QString> m_questionContent;
    std::optional<Timestamp> m_timeCreated;
    std::optional<qint64> m_timePassed;
    std::optional<QString> m_finalSolution;
    std::optional<QString> m_detailedSolution;
    std::optional<QList<DocumentReference>> m_user;
    std::optional<QString> m_qImageURL;
    std::optional<QString> m_uid;
    std::optional<qint64> m_timeReq1;
    std::optional<qint64> m_timeReq2;
    std::optional<qint64> m_timeReq;
    std::optional<QList<qint64>> m_timeReqList;
};

// The fields createIvraProblemsRecordData writes (list fields are written by their callers).
struct IvraProblemsRecordFields {
    // A member added here also needs its third entry in the field table, or its value is not
    // written.
    std::optional<QString> title;
    std::optional<QString> questionContent;
    std::optional<Timestamp> timeCreated;
    std::optional<qint64> timePassed;
    std::optional<QString> finalSolution;
    std::optional<QString> detailedSolution;
    std::optional<QString> qImageURL;
    std::optional<QString> uid;
    std::optional<qint64> timeReq1;
    std::optional<qint64> timeReq2;
    std::optional<qint64> timeReq;
};

// Returns the data in the form mapToFirestore gives, without touching the store.
[[nodiscard]] ValueMap createIvraProblemsRecordData(const IvraProblemsRecordFields &fields);

} // namespace ivra::backend
