#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace ivra::base {
class FFAppState;
}
namespace ivra::media {
class CameraController;
class Media;
} // namespace ivra::media

namespace ivra::solve {

// The live camera inside the scanner. It hears of a wanted photo only through the app state:
// when photoRequested is set it takes one and hands it over as photoBase64, clearing the
// request in the same update. A request withdrawn while the picture is being taken drops that
// picture, so a late photo never answers a newer request.
class CameraPhoto final : public QWidget {
    Q_OBJECT
public:
    // state carries the request and the photo; the camera is media's.
    CameraPhoto(QWidget *parent, base::FFAppState &state, media::Media &media);

    // Called on every rebuild of the scanner.
    void syncWithAppState();

    [[nodiscard]] bool isInitialized() const;
    // The machine has no camera at all: no photo will ever come.
    [[nodiscard]] bool noCamera() const { return m_noCamera; }
    [[nodiscard]] bool isTakingPicture() const { return m_busy; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static QCoro::Task<> initialize(QPointer<CameraPhoto> self);
    static QCoro::Task<> takePicture(QPointer<CameraPhoto> self);

    base::FFAppState &m_state;
    media::Media &m_media;
    QPointer<media::CameraController> m_controller;
    QPointer<QWidget> m_preview;
    bool m_busy = false;
    bool m_noCamera = false;
    bool m_withdrawn = false; // the request this picture answers was withdrawn
};

} // namespace ivra::solve
