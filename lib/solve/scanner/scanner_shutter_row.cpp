#include "scanner_shutter_row.h"

#include "scanner_texts.h"

#include <i18n/text_pick.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/spinner.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QPainter>

namespace ivra::solve {

namespace {

constexpr double kRingWidth = 4;
constexpr double kCoreInset = 9;
constexpr double kSideRadius = 16;
constexpr kit::IvraPressStyle kSidePress = { .ringRadius = kSideRadius };
constexpr kit::IvraPressStyle kShutterPress = { .ringRadius = kit::IvraPressStyle::kRound };

} // namespace

ScannerShutterRow::ScannerShutterRow(QWidget *parent, ScannerShutterRowOptions options)
    : QWidget(parent)
    , m_shutter(new ScannerShutterButton(this, std::move(options.onShutter)))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 16);
    row->addWidget(new ScannerSideButton(
        this, icons::outlined::kPhotoCamera, scannerText(QStringLiteral("camera")), std::move(options.onCamera)));
    row->addWidget(new ScannerSideButton(
        this, icons::outlined::kPhotoLibrary, scannerText(QStringLiteral("gallery")), std::move(options.onGallery)));
    row->addStretch(1);
    row->addWidget(m_shutter);
    row->addStretch(1);
    row->addWidget(new ScannerSideButton(
        this, icons::outlined::kDescription, scannerText(QStringLiteral("type")), std::move(options.onType)));
    setMinimumHeight(ScannerShutterButton::kSize + 24);
}

void ScannerShutterRow::setShutterShown(bool shown)
{
    // The shutter's place stays, so the side buttons do not move.
    QSizePolicy policy = m_shutter->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    m_shutter->setSizePolicy(policy);
    m_shutter->setVisible(shown);
}

void ScannerShutterRow::setShutterBusy(bool busy)
{
    m_shutter->setBusy(busy);
}

ScannerSideButton::ScannerSideButton(QWidget *parent, uint icon, QString label, std::function<void()> onTap)
    : IvraPressable(parent, kSidePress, label, nullptr)
    , m_icon(icon)
    , m_label(std::move(label))
{
    setOnTap(std::move(onTap));
}

void ScannerSideButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle((width() - 44) / 2.0, 0, 44, 44);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::withAlpha(Qt::white, 0.12));
    painter.drawEllipse(circle);
    ui::drawIcon(painter, circle.adjusted(11, 11, -11, -11), m_icon, Qt::white);
    painter.setPen(Qt::white);
    painter.setFont(i18n::ivraFont(12, 600).font);
    painter.drawText(QRectF(0, 48, width(), height() - 48), Qt::AlignHCenter | Qt::AlignTop, m_label);
}

ScannerShutterButton::ScannerShutterButton(QWidget *parent, std::function<void()> onTap)
    // No text names the shutter; it takes a photo, so it goes by the camera icon's name.
    : IvraPressable(parent, kShutterPress, kit::iconName(icons::outlined::kPhotoCamera), nullptr)
    , m_spinner(new kit::SpinnerAnimation(this))
{
    setFixedSize(kSize, kSize);
    setOnTap(std::move(onTap));
}

void ScannerShutterButton::setBusy(bool busy)
{
    m_busy = busy;
    m_spinner->setRunning(busy);
    update();
}

void ScannerShutterButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF ring = QRectF(rect()).adjusted(kRingWidth / 2, kRingWidth / 2, -kRingWidth / 2, -kRingWidth / 2);
    painter.setPen(QPen(Qt::white, kRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(ring);
    const QRectF core = QRectF(rect()).adjusted(kCoreInset, kCoreInset, -kCoreInset, -kCoreInset);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kit::kAmber);
    painter.drawEllipse(core);
    if (m_busy)
        kit::paintSpinner(painter, core.adjusted(16, 16, -16, -16), Qt::white, 3, m_spinner->phase());
}

} // namespace ivra::solve
