/*
 * Runs the camera preview and answers photo requests found in the app state. Opening the camera
 * and taking a picture are coroutines, so the widget can be deleted while either is suspended;
 * both hold it through a QPointer. syncWithAppState is the one place that starts a picture, and
 * both coroutines call back into it for requests they may have left waiting.
 */
#include "camera_photo.h"

#include <base/app_state.h>

#include <media/camera_controller.h>
#include <media/media.h>

#include <solve/solve_log.h>

namespace ivra::solve {

CameraPhoto::CameraPhoto(QWidget *parent, base::FFAppState &state, media::Media &media)
    : QWidget(parent)
    , m_state(state)
    , m_media(media)
{
    initialize(QPointer<CameraPhoto>(this));
}

bool CameraPhoto::isInitialized() const
{
    return m_controller && m_controller->isInitialized();
}

QCoro::Task<> CameraPhoto::initialize(QPointer<CameraPhoto> self)
{
    media::Camera &camera = self->m_media.camera();
    const QList<media::CameraDescription> cameras = camera.availableCameras();
    if (cameras.isEmpty()) {
        log(lcSolve(), QStringLiteral("No cameras found."));
        self->m_noCamera = true;
        co_return;
    }
    QPointer<media::CameraController> controller = camera.open(cameras.first(), self);
    self->m_controller = controller;
    const Result<void> started = co_await controller->initialize();
    if (!started) {
        log(lcSolve(), QStringLiteral("Error initializing camera: ") + started.error().toString());
        co_return;
    }
    // Either object may have gone during the await, so nothing of self is touched before this
    // test.
    if (!self || !controller)
        co_return;
    self->m_preview = controller->createPreview(self);
    self->m_preview->setGeometry(self->rect());
    self->m_preview->show();
    // Picks up a request made while the camera was still starting, which the isInitialized test
    // had turned away.
    self->syncWithAppState();
}

void CameraPhoto::syncWithAppState()
{
    const bool requested = m_state.photoRequested();
    // Stays set even if a new request arrives before the picture does; only the next takePicture
    // resets it.
    if (m_busy && !requested)
        m_withdrawn = true;
    if (requested && !m_busy && isInitialized())
        takePicture(QPointer<CameraPhoto>(this));
}

QCoro::Task<> CameraPhoto::takePicture(QPointer<CameraPhoto> self)
{
    self->m_busy = true;
    self->m_withdrawn = false;
    QPointer<media::CameraController> controller = self->m_controller;
    const Result<QByteArray> jpeg = co_await controller->takePicture();
    if (!self)
        co_return;
    // Must be cleared before syncWithAppState below, which starts nothing while busy.
    self->m_busy = false;
    base::FFAppState &state = self->m_state;
    if (!jpeg) {
        log(lcSolve(), QStringLiteral("Error taking picture: ") + jpeg.error().toString());
        co_return;
    }
    if (self->m_withdrawn || !state.photoRequested()) {
        // A newer request may be waiting: it gets a picture of its own.
        self->syncWithAppState();
        co_return;
    }
    const QString base64 = QString::fromLatin1(jpeg->toBase64());
    state.update([&state, &base64] {
        state.setPhotoBase64(base64);
        state.setPhotoRequested(false);
    });
}

void CameraPhoto::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_preview)
        m_preview->setGeometry(rect());
}

} // namespace ivra::solve
