/*
 * Lists the video inputs Qt reports and opens one of them by the id from that list.
 */
#include "qt_camera.h"

#include "qt_camera_controller.h"

#include <QCameraDevice>
#include <QMediaDevices>

namespace ivra::media {

QList<CameraDescription> QtCamera::availableCameras() const
{
    QList<CameraDescription> cameras;
    for (const QCameraDevice &device : QMediaDevices::videoInputs())
        cameras << CameraDescription { QString::fromUtf8(device.id()), device.description() };
    return cameras;
}

CameraController *QtCamera::open(const CameraDescription &camera, QObject *parent)
{
    // Stays chosen when no id matches, for instance after the camera was unplugged. Ids are
    // decoded as in availableCameras, so the two compare equal.
    QCameraDevice chosen = QMediaDevices::defaultVideoInput();
    for (const QCameraDevice &device : QMediaDevices::videoInputs()) {
        if (QString::fromUtf8(device.id()) == camera.id)
            chosen = device;
    }
    return new QtCameraController(chosen, parent);
}

} // namespace ivra::media
