/*
 * Paints one list row from what the constructor was given, the selected state and the base's
 * press(): the shape, the leading mark, a check when selected, then the texts in the width left
 * over. Horizontal places are worked out from left to right and mirrored last by one helper, so
 * right-to-left needs no second set of numbers.
 */
#include "pick_tile.h"

#include "onb_style.h"

#include <core/bidi.h>
#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

namespace ivra::onboarding {

namespace {

const kit::IvraPressStyle kPickPress = { .pressMs = 110, .ringRadius = 16 };
constexpr double kPickRadius = 16;
constexpr double kPickPadX = 14;
constexpr double kLeadBox = 34;
constexpr double kPickGap = 12;
constexpr double kCheck = 22;

} // namespace

// The base gets title before it is moved into m_title, since bases are built ahead of members.
PickTile::PickTile(QWidget *parent, PickLeading leading, QString title, QString subtitle, bool selected, bool accent)
    : kit::IvraPressable(parent, kPickPress, title, nullptr)
    , m_leading(std::move(leading))
    , m_title(std::move(title))
    , m_subtitle(std::move(subtitle))
    , m_selected(selected)
    , m_accent(accent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(kMinHeight);
}

void PickTile::setSelected(bool selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    update();
}

QSize PickTile::sizeHint() const
{
    return { 200, kMinHeight };
}

QSize PickTile::minimumSizeHint() const
{
    return { 120, kMinHeight };
}

void PickTile::paintEvent(QPaintEvent *)
{
    using namespace style;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Fully pressed, at 1, the row is drawn at 98 %. The translations around the scaling keep its
    // centre still.
    const double scale = 1 - 0.02 * press();
    p.translate(rect().center());
    p.scale(scale, scale);
    p.translate(-rect().center());

    const double border = 1.3;
    // A stroke lies half on each side of its path; the inset of 0.65 keeps its outer half inside
    // the widget.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    QPainterPath shape;
    shape.addRoundedRect(box, kPickRadius, kPickRadius);
    // Selected wins over accent, here and in the border's colour.
    const QColor fill = m_selected ? QColor(Qt::white) : m_accent ? alpha(kit::kGreen, 0.18) : alpha(Qt::white, 0.08);
    const QColor line = m_selected ? QColor(Qt::white) : m_accent ? alpha(kit::kGreen, 0.7) : alpha(Qt::white, 0.16);
    p.fillPath(shape, fill);
    p.strokePath(shape, QPen(line, border));

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Rounds to whole pixels and mirrors for right-to-left: in a row 300 wide, the leading box at
    // 14 to 48 lands at 252 to 286.
    const auto place
        = [&](const QRectF &r) { return QRectF(QStyle::visualRect(layoutDirection(), rect(), r.toRect())); };
    const QRectF lead = place(QRectF(kPickPadX, (height() - kLeadBox) / 2, kLeadBox, kLeadBox));
    if (!m_leading.emoji.isEmpty()) {
        drawText(p, lead, m_leading.emoji, typeface(26, 400), Qt::AlignCenter);
    } else {
        const QColor c = m_selected ? m_leading.selectedIconColor : m_leading.iconColor;
        ui::drawIcon(p, lead.adjusted(5, 5, -5, -5), m_leading.icon, c, rtl);
    }
    // The width kept free after the text: 14, or 14 + 22 + 12 = 48 with the check. In a row 300
    // wide the text starts at 60 and gets 226 or 192.
    double end = kPickPadX;
    if (m_selected) {
        const QRectF check = place(QRectF(width() - kPickPadX - kCheck, (height() - kCheck) / 2, kCheck, kCheck));
        ui::drawIcon(p, check, icons::round::kCheckCircle, kit::kGreen, rtl);
        end += kCheck + kPickGap;
    }
    const double textX = kPickPadX + kLeadBox + kPickGap;
    const double textW = width() - textX - end;
    const auto title = typeface(15.5, 700, m_selected ? kit::kNavy : QColor(Qt::white), 1.2);
    const auto subtitle = typeface(12.5, 500, m_selected ? kit::kGrey : alpha(Qt::white, 0.6));
    const QFontMetricsF tm(title.font);
    const QFontMetricsF sm(subtitle.font);
    const double titleH = tm.height();
    // The gap of 2 counts in the centring, so both lines are centred as one block; the same 2 is
    // added to y below.
    const double subH = m_subtitle.isEmpty() ? 0 : sm.height() + 2;
    double y = (height() - titleH - subH) / 2;
    // The side is already chosen for the direction; AlignAbsolute keeps Qt from mirroring it
    // again.
    const int align
        = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter | Qt::TextSingleLine;
    drawText(p, place(QRectF(textX, y, textW, titleH)), ui::elidedText(this, tm, m_title, textW, ui::Elision::Expected),
        title, align);
    if (!m_subtitle.isEmpty()) {
        y += titleH + 2;
        // Isolated, an English name under an Arabic one keeps its own order, its "…" at its own end.
        drawText(p, place(QRectF(textX, y, textW, sm.height())),
            ui::elidedText(this, sm, isolated(m_subtitle), textW, ui::Elision::Expected), subtitle, align);
    }
}

} // namespace ivra::onboarding
