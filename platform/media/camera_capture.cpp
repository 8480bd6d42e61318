/*
 * Takes one photo through a modal window, as a single coroutine. It opens the first camera, starts
 * it, shows the preview, waits for the user's answer and only then captures. A failure ends the
 * coroutine early, and the dialog goes with it.
 */
#include "camera_capture.h"

#include "camera_controller.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include <memory>

namespace ivra::media {

namespace {

constexpr QSize kPreviewSize(640, 480);

} // namespace

QCoro::Task<Result<std::optional<QByteArray>>> captureStill(Camera *camera)
{
    const QList<CameraDescription> cameras = camera->availableCameras();
    if (cameras.isEmpty())
        co_return Error { QStringLiteral("no-camera"), QStringLiteral("No camera found."), {} };

    // The coroutine owns the dialog and the dialog the controller, so both outlive every wait.
    auto dialog = std::make_unique<QDialog>();
    dialog->setWindowTitle(QStringLiteral("Take a photo"));
    dialog->setWindowModality(Qt::ApplicationModal);
    CameraController *controller = camera->open(cameras.constFirst(), dialog.get());
    // Started before the window is filled or shown, so a camera that fails never flashes up an
    // empty dialog.
    const Result<void> started = co_await controller->initialize();
    if (!started)
        co_return started.error();

    auto *layout = new QVBoxLayout(dialog.get());
    QWidget *preview = controller->createPreview(dialog.get());
    preview->setMinimumSize(kPreviewSize);
    layout->addWidget(preview, 1);
    auto *buttons = new QDialogButtonBox(dialog.get());
    buttons->addButton(QStringLiteral("Take photo"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    layout->addWidget(buttons);

    // open() returns at once, unlike exec(), which would run a nested event loop. Control doesn't
    // go back to the event loop before the wait below, so the user's answer can't be missed.
    dialog->open();
    const int answer = co_await qCoro(dialog.get(), &QDialog::finished);
    if (answer != QDialog::Accepted)
        co_return std::optional<QByteArray>();
    // Accepting only hides the dialog, so the controller it owns can still take the picture.
    Result<QByteArray> photo = co_await controller->takePicture();
    if (!photo)
        co_return photo.error();
    co_return std::optional<QByteArray>(std::move(photo).value());
}

} // namespace ivra::media
