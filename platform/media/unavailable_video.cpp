/*
 * Answers video and camera requests with the stored reason: the player through a queued signal,
 * the camera through the results of its coroutines. Playback and capture are never started.
 */
#include "unavailable_video.h"

namespace ivra::media {

UnavailableVideoPlayer::UnavailableVideoPlayer(QString reason, QWidget *parent)
    : VideoPlayer(parent)
    , m_reason(std::move(reason))
{
}

void UnavailableVideoPlayer::setSource(const QUrl &)
{
    // Later, as a real player's failure comes: callers connect after setting the source.
    QMetaObject::invokeMethod(
        this, [this] { Q_EMIT errorOccurred(QStringLiteral("Video is unavailable: ") + m_reason); },
        Qt::QueuedConnection);
}

UnavailableCameraController::UnavailableCameraController(QString reason, QObject *parent)
    : CameraController(parent)
    , m_reason(std::move(reason))
{
}

Error UnavailableCameraController::error() const
{
    return Error { codes::kUnavailable, QStringLiteral("The camera is unavailable: ") + m_reason, {} };
}

QCoro::Task<Result<void>> UnavailableCameraController::initialize()
{
    co_return error();
}

// An empty widget rather than null, so the caller can put it into a layout as usual; it belongs to
// the given parent.
QWidget *UnavailableCameraController::createPreview(QWidget *parent)
{
    return new QWidget(parent);
}

QCoro::Task<Result<QByteArray>> UnavailableCameraController::takePicture()
{
    co_return error();
}

} // namespace ivra::media
