/*
 * Takes a chunk to Firebase in two steps: putChunk() stores the audio and returns its download
 * URL, then appendAudioURL() or insertAudioURL() enters that URL in the lecture's document. A
 * caller whose second step failed can repeat both, because entering a URL that is already there
 * changes nothing. The coroutines take their arguments by value, as a caller's references might
 * not last through a suspension, and check the app handle before they use it.
 */
#include "lecture_chunk_store.h"

#include "lecture_chunk.h"

#include <backend/files/student_folders.h>
#include <backend/records/recording_record.h>

#include <firebase/auth.h>
#include <firebase/firestore/document_snapshot.h>
#include <firebase/firestore/firestore.h>
#include <firebase/storage.h>

#include <lectures/lectures_log.h>

#include <algorithm>

namespace ivra::lectures {

namespace {

const QString kAudioURLs = QStringLiteral("audioURLs");

// Where url goes among urls: after every URL of a lower chunk number (or of none).
size_t orderedPosition(const ValueList &urls, int index)
{
    // With URLs numbered 1, 2 and 5, index 4 ends at position 2, before the 5. The scan does not
    // stop at the first higher number, so in a list out of order the URL goes behind the last
    // lower one.
    size_t at = 0;
    for (size_t i = 0; i < urls.size(); ++i) {
        const std::optional<int> other = chunkIndexIn(urls[i].toString());
        if (!other || *other < index)
            at = i + 1;
    }
    return at;
}

// Built outside the coroutine: GCC 12 miscompiles some braced lists inside one.
ValueMap lengthChange(qint64 milliseconds)
{
    return { { QStringLiteral("timer"), milliseconds } };
}

} // namespace

std::optional<firebase::DocumentRef> LectureChunkStore::newLecture() const
{
    if (!m_app)
        return std::nullopt;
    return backend::RecordingRecord::collection(m_app->firestore()).doc();
}

QString LectureChunkStore::lecturePath(const QString &lectureId) const
{
    return backend::RecordingRecord::kCollection.toString() + u'/' + lectureId;
}

QCoro::Task<Result<QString>> LectureChunkStore::putChunk(
    QString path, QByteArray file, firebase::SettableMetadata metadata)
{
    if (!m_app)
        co_return backend::appClosed();
    // Noted before the first byte goes, so the account's erasure finds the audio even when no
    // document names it.
    if (const firebase::OptionalUser &user = m_app->auth().currentUser(); user) {
        // Sections 0 to 1 of the path are the lecture's folder, lectures/<id>. A note that fails
        // is logged and does not hold the audio back.
        const Result<void> noted = backend::StudentFolders::of(*m_app).note(user->uid, path.section(u'/', 0, 1));
        if (!noted)
            log(lcLectures(),
                QStringLiteral("The lecture's audio folder could not be noted: ") + noted.error().message);
    }
    const firebase::StorageRef ref = m_app->storage().ref(path);
    const firebase::UploadTask upload = ref.putData(std::move(file), std::move(metadata));
    const Result<firebase::TaskSnapshot> stored = co_await upload.result();
    if (!stored)
        co_return stored.error();
    co_return co_await ref.getDownloadURL();
}

QCoro::Task<Result<void>> LectureChunkStore::appendAudioURL(QString lecturePath, QString url)
{
    if (!m_app)
        co_return backend::appClosed();
    const firebase::DocumentRef lecture = m_app->firestore().doc(lecturePath);
    // An array union leaves the list alone when the URL is already in it, so an attempt repeated
    // after a lost answer adds no second entry.
    ValueMap change { { kAudioURLs, FieldValue::arrayUnion({ url }) } };
    co_return co_await lecture.update(std::move(change));
}

QCoro::Task<Result<void>> LectureChunkStore::insertAudioURL(QString lecturePath, QString url)
{
    if (!m_app)
        co_return backend::appClosed();
    const firebase::DocumentRef lecture = m_app->firestore().doc(lecturePath);
    // An array union can only add at the end, so placing the URL by number takes reading the list
    // and writing it back whole.
    const Result<firebase::DocumentSnapshot> read = co_await lecture.get();
    if (!read)
        co_return read.error();
    ValueList urls = read->data.value(kAudioURLs).toList();
    // An earlier attempt may have got through although its answer was lost; that counts as
    // success.
    if (std::any_of(urls.begin(), urls.end(), [&](const Value &known) { return known.toString() == url; }))
        co_return Result<void>();
    const std::optional<int> index = chunkIndexIn(url);
    // A URL without a chunk number goes to the end.
    const size_t at = index ? orderedPosition(urls, *index) : urls.size();
    urls.insert(urls.begin() + qsizetype(at), Value(url));
    ValueMap change { { kAudioURLs, Value(std::move(urls)) } };
    co_return co_await lecture.update(std::move(change));
}

QCoro::Task<Result<void>> LectureChunkStore::setLength(QString lecturePath, qint64 milliseconds)
{
    if (!m_app)
        co_return backend::appClosed();
    // update() does not create a document, so a lecture deleted meanwhile gives a not-found error,
    // which uploadSpooled() handles separately.
    co_return co_await m_app->firestore().doc(lecturePath).update(lengthChange(milliseconds));
}

} // namespace ivra::lectures
