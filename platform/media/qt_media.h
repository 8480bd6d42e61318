#pragma once

#include "media.h"

namespace ivra::media {

// The implementations on Qt Multimedia (from the media module, see media_backend.h) and the
// desktop's dialogs.
class QtMedia final : public Media {
public:
    QtMedia();

    [[nodiscard]] AudioPlayer *createAudioPlayer(QObject *parent) override;
    [[nodiscard]] VideoPlayer *createVideoPlayer(QWidget *parent) override;
    [[nodiscard]] AudioRecorder *createAudioRecorder(QObject *parent) override;
    [[nodiscard]] PlaylistPlayer *createPlaylistPlayer(QObject *parent) override;
};

} // namespace ivra::media
