#include "scanner_review_stage.h"

#include "scanner_model_chips.h"
#include "scanner_texts.h"
#include "scannerivraai_widget.h"

#include <i18n/text_pick.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/sheets/ghost_button.h>

#include <ui/device/device.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace ivra::solve {

namespace {

constexpr double kFrameRadius = 22;
constexpr double kBorder = 3;
constexpr int kButtonsMaxWidth = 520;

QLabel *whiteLabel(QWidget *parent, const QString &text, double size, int weight, double alpha)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(i18n::ivraFont(size, weight).font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kit::withAlpha(Qt::white, alpha));
    label->setPalette(palette);
    return label;
}

} // namespace

ScannerPhotoView::ScannerPhotoView(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void ScannerPhotoView::setPhoto(const QByteArray &bytes)
{
    if (m_bytes == bytes)
        return;
    m_bytes = bytes;
    m_image = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    m_zoom = 1;
    update();
}

void ScannerPhotoView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_image.isNull()) {
        const double side = std::min(width(), height()) * 0.3;
        ui::drawIcon(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side),
            icons::round::kErrorOutline, kit::withAlpha(Qt::white, 0.6));
        return;
    }
    const QSizeF fitted
        = QSizeF(m_image.size()).scaled(QSizeF(size()) - QSizeF(2 * kBorder, 2 * kBorder), Qt::KeepAspectRatio);
    const QRectF frame(
        (width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(), fitted.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::blackAt(60));
    painter.drawRoundedRect(frame.translated(0, 6), kFrameRadius, kFrameRadius);
    QPainterPath clip;
    clip.addRoundedRect(frame, kFrameRadius, kFrameRadius);
    painter.save();
    painter.setClipPath(clip);
    const QSizeF zoomed = fitted * m_zoom;
    painter.drawImage(QRectF(frame.center() - QPointF(zoomed.width() / 2, zoomed.height() / 2), zoomed), m_image);
    painter.restore();
    painter.setPen(QPen(Qt::white, kBorder));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame, kFrameRadius, kFrameRadius);
}

void ScannerPhotoView::wheelEvent(QWheelEvent *event)
{
    if (m_image.isNull())
        return;
    const double step = event->angleDelta().y() > 0 ? 1.25 : 0.8;
    m_zoom = std::clamp(m_zoom * step, 1.0, kMaxZoom);
    update();
}

ScannerReviewStage::ScannerReviewStage(QWidget *parent, ScannerivraaiWidget *scanner)
    : QWidget(parent)
    , m_backdrop(new kit::IvraBackdrop(this))
    , m_content(new kit::ShadowHolder(this))
    , m_photo(new ScannerPhotoView(m_content))
    , m_chips(new ScannerModelChips(m_content,
          { .onTurbo = [scanner] { scanner->turbo(); },
              .onReviDodiv = [scanner] { scanner->reviDodiv(); },
              .onInfo = [scanner] { scanner->models(); } }))
{
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 12, 16, 20);
    column->setSpacing(14);

    auto *topBar = new QHBoxLayout;
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    titles->addWidget(whiteLabel(m_content, scannerText(QStringLiteral("check")), 22, 800, 1));
    titles->addWidget(whiteLabel(m_content, scannerText(QStringLiteral("check_s")), 13.5, 500, 0.75));
    topBar->addLayout(titles, 1);
    topBar->addWidget(new kit::IvraRoundIcon(
        m_content, kit::kRoundIconStyle, icons::round::kTipsAndUpdates, [scanner] { scanner->cropTips(); }));
    topBar->addWidget(new kit::IvraRoundIcon(
        m_content, kit::kRoundIconStyle, icons::round::kArrowBack, [scanner] { scanner->retake(); }));
    column->addLayout(topBar);
    column->addWidget(m_photo, 1);
    column->addWidget(m_chips, 0, Qt::AlignHCenter);

    auto *buttonsBox = new QWidget(m_content);
    buttonsBox->setMaximumWidth(kButtonsMaxWidth);
    auto *buttons = new QHBoxLayout(buttonsBox);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    buttons->addWidget(new kit::IvraGhostButton(buttonsBox,
                           { .label = scannerText(QStringLiteral("retake")),
                               .onTap = [scanner] { scanner->retake(); },
                               .haptics = &scanner->services().device.haptics() }),
        1);
    auto *solve = new kit::IvraGlowButton(
        buttonsBox, kit::kGlowButtonStyle, { .label = scannerText(QStringLiteral("solve")), .onTap = [scanner] {
                                                if (scanner->model().turboChosen)
                                                    scanner->solveTurbo();
                                                else
                                                    scanner->solveDeep();
                                            } });
    buttons->addWidget(solve, 1);
    m_content->shadows().cast(solve);
    // Centred between stretches, not by alignment, which would hold the row to its size hint
    // and squeeze the labels: the row takes the width up to its maximum.
    auto *buttonsRow = new QHBoxLayout;
    buttonsRow->addStretch();
    buttonsRow->addWidget(buttonsBox, 1);
    buttonsRow->addStretch();
    column->addLayout(buttonsRow);
}

void ScannerReviewStage::sync(const ScannerivraaiModel &model)
{
    m_photo->setPhoto(model.photoFile ? model.photoFile->bytes : QByteArray());
    m_chips->setTurboChosen(model.turboChosen);
}

void ScannerReviewStage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_backdrop->setGeometry(rect());
    m_content->setGeometry(rect());
}

} // namespace ivra::solve
