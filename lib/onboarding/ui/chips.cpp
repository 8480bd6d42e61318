/*
 * Paints a one-line pill, a lead (check icon or emoji) followed by the text, and starts its
 * entrance from the constructor. The size hint and the painting use the same padding, lead, gap
 * and text style, so a change to one of these constants moves both together.
 */
#include "chips.h"

#include "onb_style.h"

#include <ui/animation/entrance_effect.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace ivra::onboarding {

namespace {

constexpr double kPadX = 14;
constexpr double kHeight = 38;
constexpr double kLead = 20; // the check icon or the emoji
constexpr double kGap = 8;

i18n::IvraTextStyle textStyle(Chip::Kind kind)
{
    return kind == Chip::Kind::Fix ? style::typeface(14, 700) : style::typeface(14.5, 700, kit::kNavy);
}

} // namespace

Chip::Chip(QWidget *parent, Kind kind, QString text, QString emoji)
    : QWidget(parent)
    , m_kind(kind)
    , m_text(std::move(text))
    , m_emoji(std::move(emoji))
{
    setAccessibleName(m_text);
    // A layout may squeeze the chip below its size hint but not stretch it past the text.
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    setFixedHeight(int(kHeight));
    auto *entrance = new ui::EntranceEffect(this);
    if (kind == Kind::Fix) {
        entrance->fade(0, 1, { 400, ui::Curves::easeOutCubic, 350 })
            .scale(0.85, 1, { 400, ui::Curves::easeOutCubic, 350 });
    } else {
        // The elastic curve overshoots 1 before it settles; the fade is over long before that, so
        // the bounce is seen at full opacity.
        entrance->fade(0, 1, { 200 }).scale(0.6, 1, { 900, ui::Curves::elasticOut });
    }
    entrance->start();
}

QSize Chip::sizeHint() const
{
    const QFontMetricsF fm(textStyle(m_kind).font);
    // Rounded up with a pixel to spare, so the text is not cut: a text 100.2 wide gives 156.2,
    // then 157, then 158.
    return { int(std::ceil(2 * kPadX + kLead + kGap + fm.horizontalAdvance(m_text))) + 1, int(kHeight) };
}

void Chip::paintEvent(QPaintEvent *)
{
    using namespace style;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the 1-wide outline falls inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (m_kind == Kind::Fix) {
        p.setPen(QPen(alpha(kit::kMint, 0.45), 1));
        p.setBrush(alpha(kit::kGreen, 0.22));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
    }
    p.drawRoundedRect(box, kHeight / 2, kHeight / 2);
    // Mirrors a left-to-right box in Arabic: in a chip 200 wide the lead at x 14 moves to 166.
    const auto place
        = [&](const QRectF &r) { return QRectF(QStyle::visualRect(layoutDirection(), rect(), r.toRect())); };
    const QRectF lead = place(QRectF(kPadX, (kHeight - kLead) / 2, kLead, kLead));
    if (m_kind == Kind::Fix)
        ui::drawIcon(p, lead, icons::round::kCheckCircle, kit::kMint);
    else
        drawText(p, lead.adjusted(-2, -2, 2, 2), m_emoji, typeface(16, 400), Qt::AlignCenter);
    const QRectF text = place(QRectF(kPadX + kLead + kGap, 0, width() - 2 * kPadX - kLead - kGap, kHeight));
    drawText(p, text, m_text, textStyle(m_kind), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine);
}

} // namespace ivra::onboarding
