/*
 * Stacks the scanner's controls over the camera picture and makes both follow the scanner's model.
 * Taps go out to the scanner through the callbacks wired in the constructor, and the resulting
 * state comes back through sync, which alone creates or deletes the camera and switches the cards.
 * The camera is placed by hand in layoutCamera, while the controls sit in a layout.
 */
#include "scanner_capture_stage.h"

#include "camera_photo.h"
#include "scanner_model_chips.h"
#include "scanner_shutter_row.h"
#include "scanner_texts.h"
#include "scanner_typed_card.h"
#include "scanner_viewfinder.h"
#include "scannerivraai_widget.h"

#include <i18n/text_pick.h>
#include <ui/device/device.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/round_icon.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace ivra::solve {

namespace {

constexpr int kTopShade = 150;
constexpr int kBottomShade = 300;

// The controls' layer: dark gradients at the top and bottom keep white text readable on any
// picture.
class ShadedLayer final : public QWidget {
public:
    explicit ShadedLayer(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QLinearGradient top(0, 0, 0, kTopShade);
        top.setColorAt(0, kit::blackAt(150));
        // Qt::transparent is black with zero alpha, so the shade thins out without changing
        // colour.
        top.setColorAt(1, Qt::transparent);
        painter.fillRect(QRect(0, 0, width(), kTopShade), top);
        // Measured up from the lower edge: in a stage 800 high the shade runs from 500, where it
        // is clear, to 800, where it is darkest.
        QLinearGradient bottom(0, height() - kBottomShade, 0, height());
        bottom.setColorAt(0, Qt::transparent);
        bottom.setColorAt(1, kit::blackAt(180));
        painter.fillRect(QRect(0, height() - kBottomShade, width(), kBottomShade), bottom);
    }
};

} // namespace

// m_cameraBox is created before m_controls, so the controls lie on top of the picture. The
// callbacks keep the raw scanner pointer and m_services refers to the scanner's services, so the
// scanner must outlive this stage.
ScannerCaptureStage::ScannerCaptureStage(QWidget *parent, ScannerivraaiWidget *scanner)
    : QWidget(parent)
    , m_services(scanner->services())
    , m_cameraBox(new kit::IvraBackdrop(this))
    , m_controls(new ShadedLayer(this))
    , m_typedCard(new ScannerTypedCard(
          m_controls, m_services.device.haptics(), [scanner] { scanner->closeTyping(); },
          [scanner] { scanner->submitType(); }))
    , m_viewfinder(new ScannerViewfinder(m_controls))
    , m_cameraOffCard(new ScannerCameraOffCard(m_controls, [scanner] { scanner->modeSnap(); }))
    , m_chips(new ScannerModelChips(m_controls,
          { .onTurbo = [scanner] { scanner->turbo(); },
              .onReviDodiv = [scanner] { scanner->reviDodiv(); },
              .onInfo = [scanner] { scanner->models(); } }))
    , m_shutterRow(new ScannerShutterRow(m_controls,
          { .onCamera = [scanner] { scanner->modeSnap(); },
              .onGallery = [scanner] { scanner->modePhoto(); },
              .onShutter = [scanner] { scanner->shutter(); },
              .onType =
                  [scanner] {
                      // The type button is a toggle: it closes typing when that is open and opens
                      // it otherwise.
                      if (scanner->model().typingMode)
                          scanner->closeTyping();
                      else
                          scanner->modeManual();
                  } }))
{
    auto *column = new QVBoxLayout(m_controls);
    column->setContentsMargins(0, 12, 0, 0);
    column->setSpacing(12);

    auto *topBar = new QHBoxLayout;
    topBar->setContentsMargins(20, 0, 16, 0);
    auto *title = new QLabel(scannerText(QStringLiteral("title")), m_controls);
    title->setFont(i18n::ivraFont(22, 800).font);
    title->setStyleSheet(QStringLiteral("color: white;"));
    topBar->addWidget(title, 1);
    topBar->addWidget(new kit::IvraRoundIcon(
        m_controls, kit::kRoundIconStyle, icons::round::kHistory, [scanner] { scanner->modeSaved(); }));
    topBar->addWidget(new kit::IvraRoundIcon(
        m_controls, kit::kRoundIconStyle, icons::round::kHelpOutline, [scanner] { scanner->info(); }));
    topBar->addWidget(new kit::IvraRoundIcon(
        m_controls, kit::kRoundIconStyle, icons::round::kClose, [scanner] { scanner->close(); }));
    column->addLayout(topBar);

    auto *middle = new QVBoxLayout;
    middle->setContentsMargins(16, 0, 16, 0);
    // The equal stretches above and below centre whichever card is visible; hidden widgets take no
    // room in the layout.
    middle->addStretch(1);
    middle->addWidget(m_typedCard);
    middle->addWidget(m_viewfinder, 0, Qt::AlignHCenter);
    middle->addWidget(m_cameraOffCard);
    middle->addStretch(1);
    column->addLayout(middle, 1);
    column->addWidget(m_chips, 0, Qt::AlignHCenter);
    column->addWidget(m_shutterRow);
}

QPlainTextEdit *ScannerCaptureStage::questionField() const
{
    return m_typedCard->field();
}

void ScannerCaptureStage::sync(const ScannerivraaiModel &model, bool shutterBusy)
{
    // The camera is touched only when the mode and the pointer disagree, so repeated calls with
    // the same mode keep the running one.
    if (model.cameraMode && !m_camera) {
        m_camera = new CameraPhoto(m_cameraBox, m_services.state, m_services.media);
        layoutCamera();
        // A child added to a parent that is already visible stays hidden until it is shown.
        m_camera->show();
    } else if (!model.cameraMode && m_camera) {
        // Releases the camera.
        delete m_camera;
    }
    // Exactly one of the three is visible. Typing wins over the camera mode, so the typed card can
    // be open while the camera keeps running behind it.
    m_typedCard->setVisible(model.typingMode);
    m_viewfinder->setVisible(!model.typingMode && model.cameraMode);
    m_cameraOffCard->setVisible(!model.typingMode && !model.cameraMode);
    m_chips->setVisible(model.showsChips());
    m_chips->setTurboChosen(model.turboChosen);
    m_shutterRow->setShutterShown(model.showsShutter());
    m_shutterRow->setShutterBusy(shutterBusy);
    // Comes after the creation above, so a new camera hears of a pending request too. The camera
    // learns of requests and withdrawals through these calls, so leaving this out would leave
    // requests unanswered.
    if (m_camera)
        m_camera->syncWithAppState();
}

bool ScannerCaptureStage::shutterShown() const
{
    // isHidden reads the widget's own flag, whereas isVisible would also be false whenever a
    // parent is not on screen. The getters below rely on the same difference.
    return !m_shutterRow->shutter()->isHidden();
}

bool ScannerCaptureStage::chipsShown() const
{
    return !m_chips->isHidden();
}

bool ScannerCaptureStage::typedCardShown() const
{
    return !m_typedCard->isHidden();
}

bool ScannerCaptureStage::viewfinderShown() const
{
    return !m_viewfinder->isHidden();
}

bool ScannerCaptureStage::cameraOffCardShown() const
{
    return !m_cameraOffCard->isHidden();
}

void ScannerCaptureStage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_cameraBox->setGeometry(rect());
    m_controls->setGeometry(rect());
    // The camera is in no layout, so it has to be placed again on each resize.
    layoutCamera();
}

void ScannerCaptureStage::layoutCamera()
{
    if (!m_camera)
        return;
    // The larger ratio makes the picture cover the stage. At 540 by 800 the ratios are 0.6 and
    // 0.5, so the picture becomes 540 by 960 and is placed at y = -80; the parent clips 80 at the
    // top and at the bottom. The smaller ratio would leave bare strips.
    const double scale = std::max(double(width()) / kCameraBox.width(), double(height()) / kCameraBox.height());
    const QSize size(qRound(kCameraBox.width() * scale), qRound(kCameraBox.height() * scale));
    m_camera->setGeometry((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
}

} // namespace ivra::solve
