#pragma once

#include "fake_audio_player.h"
#include "fake_audio_recorder.h"
#include "fake_camera.h"
#include "fake_file_picker.h"
#include "fake_image_picker.h"
#include "fake_playlist_player.h"
#include "fake_video_player.h"
#include "media.h"

#include <QList>
#include <QPointer>

#include <optional>

namespace ivra::media {

// Every service replaced by a scriptable fake; the players it made stay reachable for scripting.
class FakeMedia final : public Media {
public:
    static constexpr qint64 kDefaultAudioDurationMs = 60'000;

    FakeMedia();

    [[nodiscard]] FakeImagePicker &fakeImagePicker() { return static_cast<FakeImagePicker &>(*m_imagePicker); }
    [[nodiscard]] FakeFilePicker &fakeFilePicker() { return static_cast<FakeFilePicker &>(*m_filePicker); }
    [[nodiscard]] FakeCamera &fakeCamera() { return static_cast<FakeCamera &>(*m_camera); }

    // The duration new audio players load every source with; none leaves them loading.
    void setAudioDuration(std::optional<qint64> durationMs) { m_audioDuration = durationMs; }

    [[nodiscard]] AudioPlayer *createAudioPlayer(QObject *parent) override;
    [[nodiscard]] VideoPlayer *createVideoPlayer(QWidget *parent) override;
    [[nodiscard]] AudioRecorder *createAudioRecorder(QObject *parent) override;
    [[nodiscard]] PlaylistPlayer *createPlaylistPlayer(QObject *parent) override;

    // The players made so far, oldest first; null once deleted.
    [[nodiscard]] const QList<QPointer<FakeAudioPlayer>> &audioPlayers() const { return m_audioPlayers; }
    [[nodiscard]] const QList<QPointer<FakeVideoPlayer>> &videoPlayers() const { return m_videoPlayers; }
    [[nodiscard]] const QList<QPointer<FakeAudioRecorder>> &audioRecorders() const { return m_audioRecorders; }
    [[nodiscard]] const QList<QPointer<FakePlaylistPlayer>> &playlistPlayers() const { return m_playlistPlayers; }

private:
    std::optional<qint64> m_audioDuration = kDefaultAudioDurationMs;
    QList<QPointer<FakeAudioPlayer>> m_audioPlayers;
    QList<QPointer<FakeVideoPlayer>> m_videoPlayers;
    QList<QPointer<FakeAudioRecorder>> m_audioRecorders;
    QList<QPointer<FakePlaylistPlayer>> m_playlistPlayers;
};

// Fakes for one test's scope; the Qt implementations come back afterwards.
class ScopedFakeMedia {
public:
    ScopedFakeMedia()
        : m_media(&installFakes())
    {
    }
    ~ScopedFakeMedia() { installMedia(nullptr); }
    ScopedFakeMedia(const ScopedFakeMedia &) = delete;
    ScopedFakeMedia &operator=(const ScopedFakeMedia &) = delete;

    FakeMedia *operator->() { return m_media; }
    FakeMedia &operator*() { return *m_media; }

private:
    FakeMedia *m_media;
};

} // namespace ivra::media
