/*
 * Runs one camera and turns the signals of QCamera and QImageCapture into awaitable results. The
 * constructor wires both into the capture session and lets their signals feed two streams,
 * m_started and m_captured. initialize() and takePicture() each wait for the next event of their
 * own stream, and a picture needs an active camera first.
 */
#include "qt_camera_controller.h"

#include <QBuffer>
#include <QCamera>
#include <QCameraDevice>
#include <QImage>
#include <QImageCapture>
#include <QVideoWidget>

namespace ivra::media {

namespace {

// The phone's "high" preset: 720p.
constexpr int kHighPresetPixels = 1280 * 720;
constexpr int kJpegQuality = 95;

// The largest format that does not go beyond the preset; the camera's default when none fits.
QCameraFormat highPresetFormat(const QCameraDevice &device)
{
    // A default-made format is null, which the constructor takes as nothing fitting.
    QCameraFormat best;
    qint64 bestPixels = 0;
    for (const QCameraFormat &format : device.videoFormats()) {
        const qint64 pixels = qint64(format.resolution().width()) * format.resolution().height();
        // Pixel counts are compared, not sides: of 640x480 (307,200), 1280x720 (921,600) and
        // 1920x1080 (2,073,600) the second wins. Among equal counts the first listed stays.
        if (pixels <= kHighPresetPixels && pixels > bestPixels) {
            best = format;
            bestPixels = pixels;
        }
    }
    return best;
}

Error cameraError(const QString &message)
{
    return Error { QStringLiteral("camera-error"), message, {} };
}

} // namespace

QtCameraController::QtCameraController(const QCameraDevice &device, QObject *parent)
    : CameraController(parent)
    , m_camera(new QCamera(device, this))
    , m_capture(new QImageCapture(this))
    , m_session(this)
{
    if (const QCameraFormat format = highPresetFormat(device); !format.isNull())
        m_camera->setCameraFormat(format);
    m_session.setCamera(m_camera);
    m_session.setImageCapture(m_capture);
    // Turning inactive is not passed on, as it would look like a successful start to a waiting
    // initialize().
    connect(m_camera, &QCamera::activeChanged, this, [this](bool active) {
        if (active)
            m_started.add(true);
    });
    connect(m_camera, &QCamera::errorOccurred, this,
        [this](QCamera::Error, const QString &message) { m_started.addError(cameraError(message)); });
    connect(m_capture, &QImageCapture::imageCaptured, this, [this](int, const QImage &image) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (image.save(&buffer, "JPEG", kJpegQuality))
            m_captured.add(jpeg);
        else
            m_captured.addError(cameraError(QStringLiteral("The photo could not be encoded.")));
    });
    connect(m_capture, &QImageCapture::errorOccurred, this,
        [this](int, QImageCapture::Error, const QString &message) { m_captured.addError(cameraError(message)); });
}

QtCameraController::~QtCameraController()
{
    // The camera is a child object and is deleted only after the members are gone; stopping it
    // here means the signals this causes still find the streams alive.
    m_camera->stop();
}

QCoro::Task<Result<void>> QtCameraController::initialize()
{
    if (m_camera->isActive())
        co_return Result<void>();
    // The wait is set up before start(), so a change reported from within that call is not missed.
    auto started = nextEvent(m_started.stream());
    m_camera->start();
    const Result<bool> outcome = co_await std::move(started);
    if (!outcome)
        co_return outcome.error();
    co_return Result<void>();
}

bool QtCameraController::isInitialized() const
{
    return m_camera->isActive();
}

QWidget *QtCameraController::createPreview(QWidget *parent)
{
    auto *preview = new QVideoWidget(parent);
    // The session has one video output, so a new preview takes the picture away from an earlier
    // one.
    m_session.setVideoOutput(preview);
    return preview;
}

QCoro::Task<Result<QByteArray>> QtCameraController::takePicture()
{
    if (!m_camera->isActive())
        co_return cameraError(QStringLiteral("The camera is not running."));
    auto captured = nextEvent(m_captured.stream());
    // A negative id means no capture was begun, so there may be no event to wait for.
    if (m_capture->capture() < 0)
        co_return cameraError(m_capture->errorString());
    co_return co_await std::move(captured);
}

} // namespace ivra::media
