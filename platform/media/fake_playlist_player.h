#pragma once

#include "playlist_player.h"

#include <core/clock.h>

namespace ivra::media {

// Plays in the app clock's time. An item without a known length lasts kDefaultItemMs. Reaching
// the end of an item moves to the next one, or completes when there is none yet.
class FakePlaylistPlayer final : public PlaylistPlayer {
    Q_OBJECT
public:
    static constexpr int kPositionTickMs = 200;
    static constexpr qint64 kDefaultItemMs = 60'000;

    explicit FakePlaylistPlayer(QObject *parent);

    void setPlaylist(const QList<PlaylistItem> &items, int index, qint64 positionMs) override;
    void append(const PlaylistItem &item) override;
    void clear() override;
    void seek(qint64 positionMs, int index) override;
    void play() override;
    void pause() override;
    void stop() override;

    [[nodiscard]] PlayerState state() const override { return m_state; }
    [[nodiscard]] qint64 position() const override;
    [[nodiscard]] std::optional<int> currentIndex() const override;
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QList<qint64> durations() const override;

    // Scripting.
    [[nodiscard]] const QList<PlaylistItem> &items() const { return m_items; }
    void fail(int index, const QString &code, const QString &message);

private:
    [[nodiscard]] qint64 lengthOf(int index) const;
    void setState(PlayerState state);
    void startClock();
    void onTick();

    QList<PlaylistItem> m_items;
    int m_index = 0;
    PlayerState m_state;
    qint64 m_position = 0; // at m_anchorMs while playing
    qint64 m_anchorMs = 0;
    Timer m_tick;
};

} // namespace ivra::media
