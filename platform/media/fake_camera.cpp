/*
 * Sets up the default script and hands it to each controller it opens, whichever camera was asked
 * for.
 */
#include "fake_camera.h"

#include "fake_camera_controller.h"

namespace ivra::media {

namespace {

constexpr QSize kDefaultPhotoSize(640, 480);

} // namespace

FakeCamera::FakeCamera()
    : m_cameras { CameraDescription { QStringLiteral("fake-0"), QStringLiteral("Fake camera") } }
    , m_script { QImage(kDefaultPhotoSize, QImage::Format_RGB32), {}, {} }
{
    // A new QImage holds uninitialised pixels, so filling it makes the default photo predictable.
    m_script.image.fill(Qt::gray);
}

CameraController *FakeCamera::open(const CameraDescription &camera, QObject *parent)
{
    Q_UNUSED(camera);
    return new FakeCameraController(m_script, parent);
}

} // namespace ivra::media
