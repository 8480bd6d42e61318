#pragma once

#include "pcm_feed.h"
#include "playlist_player.h"

#include <core/clock.h>

class QAudioOutput;
class QAudioSink;
class QMediaPlayer;

namespace ivra::media {

// WAV items are decoded here and pulled by one QAudioSink through a PcmFeed, so the step from
// one chunk to the next is gapless and positions are counted in samples. Other formats (m4a,
// mp3, aac) play one at a time through QMediaPlayer.
class QtPlaylistPlayer final : public PlaylistPlayer {
    Q_OBJECT
public:
    static constexpr int kPositionTickMs = 200;

    explicit QtPlaylistPlayer(QObject *parent);
    ~QtPlaylistPlayer() override;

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

private:
    struct Entry {
        PlaylistItem item;
        std::optional<WavLayout> wav;
        qint64 durationMs = 0;
    };

    [[nodiscard]] Entry makeEntry(const PlaylistItem &item) const;
    void setState(PlayerState state);
    void startCurrent();
    void startSink(const Entry &entry);
    void startMedia(const Entry &entry);
    void halt();
    void onTick();
    void advanceAfterEnd();
    [[nodiscard]] qint64 heardBytes() const;

    QList<Entry> m_items;
    int m_index = 0;
    qint64 m_position = 0; // while not playing, and at the last start
    PlayerState m_state;
    PcmFeed m_feed;
    QAudioSink *m_sink = nullptr;
    QMediaPlayer *m_media = nullptr;
    QAudioOutput *m_output = nullptr;
    Timer m_tick;
};

} // namespace ivra::media
