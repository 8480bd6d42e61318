#pragma once

#include "camera_controller.h"
#include "video_player.h"

namespace ivra::media {

// The video player and the camera when the media module cannot be loaded: every load or start
// fails with the reason.

class UnavailableVideoPlayer final : public VideoPlayer {
    Q_OBJECT
public:
    UnavailableVideoPlayer(QString reason, QWidget *parent);

    void setSource(const QUrl &url) override;
    void play() override { }
    void pause() override { }
    [[nodiscard]] bool isPlaying() const override { return false; }
    [[nodiscard]] bool isInitialized() const override { return false; }
    [[nodiscard]] std::optional<double> aspectRatio() const override { return std::nullopt; }

private:
    QString m_reason;
};

class UnavailableCameraController final : public CameraController {
    Q_OBJECT
public:
    UnavailableCameraController(QString reason, QObject *parent);

    QCoro::Task<Result<void>> initialize() override;
    [[nodiscard]] bool isInitialized() const override { return false; }
    [[nodiscard]] QWidget *createPreview(QWidget *parent) override;
    QCoro::Task<Result<QByteArray>> takePicture() override;

private:
    [[nodiscard]] Error error() const;

    QString m_reason;
};

} // namespace ivra::media
