/*
 * Declares audio classes that satisfy the player and recorder interfaces without producing or
 * capturing sound. Each takes a reason text at construction and builds its errors from it. State
 * queries give fixed idle answers, while the source and the playlist are remembered so that
 * callers can read them back. Calls that have nothing to act on are empty and report nothing.
 */
#pragma once

#include "audio_player.h"
#include "audio_recorder.h"
#include "playlist_player.h"

namespace ivra::media {

// What the players and the recorder are when the media module cannot be loaded: they keep what
// they are given, and every load, play or recording fails with the reason.

class UnavailableAudioPlayer final : public AudioPlayer {
    Q_OBJECT
public:
    UnavailableAudioPlayer(QString reason, QObject *parent);

    void setSource(const QUrl &url) override;
    [[nodiscard]] QUrl source() const override { return m_source; }
    void play() override;
    void pause() override { }
    void stop() override { }
    void seek(qint64) override { }
    void setVolume(double) override { }
    // Stays Idle even after play(), so callers learn of the failure from errorOccurred() and not
    // from a state change.
    [[nodiscard]] PlaybackState state() const override { return PlaybackState::Idle; }
    [[nodiscard]] qint64 position() const override { return 0; }
    [[nodiscard]] qint64 duration() const override { return 0; }

private:
    // Shared by setSource() and play(), so a caller that does both gets two reports.
    void fail();

    QString m_reason;
    QUrl m_source;
};

class UnavailablePlaylistPlayer final : public PlaylistPlayer {
    Q_OBJECT
public:
    UnavailablePlaylistPlayer(QString reason, QObject *parent);

    void setPlaylist(const QList<PlaylistItem> &items, int index, qint64 positionMs) override;
    void append(const PlaylistItem &item) override { m_items.append(item); }
    // The index is left as it is; currentIndex() looks at the list first and gives none while it
    // is empty.
    void clear() override { m_items.clear(); }
    // Only the index is kept, with no range check and no signal.
    void seek(qint64, int index) override { m_index = index; }
    void play() override;
    void pause() override { }
    void stop() override { }
    // The default state, whatever has been called before.
    [[nodiscard]] PlayerState state() const override { return {}; }
    [[nodiscard]] qint64 position() const override { return 0; }
    [[nodiscard]] std::optional<int> currentIndex() const override;
    [[nodiscard]] int count() const override { return int(m_items.size()); }
    [[nodiscard]] QList<qint64> durations() const override;

private:
    QString m_reason;
    QList<PlaylistItem> m_items;
    int m_index = 0;
};

class UnavailableAudioRecorder final : public AudioRecorder {
    Q_OBJECT
public:
    UnavailableAudioRecorder(QString reason, QObject *parent);

    QCoro::Task<Result<void>> hasPermission() override;
    QCoro::Task<Result<Stream<QByteArray>>> startStream(RecordConfig config) override;
    [[nodiscard]] bool isPaused() const override { return false; }
    QCoro::Task<Result<void>> resume() override;
    QCoro::Task<Result<void>> stop() override;
    [[nodiscard]] RecorderState state() const override { return RecorderState::Stopped; }

private:
    // Built anew for each call from m_reason, and shared by the permission, start and resume
    // calls.
    [[nodiscard]] Error error() const;

    QString m_reason;
};

} // namespace ivra::media
