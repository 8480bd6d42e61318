#pragma once

#include "camera_controller.h"

#include <core/stream.h>

#include <QMediaCaptureSession>

class QCamera;
class QCameraDevice;
class QImageCapture;

namespace ivra::media {

// A camera on Qt Multimedia: QCamera into a capture session with an image capture and, once a
// preview exists, a video widget.
class QtCameraController final : public CameraController {
    Q_OBJECT
public:
    QtCameraController(const QCameraDevice &device, QObject *parent);
    ~QtCameraController() override;

    QCoro::Task<Result<void>> initialize() override;
    [[nodiscard]] bool isInitialized() const override;
    [[nodiscard]] QWidget *createPreview(QWidget *parent) override;
    QCoro::Task<Result<QByteArray>> takePicture() override;

private:
    QCamera *m_camera;
    QImageCapture *m_capture;
    QMediaCaptureSession m_session;
    StreamController<bool> m_started;
    StreamController<QByteArray> m_captured;
};

} // namespace ivra::media
