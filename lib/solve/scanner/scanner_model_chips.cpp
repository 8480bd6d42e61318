/*
 * Draws the two model chips and keeps one of them chosen. The row owns the choice and passes it
 * down to the chips; a tap only runs the callback it was given, so the highlight moves when
 * setTurboChosen is called. Sizing and painting of a chip share the same font and height helpers,
 * which keeps the measured and the drawn text in step.
 */
#include "scanner_model_chips.h"

#include "scanner_texts.h"

#include <i18n/text_pick.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/round_icon.h>

#include <ui/text/elide.h>
#include <ui/text/icons.h>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ivra::solve {

namespace {

constexpr double kChipRadius = 16;
constexpr double kChipHeight = 54;
constexpr double kChipWidth = 150;
constexpr double kModelPadX = 9;
constexpr double kModelPadY = 7;
constexpr double kLineGap = 1;
constexpr kit::IvraPressStyle kChipPress = { .ringRadius = kChipRadius };

QFont nameFont()
{
    return i18n::ivraFont(14, 800).font;
}

QFont lineFont()
{
    return i18n::ivraFont(12, 500).font;
}

// The name and line stacked and centred: their heights come from the fonts, whose Arabic
// faces are taller than the Latin ones.
double stackHeight()
{
    return QFontMetricsF(nameFont()).height() + kLineGap + QFontMetricsF(lineFont()).height();
}

} // namespace

ScannerModelChips::ScannerModelChips(QWidget *parent, ScannerModelChipsOptions options)
    : QWidget(parent)
    , m_turbo(new ScannerModelChip(
          this, QStringLiteral("Ivra-Turbo"), scannerText(QStringLiteral("turbo_s")), std::move(options.onTurbo)))
    , m_reviDodiv(new ScannerModelChip(this, QStringLiteral("Ivra-ReviDodiv"), scannerText(QStringLiteral("deep_s")),
          std::move(options.onReviDodiv)))
{
    setMaximumWidth(kMaxWidth);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(8);
    // Equal stretch factors share the spare width between the chips. At the full 520, margins and
    // gaps take 48, leaving 472 for the chips and the info button.
    row->addWidget(m_turbo, 1);
    row->addWidget(m_reviDodiv, 1);
    row->addWidget(
        new kit::IvraRoundIcon(this, kit::kRoundIconStyle, icons::round::kHelpOutline, std::move(options.onInfo), 40));
    // Chips start out unchosen, so this call brings them in line with m_turboChosen.
    setTurboChosen(true);
}

void ScannerModelChips::setTurboChosen(bool turbo)
{
    m_turboChosen = turbo;
    m_turbo->setChosen(turbo);
    m_reviDodiv->setChosen(!turbo);
}

// The base class is initialised before the members, so the joined label is built while name and
// line still hold their text; the moves come after.
ScannerModelChip::ScannerModelChip(QWidget *parent, QString name, QString line, std::function<void()> onTap)
    : IvraPressable(parent, kChipPress, name + QStringLiteral(", ") + line, nullptr)
    , m_name(std::move(name))
    , m_line(std::move(line))
{
    setOnTap(std::move(onTap));
}

void ScannerModelChip::setChosen(bool chosen)
{
    m_chosen = chosen;
    // A repaint is enough: the choice changes colours and the border but no size.
    update();
}

QSize ScannerModelChip::sizeHint() const
{
    const QSize least = minimumSizeHint();
    // The preferred size grows with the text: a minimum width of 120 gives 150, one of 170 stays
    // 170.
    return { std::max(least.width(), int(kChipWidth)), std::max(least.height(), int(kChipHeight)) };
}

QSize ScannerModelChip::minimumSizeHint() const
{
    const double text = std::max(
        QFontMetricsF(nameFont()).horizontalAdvance(m_name), QFontMetricsF(lineFont()).horizontalAdvance(m_line));
    // Rounded up because the cast to int would drop the fraction: text 101.2 wide plus 18 of
    // padding gives 120, not 119.
    return { int(std::ceil(text + 2 * kModelPadX)), int(std::ceil(stackHeight() + 2 * kModelPadY)) };
}

void ScannerModelChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The pen is centred on the outline, so the 2 wide border of a chosen chip reaches 1 beyond
    // the box; the inset keeps it inside the widget.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(m_chosen ? kit::kAmber : kit::withAlpha(Qt::white, 0.25), m_chosen ? 2 : 1));
    painter.setBrush(m_chosen ? kit::withAlpha(kit::kAmber, 0.18) : kit::withAlpha(Qt::black, 0.35));
    painter.drawRoundedRect(box, kChipRadius, kChipRadius);
    const double width = box.width() - 2 * kModelPadX;
    const double nameHeight = QFontMetricsF(nameFont()).height();
    // Centres the two lines as one block: in a chip 54 high the centre is at 27, so a stack of 36
    // starts at 9.
    const QRectF name(box.left() + kModelPadX, box.center().y() - stackHeight() / 2, width, nameHeight);
    const QRectF line(name.left(), name.bottom() + kLineGap, width, QFontMetricsF(lineFont()).height());
    painter.setPen(Qt::white);
    painter.setFont(nameFont());
    // Text wider than the inner width is shortened to it, since a narrow row can squeeze the chips
    // below their preferred width.
    painter.drawText(name, Qt::AlignCenter, ui::elidedText(this, QFontMetricsF(nameFont()), m_name, width));
    painter.setPen(kit::withAlpha(Qt::white, 0.75));
    painter.setFont(lineFont());
    painter.drawText(line, Qt::AlignCenter, ui::elidedText(this, QFontMetricsF(lineFont()), m_line, width));
}

} // namespace ivra::solve
