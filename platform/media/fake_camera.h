#pragma once

#include "camera.h"

#include <core/error.h>

#include <QImage>

#include <optional>

namespace ivra::media {

// What a fake camera does, set by the test before the camera is opened.
struct FakeCameraScript {
    QImage image; // what every photo shows
    std::optional<Error> initializeError;
    std::optional<Error> captureError;
};

// One camera, "Fake camera", unless the test lists others; opened controllers follow the script.
class FakeCamera final : public Camera {
public:
    FakeCamera();

    void setCameras(QList<CameraDescription> cameras) { m_cameras = std::move(cameras); }
    [[nodiscard]] FakeCameraScript &script() { return m_script; }

    [[nodiscard]] QList<CameraDescription> availableCameras() const override { return m_cameras; }
    [[nodiscard]] CameraController *open(const CameraDescription &camera, QObject *parent) override;

private:
    QList<CameraDescription> m_cameras;
    FakeCameraScript m_script;
};

} // namespace ivra::media
