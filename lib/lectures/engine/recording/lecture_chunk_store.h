#pragma once

#include <backend/app_handle.h>

#include <firebase/firestore/document_ref.h>
#include <firebase/storage_metadata.h>

#include <core/error.h>

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::lectures {

// Where lecture chunks go: the storage object and the lecture document's "audioURLs", in the
// app it is given; once that app has closed, every step fails with appClosed(). One place, handed
// to the recording service, so tests and the benchmark can put a failing or an in-memory store in.
class LectureChunkStore {
public:
    explicit LectureChunkStore(backend::AppHandle app)
        : m_app(std::move(app))
    {
    }
    virtual ~LectureChunkStore() = default;

    // A new lecture document in the app's store; absent once the app has closed.
    [[nodiscard]] std::optional<firebase::DocumentRef> newLecture() const;
    // The path of the lecture document with this id.
    [[nodiscard]] virtual QString lecturePath(const QString &lectureId) const;

    // Stores the chunk file at path; its download URL.
    [[nodiscard]] virtual QCoro::Task<Result<QString>> putChunk(
        QString path, QByteArray file, firebase::SettableMetadata metadata);
    // Adds url to the end of the lecture's "audioURLs" (array union).
    [[nodiscard]] virtual QCoro::Task<Result<void>> appendAudioURL(QString lecturePath, QString url);
    // Puts the URL of a chunk that arrived late where its number belongs in "audioURLs", so the
    // player still meets the chunks in order.
    [[nodiscard]] virtual QCoro::Task<Result<void>> insertAudioURL(QString lecturePath, QString url);
    // Gives a lecture whose recording never reached its stop the length of its audio ("timer").
    [[nodiscard]] QCoro::Task<Result<void>> setLength(QString lecturePath, qint64 milliseconds);

private:
    backend::AppHandle m_app;
};

} // namespace ivra::lectures
