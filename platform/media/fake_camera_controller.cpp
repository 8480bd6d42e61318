/*
 * Plays out a camera session from a script copied in at construction: starting succeeds or returns
 * the scripted error, and the preview and the JPEG both come from the script's one image. A
 * successful start sets the flag that taking a picture requires; the preview does not check it.
 */
#include "fake_camera_controller.h"

#include <QBuffer>
#include <QLabel>
#include <QPixmap>

namespace ivra::media {

FakeCameraController::FakeCameraController(FakeCameraScript script, QObject *parent)
    : CameraController(parent)
    , m_script(std::move(script))
{
}

QCoro::Task<Result<void>> FakeCameraController::initialize()
{
    if (m_script.initializeError)
        co_return *m_script.initializeError;
    m_initialized = true;
    co_return Result<void>();
}

QWidget *FakeCameraController::createPreview(QWidget *parent)
{
    auto *preview = new QLabel(parent);
    preview->setPixmap(QPixmap::fromImage(m_script.image));
    preview->setScaledContents(true);
    return preview;
}

QCoro::Task<Result<QByteArray>> FakeCameraController::takePicture()
{
    // Tested before the scripted capture error, so an unstarted camera answers "camera-error" even
    // when captureError is set.
    if (!m_initialized)
        co_return Error { QStringLiteral("camera-error"), QStringLiteral("The camera is not running."), {} };
    if (m_script.captureError)
        co_return *m_script.captureError;
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    m_script.image.save(&buffer, "JPEG");
    co_return jpeg;
}

} // namespace ivra::media
