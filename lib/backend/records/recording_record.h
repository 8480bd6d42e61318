#pragma once

#include "firestore_record.h"

#include <firebase/firestore/collection_ref.h>
#include <firebase/firestore/document_snapshot.h>

#include <core/error.h>
#include <core/stream.h>

#include <QStringList>

#include <optional>

namespace ivra::firebase {
class Firestore;
}

namespace ivra::backend {

// One lecture recording in "recording".
class RecordingRecord final : public FirestoreRecord {
public:
    // The collection's path, for callers that only name it.
    static constexpr QStringView kCollection = u"recording";
    [[nodiscard]] static firebase::CollectionRef collection(firebase::Firestore &store);

    // Out of line: the fields' copying and freeing would otherwise compile again in every file
    // that passes a record on, and the destructor places the class's virtual table here.
    RecordingRecord(const RecordingRecord &other);
    RecordingRecord(RecordingRecord &&other) noexcept;
    RecordingRecord &operator=(const RecordingRecord &other);
    RecordingRecord &operator=(RecordingRecord &&other) noexcept;
    ~RecordingRecord() override;

    [[nodiscard]] static Result<RecordingRecord> fromSnapshot(const firebase::DocumentSnapshot &snapshot);
    [[nodiscard]] static Result<RecordingRecord> getDocumentFromData(
        const ValueMap &data, firebase::DocumentRef reference);
    // The live record; a document that cannot be read as a record arrives as an error event.
    [[nodiscard]] static Stream<RecordingRecord> getDocument(firebase::DocumentRef reference);

    [[nodiscard]] QString title() const { return m_title.value_or(QString()); }
    [[nodiscard]] QString transcript() const { return m_transcript.value_or(QString()); }
    [[nodiscard]] QString summary() const { return m_summary.value_or(QString()); }
    [[nodiscard]] bool summarized() const { return m_summarized.value_or(false); }
    [[nodiscard]] const std::optional<DocumentReference> &userID() const { return m_userID; }
    [[nodiscard]] const std::optional<Timestamp> &time() const { return m_time; }
    [[nodiscard]] QString audioPath() const { return m_audioPath.value_or(QString()); }
    [[nodiscard]] QStringList audioURLs() const { return m_audioURLs.value_or(QStringList()); }
    [[nodiscard]] qint64 timer() const { return m_timer.value_or(0); }

protected:
    [[nodiscard]] QString typeName() const override { return QStringLiteral("RecordingRecord"); }

private:
    // The field table reaches the members and readRecord the constructor.
    template <typename> friend struct FieldTable;
    template <typename R> friend Result<R> readRecord(const ValueMap &data, firebase::DocumentRef reference);

    RecordingRecord(firebase::DocumentRef reference, ValueMap data);

    std::optional<QString> m_title;
    std::optional<QString> m_transcript;
    std::optional<QString> m_summary;
    std::optional<bool> m_summarized;
    std::optional<DocumentReference> m_userID;
    std::optional<Timestamp> m_time;
    std::optional<QString> m_audioPath;
    std::optional<QStringList> m_audioURLs;
    std::optional<qint64> m_timer;
};

// The fields createRecordingRecordData writes ("audioURLs" is written by its callers).
struct RecordingRecordFields {
    std::optional<QString> title;
    std::optional<QString> transcript;
    std::optional<QString> summary;
    std::optional<bool> summarized;
    std::optional<DocumentReference> userID;
    std::optional<Timestamp> time;
    std::optional<QString> audioPath;
    std::optional<qint64> timer;
};

[[nodiscard]] ValueMap createRecordingRecordData(const RecordingRecordFields &fields);

} // namespace ivra::backend
