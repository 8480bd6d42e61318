#pragma once

#include <core/error.h>

#include <QByteArray>
#include <QObject>

#include <qcoro/qcorotask.h>

class QWidget;

namespace ivra::media {

// One opened camera: a live preview and still photos as JPEG bytes. Destroying it releases the
// camera; a capture still waiting then completes with an Error.
class CameraController : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts the camera at a high resolution without audio.
    virtual QCoro::Task<Result<void>> initialize() = 0;
    [[nodiscard]] virtual bool isInitialized() const = 0;
    // A widget showing the live picture, owned by parent.
    [[nodiscard]] virtual QWidget *createPreview(QWidget *parent) = 0;
    virtual QCoro::Task<Result<QByteArray>> takePicture() = 0;
};

} // namespace ivra::media
