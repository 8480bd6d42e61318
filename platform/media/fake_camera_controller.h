#pragma once

#include "camera_controller.h"
#include "fake_camera.h"

namespace ivra::media {

// A camera that starts, shows and photographs what its script says.
class FakeCameraController final : public CameraController {
    Q_OBJECT
public:
    FakeCameraController(FakeCameraScript script, QObject *parent);

    QCoro::Task<Result<void>> initialize() override;
    [[nodiscard]] bool isInitialized() const override { return m_initialized; }
    [[nodiscard]] QWidget *createPreview(QWidget *parent) override;
    QCoro::Task<Result<QByteArray>> takePicture() override;

private:
    FakeCameraScript m_script;
    bool m_initialized = false;
};

} // namespace ivra::media
