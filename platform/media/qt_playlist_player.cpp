/*
 * Plays a list of items over two outputs: WAV items stream through one audio sink that pulls from
 * m_feed, other items go one by one through a QMediaPlayer. startCurrent() picks the output for
 * the item at m_index, and advanceAfterEnd() moves on when that output has run dry. While an
 * output exists, the position is worked out from it; otherwise m_position holds it. halt() removes
 * the output but leaves the index, position and state alone, so callers run it before changing any
 * of them or starting anew.
 */
#include "qt_playlist_player.h"

#include <QAudioOutput>
#include <QAudioSink>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace ivra::media {

QtPlaylistPlayer::QtPlaylistPlayer(QObject *parent)
    : PlaylistPlayer(parent)
    , m_feed(this)
    , m_tick(this)
{
    connect(&m_tick, &Timer::timeout, this, &QtPlaylistPlayer::onTick);
}

QtPlaylistPlayer::~QtPlaylistPlayer()
{
    // The sink pulls from m_feed, a member that is destroyed before the sink, a child object,
    // would be. Stopping here keeps it from reading a dead feed.
    halt();
}

QtPlaylistPlayer::Entry QtPlaylistPlayer::makeEntry(const PlaylistItem &item) const
{
    Entry entry { item, readWavLayout(item.localPath), item.durationMs.value_or(0) };
    // The length computed from the WAV header replaces the one the caller gave.
    if (entry.wav)
        entry.durationMs = entry.wav->durationMs();
    return entry;
}

void QtPlaylistPlayer::setPlaylist(const QList<PlaylistItem> &items, int index, qint64 positionMs)
{
    halt();
    m_items.clear();
    for (const PlaylistItem &item : items)
        m_items.append(makeEntry(item));
    // The inner max keeps the bounds valid for an empty list, which gives index 0. With three
    // items, index 7 becomes 2.
    m_index = std::clamp(index, 0, std::max(0, int(m_items.size()) - 1));
    m_position = std::max<qint64>(0, positionMs);
    Q_EMIT durationsChanged(durations());
    setState({ false, m_items.isEmpty() ? ProcessingState::Idle : ProcessingState::Ready });
}

void QtPlaylistPlayer::append(const PlaylistItem &item)
{
    m_items.append(makeEntry(item));
    const Entry &entry = m_items.last();
    // A running feed takes the new chunk at once, so its end runs into it.
    if (m_sink && entry.wav)
        m_feed.append({ int(m_items.size()) - 1, entry.item.localPath, *entry.wav });
    Q_EMIT durationsChanged(durations());
    // Only Idle turns to Ready. After Completed the state stays, and play() does nothing until
    // seek() has reset it.
    if (m_state.processing == ProcessingState::Idle)
        setState({ m_state.playing, ProcessingState::Ready });
}

void QtPlaylistPlayer::clear()
{
    halt();
    m_items.clear();
    m_index = 0;
    m_position = 0;
    Q_EMIT durationsChanged({});
    setState({ false, ProcessingState::Idle });
}

void QtPlaylistPlayer::seek(qint64 positionMs, int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    // The playing flag stays set across halt(), so a seek during playback does not show up as a
    // pause.
    const bool wasPlaying = m_state.playing;
    halt();
    const bool moved = index != m_index;
    m_index = index;
    // An entry of unknown length counts as 0 ms, so a seek into it goes to its start.
    m_position = std::clamp<qint64>(positionMs, 0, std::max<qint64>(0, m_items.at(index).durationMs));
    if (m_state.processing == ProcessingState::Completed)
        setState({ m_state.playing, ProcessingState::Ready });
    if (moved)
        Q_EMIT currentIndexChanged(index);
    Q_EMIT discontinuity({ PositionDiscontinuity::Reason::Seek, index, m_position });
    if (wasPlaying)
        startCurrent();
}

void QtPlaylistPlayer::play()
{
    if (m_state.playing || m_items.isEmpty() || m_state.processing == ProcessingState::Completed)
        return;
    // Set before the start, so that a failure reported while starting has the last word on the
    // state.
    setState({ true, m_state.processing });
    startCurrent();
}

void QtPlaylistPlayer::pause()
{
    if (!m_state.playing)
        return;
    // Must be read before halt(), which removes the sink or media player that position() asks.
    m_position = position();
    halt();
    setState({ false, m_state.processing });
}

void QtPlaylistPlayer::stop()
{
    // The list, index and position are kept, so a later play() goes on from there.
    pause();
    setState({ false, ProcessingState::Idle });
}

void QtPlaylistPlayer::startCurrent()
{
    const Entry &entry = m_items.at(m_index);
    if (entry.wav)
        startSink(entry);
    else
        startMedia(entry);
    m_tick.start(kPositionTickMs);
}

void QtPlaylistPlayer::startSink(const Entry &entry)
{
    // Fill the feed before the sink starts pulling. The saved position becomes a byte offset on a
    // frame boundary.
    m_feed.startAt({ m_index, entry.item.localPath, *entry.wav }, entry.wav->bytesForMs(m_position));
    // Queue the WAV items that follow, up to the first one of another kind or one the feed
    // refuses. Playback gets past that point through advanceAfterEnd(), with a new output.
    for (int i = m_index + 1; i < m_items.size(); ++i) {
        const Entry &next = m_items.at(i);
        if (!next.wav || !m_feed.append({ i, next.item.localPath, *next.wav }))
            break;
    }
    m_sink = new QAudioSink(QMediaDevices::defaultAudioOutput(), entry.wav->format, this);
    connect(m_sink, &QAudioSink::stateChanged, this, [this](QAudio::State sinkState) {
        // An underrun only means that data came too late, so it does not end playback.
        if (sinkState == QAudio::StoppedState && m_sink && m_sink->error() != QAudio::NoError
            && m_sink->error() != QAudio::UnderrunError) {
            // Copied first, because a listener to stateChanged may load another list before the
            // error goes out.
            const int index = m_index;
            halt();
            setState({ false, ProcessingState::Idle });
            Q_EMIT errorOccurred({ QStringLiteral("audio-output"), QStringLiteral("The audio output failed."), index });
        }
    });
    m_sink->start(&m_feed);
}

void QtPlaylistPlayer::startMedia(const Entry &entry)
{
    m_output = new QAudioOutput(this);
    m_media = new QMediaPlayer(this);
    m_media->setAudioOutput(m_output);
    // Applied once the media reports that it is loaded; the copy keeps the position this start was
    // meant for.
    const qint64 startAt = m_position;
    connect(m_media, &QMediaPlayer::mediaStatusChanged, this, [this, startAt](QMediaPlayer::MediaStatus status) {
        if (status == QMediaPlayer::LoadedMedia && startAt > 0)
            m_media->setPosition(startAt);
        if (status == QMediaPlayer::EndOfMedia)
            advanceAfterEnd();
    });
    connect(m_media, &QMediaPlayer::durationChanged, this, [this](qint64 ms) {
        // The framework's length replaces the caller's estimate; 0 means it is not known yet.
        if (ms > 0 && m_items.at(m_index).durationMs != ms) {
            m_items[m_index].durationMs = ms;
            Q_EMIT durationsChanged(durations());
        }
    });
    connect(m_media, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error, const QString &message) {
        const int index = m_index;
        halt();
        setState({ false, ProcessingState::Idle });
        Q_EMIT errorOccurred({ QStringLiteral("media"), message, index });
    });
    m_media->setSource(QUrl::fromLocalFile(entry.item.localPath));
    m_media->play();
}

void QtPlaylistPlayer::halt()
{
    m_tick.stop();
    if (m_sink) {
        // Disconnect before stopping, or the stop itself would come back into the handlers as a
        // state change.
        m_sink->disconnect(this);
        m_sink->stop();
        // Deleted later, because halt() can run inside a signal of this very object.
        m_sink->deleteLater();
        m_sink = nullptr;
    }
    if (m_media) {
        m_media->disconnect(this);
        m_media->stop();
        m_media->deleteLater();
        m_output->deleteLater();
        m_media = nullptr;
        m_output = nullptr;
    }
}

// Converts the time played since the sink started into bytes of the feed's format: one second of
// 48 kHz 16-bit stereo is 192000 bytes. Call it only while m_sink is set.
qint64 QtPlaylistPlayer::heardBytes() const
{
    const QAudioFormat format = m_feed.format();
    return format.bytesForDuration(m_sink->processedUSecs());
}

qint64 QtPlaylistPlayer::position() const
{
    if (m_sink) {
        const PcmFeed::Place place = m_feed.placeOf(heardBytes());
        return m_items.at(place.index).wav->msForBytes(place.byteInItem);
    }
    if (m_media)
        return m_media->position();
    return m_position;
}

std::optional<int> QtPlaylistPlayer::currentIndex() const
{
    if (m_items.isEmpty())
        return std::nullopt;
    return m_index;
}

QList<qint64> QtPlaylistPlayer::durations() const
{
    QList<qint64> lengths;
    for (const Entry &entry : m_items)
        lengths << entry.durationMs;
    return lengths;
}

void QtPlaylistPlayer::onTick()
{
    if (!m_sink) {
        if (m_media)
            Q_EMIT positionChanged(m_media->position());
        return;
    }
    const PcmFeed::Place place = m_feed.placeOf(heardBytes());
    // The sink runs from one item into the next without any event, so the step is found here by
    // polling and announced up to about one tick late.
    if (place.index != m_index) {
        m_index = place.index;
        Q_EMIT currentIndexChanged(m_index);
        Q_EMIT discontinuity({ PositionDiscontinuity::Reason::AutoAdvance, m_index,
            m_items.at(m_index).wav->msForBytes(place.byteInItem) });
    }
    const Entry &entry = m_items.at(m_index);
    const qint64 ms = entry.wav->msForBytes(place.byteInItem);
    Q_EMIT positionChanged(ms);
    // Everything fed has been heard: the next item is of another kind, or there is none yet.
    if (m_feed.drained() && place.index == m_feed.lastIndex() && place.byteInItem >= entry.wav->dataBytes) {
        m_position = entry.durationMs;
        advanceAfterEnd();
    }
}

// The playing flag stays set while there is a next item. With three items, index 1 moves on to 2,
// while index 2 ends as Completed with the position at its full length.
void QtPlaylistPlayer::advanceAfterEnd()
{
    halt();
    if (m_index + 1 < m_items.size()) {
        ++m_index;
        m_position = 0;
        Q_EMIT currentIndexChanged(m_index);
        Q_EMIT discontinuity({ PositionDiscontinuity::Reason::AutoAdvance, m_index, 0 });
        startCurrent();
        return;
    }
    m_position = m_items.at(m_index).durationMs;
    setState({ false, ProcessingState::Completed });
}

void QtPlaylistPlayer::setState(PlayerState state)
{
    if (m_state == state)
        return;
    // Stored before the signal, so a listener that calls state() sees the new value.
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace ivra::media
