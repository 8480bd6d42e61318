/*
 * Simulates playlist playback without sound, deriving the position from the app clock. While
 * playing, the position is a stored base plus the time since an anchor; a single-shot timer folds
 * that time into the base, reports it and re-arms, or moves to the next item at the end. State
 * changes go through one setter that signals real changes only. Pausing, seeking and ticking must
 * each bring the base up to date before the clock is restarted or stopped.
 */
#include "fake_playlist_player.h"

#include <algorithm>

namespace ivra::media {

FakePlaylistPlayer::FakePlaylistPlayer(QObject *parent)
    : PlaylistPlayer(parent)
    , m_tick(this)
{
    m_tick.setSingleShot(true);
    connect(&m_tick, &Timer::timeout, this, &FakePlaylistPlayer::onTick);
}

qint64 FakePlaylistPlayer::lengthOf(int index) const
{
    // A known length of zero or less counts as unknown, so an item cannot end the moment it
    // starts.
    const auto &known = m_items.at(index).durationMs;
    return known && *known > 0 ? *known : kDefaultItemMs;
}

void FakePlaylistPlayer::setPlaylist(const QList<PlaylistItem> &items, int index, qint64 positionMs)
{
    m_tick.stop();
    m_items = items;
    // With three items, index 5 becomes 2; with an empty list the upper bound max(0, -1) is 0, so
    // the index is 0.
    m_index = std::clamp(index, 0, std::max(0, int(items.size()) - 1));
    m_position = items.isEmpty() ? 0 : std::clamp<qint64>(positionMs, 0, lengthOf(m_index));
    Q_EMIT durationsChanged(durations());
    setState({ false, items.isEmpty() ? ProcessingState::Idle : ProcessingState::Ready });
}

void FakePlaylistPlayer::append(const PlaylistItem &item)
{
    m_items.append(item);
    Q_EMIT durationsChanged(durations());
    // Only Idle turns Ready here; appending after Completed leaves the player completed.
    if (m_state.processing == ProcessingState::Idle)
        setState({ m_state.playing, ProcessingState::Ready });
}

void FakePlaylistPlayer::clear()
{
    m_tick.stop();
    m_items.clear();
    m_index = 0;
    m_position = 0;
    Q_EMIT durationsChanged({});
    setState({ false, ProcessingState::Idle });
}

void FakePlaylistPlayer::seek(qint64 positionMs, int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    const bool moved = index != m_index;
    m_index = index;
    m_position = std::clamp<qint64>(positionMs, 0, lengthOf(index));
    // Leaves Completed but keeps the playing flag, so a play() made at the end takes effect once
    // the clock starts below.
    if (m_state.processing == ProcessingState::Completed)
        setState({ m_state.playing, ProcessingState::Ready });
    if (moved)
        Q_EMIT currentIndexChanged(index);
    Q_EMIT discontinuity({ PositionDiscontinuity::Reason::Seek, index, m_position });
    if (m_state.playing)
        startClock();
}

void FakePlaylistPlayer::play()
{
    if (m_state.playing || m_items.isEmpty())
        return;
    // Anchored first, so a listener of the state change reads the right position.
    if (m_state.processing != ProcessingState::Completed)
        startClock();
    setState({ true, m_state.processing });
}

void FakePlaylistPlayer::pause()
{
    if (!m_state.playing)
        return;
    // Must be read while the state still says playing; afterwards position() returns the old base
    // and the time since the last tick would be lost.
    m_position = position();
    m_tick.stop();
    setState({ false, m_state.processing });
}

void FakePlaylistPlayer::stop()
{
    // Freezes the position first; the items, index and position survive a stop, unlike clear().
    pause();
    if (m_state.processing != ProcessingState::Idle)
        setState({ false, ProcessingState::Idle });
}

qint64 FakePlaylistPlayer::position() const
{
    if (!m_state.playing || m_state.processing == ProcessingState::Completed)
        return m_position;
    // With base 1000, anchor 5000 and the clock at 5150 this gives 1150. The cap keeps a late
    // timer from reporting past the item's end.
    return std::min(lengthOf(m_index), m_position + clock().elapsedMs() - m_anchorMs);
}

std::optional<int> FakePlaylistPlayer::currentIndex() const
{
    if (m_items.isEmpty())
        return std::nullopt;
    return m_index;
}

QList<qint64> FakePlaylistPlayer::durations() const
{
    QList<qint64> lengths;
    // An unknown length is reported as 0, although playback runs such an item for kDefaultItemMs.
    for (const PlaylistItem &item : m_items)
        lengths << item.durationMs.value_or(0);
    return lengths;
}

void FakePlaylistPlayer::fail(int index, const QString &code, const QString &message)
{
    m_tick.stop();
    m_position = 0;
    setState({ false, ProcessingState::Idle });
    Q_EMIT errorOccurred({ code, message, index });
}

void FakePlaylistPlayer::setState(PlayerState state)
{
    if (m_state == state)
        return;
    // Stored before the signal, so a listener that calls state() sees the new value.
    m_state = state;
    Q_EMIT stateChanged(state);
}

void FakePlaylistPlayer::startClock()
{
    m_anchorMs = clock().elapsedMs();
    // The last tick lands exactly on the item's end.
    m_tick.start(int(std::clamp<qint64>(lengthOf(m_index) - m_position, 0, kPositionTickMs)));
}

void FakePlaylistPlayer::onTick()
{
    // Folds the elapsed time into the base, since startClock() moves the anchor to now.
    m_position = position();
    if (m_position < lengthOf(m_index)) {
        startClock();
        Q_EMIT positionChanged(m_position);
        return;
    }
    if (m_index + 1 < m_items.size()) {
        // Gapless: the next item starts where this one ended.
        ++m_index;
        m_position = 0;
        startClock();
        Q_EMIT currentIndexChanged(m_index);
        Q_EMIT discontinuity({ PositionDiscontinuity::Reason::AutoAdvance, m_index, 0 });
        Q_EMIT positionChanged(0);
        return;
    }
    // position() is capped, so listeners get the exact end before the completed state.
    Q_EMIT positionChanged(m_position);
    setState({ false, ProcessingState::Completed });
}

} // namespace ivra::media
