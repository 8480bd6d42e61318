/*
 * Stands in for sound playback and recording by answering with an error that carries the stored
 * reason. The players report it through a queued signal, so it arrives after the call has
 * returned. The recorder returns it as the result of its coroutines instead.
 */
#include "unavailable_audio.h"

namespace ivra::media {

namespace {

QString unavailable(const QString &reason)
{
    return QStringLiteral("Sound is unavailable: ") + reason;
}

} // namespace

UnavailableAudioPlayer::UnavailableAudioPlayer(QString reason, QObject *parent)
    : AudioPlayer(parent)
    , m_reason(std::move(reason))
{
}

void UnavailableAudioPlayer::setSource(const QUrl &url)
{
    m_source = url;
    fail();
}

void UnavailableAudioPlayer::play()
{
    fail();
}

// The player is the context object, so a report still queued when the player is destroyed is
// dropped.
void UnavailableAudioPlayer::fail()
{
    // Later, as a real player's failure comes: callers connect after setting the source.
    QMetaObject::invokeMethod(
        this,
        [this] {
            Q_EMIT errorOccurred(Error { codes::kUnavailable, unavailable(m_reason), {} });
        },
        Qt::QueuedConnection);
}

UnavailablePlaylistPlayer::UnavailablePlaylistPlayer(QString reason, QObject *parent)
    : PlaylistPlayer(parent)
    , m_reason(std::move(reason))
{
}

void UnavailablePlaylistPlayer::setPlaylist(const QList<PlaylistItem> &items, int index, qint64)
{
    // The list is kept so that count, index and lengths still answer. The index is stored as
    // given, without a range check, and the start position is dropped.
    m_items = items;
    m_index = index;
}

void UnavailablePlaylistPlayer::play()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The index is read when the report is delivered, not when play() was called; an empty
            // list gives -1.
            Q_EMIT errorOccurred({ codes::kUnavailable, unavailable(m_reason), currentIndex().value_or(-1) });
        },
        Qt::QueuedConnection);
}

std::optional<int> UnavailablePlaylistPlayer::currentIndex() const
{
    if (m_items.isEmpty())
        return std::nullopt;
    return m_index;
}

QList<qint64> UnavailablePlaylistPlayer::durations() const
{
    QList<qint64> lengths;
    for (const PlaylistItem &item : m_items)
        lengths.append(item.durationMs.value_or(0));
    return lengths;
}

UnavailableAudioRecorder::UnavailableAudioRecorder(QString reason, QObject *parent)
    : AudioRecorder(parent)
    , m_reason(std::move(reason))
{
}

Error UnavailableAudioRecorder::error() const
{
    // The callers' "no microphone" path: nothing can be recorded here.
    return Error { kNoMicrophone, QStringLiteral("No microphone: ") + unavailable(m_reason), {} };
}

QCoro::Task<Result<void>> UnavailableAudioRecorder::hasPermission()
{
    co_return error();
}

QCoro::Task<Result<Stream<QByteArray>>> UnavailableAudioRecorder::startStream(RecordConfig)
{
    co_return error();
}

QCoro::Task<Result<void>> UnavailableAudioRecorder::resume()
{
    co_return error();
}

QCoro::Task<Result<void>> UnavailableAudioRecorder::stop()
{
    // Succeeds, since no recording can have been started and there is nothing to stop.
    co_return Result<void> {};
}

} // namespace ivra::media
