#include "solution_card.h"
#include <cmath>
#include <solve/solve_style.h>

#include "saved_texts.h"

#include <i18n/typeface.h>
#include <solve/screens/solve_widgets.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/paragraph_lines.h>

#include <ui/animation/curves.h>
#include <ui/animation/entrance_effect.h>
#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace ivra::solve {

namespace {

constexpr double kRadius = 22;
constexpr int kPadX = 16;
constexpr int kPadY = 14;
constexpr int kTopRow = 24;
constexpr int kBottomRow = 26;
constexpr int kHeadingLines = 2;
constexpr int kPreviewLines = 3;
constexpr double kChipAlpha = 0.18;
constexpr QColor kDateGrey = kit::kGrey;
constexpr kit::IvraPressStyle kCardPress = { .haptic = ui::HapticKind::LightImpact, .ringRadius = kRadius };
constexpr kit::IvraPressStyle kTimeChipPress = { .ringRadius = kit::IvraPressStyle::kRound };

i18n::IvraTextStyle headingStyle()
{
    return i18n::ivraFont(16.5, 800, { .color = kit::kNavy });
}
i18n::IvraTextStyle previewStyle()
{
    return i18n::ivraFont(13.5, 500, { .color = kSolutionPreviewInk });
}
i18n::IvraTextStyle dateStyle()
{
    return i18n::ivraFont(12, 600, { .color = kDateGrey });
}
i18n::IvraTextStyle timeStyle()
{
    return i18n::ivraFont(12.5, 700, { .color = kit::kGreen });
}

// Lays text out in at most maxLines lines of width and draws them from top, flush with the card's
// leading edge; the last line ends with an ellipsis when the text goes on. The student's text:
// every line reads in the direction of the whole text.
void drawLines(QPainter &p, const QString &text, QPointF top, double width, int maxLines)
{
    const QFontMetricsF metrics(p.font());
    const kit::ParagraphLines lines(QString(text).replace(u'\n', u' '), p.font(), width, maxLines, p.layoutDirection());
    const Qt::Alignment leading = p.layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    for (int i = 0; i < lines.lineCount(); ++i)
        lines.drawLine(p, i, QRectF(top.x(), top.y() + i * metrics.height(), width, metrics.height()), leading);
}

int cardHeight()
{
    const double heading = QFontMetricsF(headingStyle().font).height() * kHeadingLines;
    const double preview = QFontMetricsF(previewStyle().font).height() * kPreviewLines;
    return int(std::lround(kPadY + kTopRow + 8 + heading + 6 + preview + 10 + kBottomRow + kPadY));
}

} // namespace

SolutionCard::SolutionCard(QWidget *parent, IvraSolutionItem item, int index, std::function<void()> onOpen,
    std::function<void()> onTime, ui::Haptics *haptics)
    : IvraPressable(parent, kCardPress, item.heading, haptics)
    , m_item(std::move(item))
{
    setFixedHeight(cardHeight());
    setOnTap(std::move(onOpen));
    if (hasTimeChip()) {
        // Painted by the card; the chip is only where its taps land, so they never open the card.
        m_timeChip = new kit::IvraPressable(this, kTimeChipPress, timeText(), nullptr);
        m_timeChip->setOnTap(std::move(onTime));
        placeTimeChip();
    }
    const int delay = std::min(index, kMaxStagger) * kStaggerMs;
    auto *entrance = new ui::EntranceEffect(this);
    entrance->fade(0, 1, ui::Motion(kFadeMs, ui::Curves::linear, delay))
        .move(QPointF(0, kRise), QPointF(0, 0), ui::Motion(kFadeMs, ui::Curves::easeOutCubic, delay))
        .start();
}

QString SolutionCard::timeText() const
{
    return savedText(QStringLiteral("solved_in"))
        .replace(QStringLiteral("{x}"), QString::number(m_item.solvedInSeconds));
}

QRect SolutionCard::timeChipRect() const
{
    if (!hasTimeChip())
        return {};
    const int textWidth = int(QFontMetricsF(timeStyle().font).horizontalAdvance(timeText()) + 1);
    const QRect chip(kPadX, height() - kPadY - kBottomRow, 10 + 16 + 6 + textWidth + 10, kBottomRow);
    return QStyle::visualRect(layoutDirection(), rect(), chip);
}

void SolutionCard::placeTimeChip()
{
    if (m_timeChip)
        m_timeChip->setGeometry(timeChipRect());
}

void SolutionCard::resizeEvent(QResizeEvent *event)
{
    IvraPressable::resizeEvent(event);
    placeTimeChip();
}

void SolutionCard::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LayoutDirectionChange)
        placeTimeChip();
    IvraPressable::changeEvent(event);
}

void SolutionCard::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Leading and trailing below follow the card's direction; a painter on the entrance's
    // picture would not take it from the card by itself.
    p.setLayoutDirection(layoutDirection());
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const auto visual
        = [this](const QRectF &r) { return QRectF(QStyle::visualRect(layoutDirection(), rect(), r.toRect())); };
    const double inner = width() - 2 * kPadX;
    double y = kPadY;

    // Top row: the subject chip at the start, the date at the end.
    const QColor accent = subjectColor(m_item.subject);
    double chipEnd = kPadX;
    if (!m_item.subject.isEmpty()) {
        const i18n::IvraTextStyle chipStyle = i18n::ivraFont(12, 800, { .color = accent.darker(170) });
        const double chipWidth
            = std::min(inner * 0.6, QFontMetricsF(chipStyle.font).horizontalAdvance(m_item.subject) + 20);
        const QRectF chip = visual(QRectF(kPadX, y, chipWidth, kTopRow));
        p.setBrush(kit::withAlpha(accent, kChipAlpha));
        p.drawRoundedRect(chip, kTopRow / 2.0, kTopRow / 2.0);
        p.setFont(chipStyle.font);
        p.setPen(chipStyle.color);
        p.drawText(chip.adjusted(10, 0, -10, 0), Qt::AlignCenter,
            ui::elidedText(this, QFontMetricsF(chipStyle.font), m_item.subject, chipWidth - 20, ui::Elision::Expected));
        p.setPen(Qt::NoPen);
        chipEnd += chipWidth + 8;
    }
    if (!m_item.dateLabel.isEmpty()) {
        const i18n::IvraTextStyle style = dateStyle();
        p.setFont(style.font);
        p.setPen(style.color);
        p.drawText(visual(QRectF(chipEnd, y, width() - kPadX - chipEnd, kTopRow)), Qt::AlignVCenter | Qt::AlignTrailing,
            m_item.dateLabel);
    }
    y += kTopRow + 8;

    const i18n::IvraTextStyle heading = headingStyle();
    p.setFont(heading.font);
    p.setPen(heading.color);
    drawLines(p, m_item.heading, QPointF(kPadX, y), inner, kHeadingLines);
    y += QFontMetricsF(heading.font).height() * kHeadingLines + 6;

    const i18n::IvraTextStyle preview = previewStyle();
    p.setFont(preview.font);
    p.setPen(preview.color);
    drawLines(p, m_item.preview, QPointF(kPadX, y), inner, kPreviewLines);

    // Bottom row: the solved-in chip, then the forward arrow at the end.
    const double rowTop = height() - kPadY - kBottomRow;
    if (hasTimeChip()) {
        const QRectF chip = timeChipRect();
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(kit::kGreen, 0.12));
        p.drawRoundedRect(chip, kBottomRow / 2.0, kBottomRow / 2.0);
        const QRectF icon = visual(QRectF(kPadX + 10, rowTop + 5, 16, 16));
        ui::drawIcon(p, icon, icons::round::kTimer, kit::kGreen);
        const i18n::IvraTextStyle style = timeStyle();
        p.setFont(style.font);
        p.setPen(style.color);
        // The box is the text's own width, so the chip's end padding stays on the far side in
        // both directions whatever the painter takes leading to mean.
        p.drawText(visual(QRectF(kPadX + 32, rowTop, chip.width() - 42, kBottomRow)), Qt::AlignCenter, timeText());
    }
    const QRectF arrow = visual(QRectF(width() - kPadX - 20, rowTop + 3, 20, 20));
    ui::drawIcon(p, arrow, icons::round::kArrowForward, kit::kNavy, rtl);
}

} // namespace ivra::solve
