#pragma once

#include "camera.h"

namespace ivra::media {

// The machine's video inputs through Qt Multimedia.
class QtCamera final : public Camera {
public:
    [[nodiscard]] QList<CameraDescription> availableCameras() const override;
    [[nodiscard]] CameraController *open(const CameraDescription &camera, QObject *parent) override;
};

} // namespace ivra::media
