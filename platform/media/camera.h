#pragma once

#include <QList>
#include <QString>

class QObject;

namespace ivra::media {

class CameraController;

struct CameraDescription {
    QString id;
    QString name;
    friend bool operator==(const CameraDescription &, const CameraDescription &) = default;
};

// The machine's cameras.
class Camera {
public:
    virtual ~Camera() = default;
    [[nodiscard]] virtual QList<CameraDescription> availableCameras() const = 0;
    // A controller for one camera, owned by parent; it does nothing until initialised.
    [[nodiscard]] virtual CameraController *open(const CameraDescription &camera, QObject *parent) = 0;
};

} // namespace ivra::media
