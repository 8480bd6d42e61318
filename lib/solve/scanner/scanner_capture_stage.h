#pragma once

#include "camera_photo.h"

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;

namespace ivra::solve {

class ScannerCameraOffCard;
class ScannerModelChips;
class ScannerShutterRow;
class ScannerTypedCard;
class ScannerViewfinder;
class ScannerivraaiModel;
class ScannerivraaiWidget;
struct SolveServices;

// The capture stage: the live camera (or the backdrop) under a top bar, the middle (typed card,
// viewfinder or camera-off card), the model chips and the shutter row.
class ScannerCaptureStage final : public QWidget {
    Q_OBJECT
public:
    // The camera's picture is laid out at this size, scaled to cover the stage and clipped.
    static constexpr QSize kCameraBox = { 900, 1600 };

    ScannerCaptureStage(QWidget *parent, ScannerivraaiWidget *scanner);

    // Shows the model's state; the camera exists only while camera mode is on.
    void sync(const ScannerivraaiModel &model, bool shutterBusy);

    [[nodiscard]] CameraPhoto *cameraPhoto() const { return m_camera; }
    [[nodiscard]] QPlainTextEdit *questionField() const;
    [[nodiscard]] bool shutterShown() const;
    [[nodiscard]] bool chipsShown() const;
    [[nodiscard]] bool typedCardShown() const;
    [[nodiscard]] bool viewfinderShown() const;
    [[nodiscard]] bool cameraOffCardShown() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutCamera();

    const SolveServices &m_services; // the scanner's: the camera's state and media
    QWidget *m_cameraBox;
    QPointer<CameraPhoto> m_camera;
    QWidget *m_controls;
    ScannerTypedCard *m_typedCard;
    ScannerViewfinder *m_viewfinder;
    ScannerCameraOffCard *m_cameraOffCard;
    ScannerModelChips *m_chips;
    ScannerShutterRow *m_shutterRow;
};

} // namespace ivra::solve
