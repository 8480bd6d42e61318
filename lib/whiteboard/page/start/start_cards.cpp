/*
 * Paints the start view's tappable tiles and the pulsing pills that hold the place of the ideas.
 * The tiles draw their content themselves rather than through child widgets, then hand over to the
 * pressable base class, whose press() value drives the shade laid over the background. Sizes and
 * offsets are written as sums of paddings, icon and gap, and the same sums recur in size hints and
 * painting, so they must be edited together. Right-to-left layouts are mirrored by hand in each
 * horizontal calculation that needs it.
 */
#include "start_cards.h"

#include <whiteboard/engine/render/wb_palette.h>
#include <whiteboard/page/page_style.h>
#include <whiteboard/page/page_widgets.h>

#include <ui_kit/kit/own_line.h>

#include <ui/animation/animation_controller.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QFontMetricsF>
#include <QPainter>

namespace ivra::whiteboard {

namespace {

// Each ring radius repeats the corner radius its widget paints with: 18, 16 and 20.
const kit::IvraPressStyle kCardPress { .pressMs = 150, .ringRadius = 18 };
const kit::IvraPressStyle kVoicePress { .pressMs = 150, .ringRadius = 16 };
const kit::IvraPressStyle kChipPress { .pressMs = 150, .ringRadius = 20 };
constexpr double kPillWidths[] = { 168, 122, 190, 146 };
constexpr int kPulseMs = 900;

bool isRtl(const QWidget *w)
{
    return w->layoutDirection() == Qt::RightToLeft;
}

// Must run after the background and before icon and text, so that it darkens only the background.
// A press of 0.5 gives an opacity of 0.03.
void pressShade(QPainter &p, const QRectF &box, double radius, double press)
{
    if (press <= 0)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(wbcolor::kDarkText, 0.06 * press));
    p.drawRoundedRect(box, radius, radius);
}

} // namespace

WbActionCard::WbActionCard(QWidget *parent, uint icon, const QString &label, const QColor &brand)
    : kit::IvraPressable(parent, kCardPress, label, nullptr)
    , m_icon(icon)
    , m_label(label)
    , m_brand(brand)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(108);
}

void WbActionCard::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The uneven inset makes room for the shadow: at a height of 108 the card ends at 105 and its
    // shadow, 2 px lower, at 107.
    const QRectF card = QRectF(rect()).adjusted(1, 0.5, -1, -3);
    // The soft shadow sits inside the card's own box.
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::black, 0.03));
    p.drawRoundedRect(card.translated(0, 2), 18, 18);
    p.setPen(QPen(withAlpha(wbcolor::kDarkText, 0.08), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, 18, 18);
    pressShade(p, card, 18, press());
    // The circle runs from 16.5 to 60.5, so the label below it gets the space from 70.5 to 103.
    const QRectF circle(card.center().x() - 22, card.top() + 16, 44, 44);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(m_brand, 0.1));
    p.drawEllipse(circle);
    ui::drawIcon(p, circle.adjusted(11, 11, -11, -11), m_icon, m_brand);
    const WbTextStyle style = wbUi(13, wbcolor::kDarkText, 600);
    p.setFont(style.font);
    p.setPen(style.color);
    const QRectF text(card.left() + 6, circle.bottom() + 10, card.width() - 12, card.bottom() - circle.bottom() - 12);
    p.drawText(text, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, m_label);
    kit::IvraPressable::paintEvent(event);
}

WbVoiceOption::WbVoiceOption(QWidget *parent, uint icon, const QString &label, bool selected, const QColor &brand)
    : kit::IvraPressable(parent, kVoicePress, label, nullptr)
    , m_icon(icon)
    , m_label(label)
    , m_selected(selected)
    , m_brand(brand)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(50);
    setCheckable(true);
    // Painting follows m_selected, which is set only in the constructor, and not the checked
    // state; showing another choice takes a new widget.
    setChecked(selected);
}

void WbVoiceOption::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double border = m_selected ? 1.6 : 1.0;
    // A stroke is centred on its outline, so insetting by half the border (0.8 px when selected)
    // keeps it from being clipped at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    p.setPen(QPen(m_selected ? m_brand : withAlpha(wbcolor::kDarkText, 0.1), border));
    p.setBrush(m_selected ? withAlpha(m_brand, 0.1) : QColor(Qt::white));
    p.drawRoundedRect(box, 16, 16);
    pressShade(p, box, 16, press());
    const bool rtl = isRtl(this);
    const double iconX = rtl ? width() - 12 - 22 : 12;
    ui::drawIcon(p, QRectF(iconX, (height() - 22) / 2.0, 22, 22), m_icon, m_selected ? m_brand : wbcolor::kMuted);
    const WbTextStyle style = wbUi(13.5, m_selected ? m_brand : wbcolor::kDarkText, m_selected ? 700 : 500);
    p.setFont(style.font);
    p.setPen(style.color);
    // The check mark's 16 px and its 6 px gap come out of the text width before eliding, so a long
    // label cannot push the mark out. At a width of 150 the text gets 96 px, or 74 when selected.
    const double checkRoom = m_selected ? 16 + 6 : 0;
    const double textWidth = width() - 12 - 22 - 8 - 12 - checkRoom;
    const QString text = QFontMetricsF(style.font).elidedText(m_label, Qt::ElideRight, textWidth);
    // In right-to-left the room for the check mark lies left of the text: at a width of 150,
    // selected, the text spans 34 to 108 and the icon starts at 116.
    const double textX = rtl ? 12 + checkRoom : 12 + 22 + 8;
    // AlignAbsolute stops Qt from swapping left and right a second time in a right-to-left widget.
    p.drawText(QRectF(textX, 0, textWidth, height()),
        Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft), text);
    if (m_selected) {
        // The elided text is measured, not the full label, so the mark sits 6 px after what is
        // really drawn.
        const double used = QFontMetricsF(style.font).horizontalAdvance(text);
        const double checkX = rtl ? textX + textWidth - used - 6 - 16 : textX + used + 6;
        ui::drawIcon(p, QRectF(checkX, (height() - 16) / 2.0, 16, 16), icons::round::kCheckCircle, m_brand);
    }
    kit::IvraPressable::paintEvent(event);
}

WbIdeaChip::WbIdeaChip(QWidget *parent, const QString &text, const QColor &brand)
    : kit::IvraPressable(parent, kChipPress, text, nullptr)
    , m_text(text)
    , m_brand(brand)
{
}

// Rounded up so that the text never loses a fraction of a pixel: an advance of 100.2 gives a width
// of 150, of which paintEvent() leaves 101 for the text.
QSize WbIdeaChip::sizeHint() const
{
    const QFontMetricsF metrics(wbUi(13.5, m_brand, 600).font);
    return QSize(int(std::ceil(14 + 15 + 6 + metrics.horizontalAdvance(m_text) + 14)), 9 + 18 + 9);
}

void WbIdeaChip::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(m_brand, 0.1));
    // The radius exceeds half of the 36 px height, so the ends come out fully round.
    p.drawRoundedRect(box, 20, 20);
    pressShade(p, box, 20, press());
    const bool rtl = isRtl(this);
    ui::drawIcon(
        p, QRectF(rtl ? width() - 14 - 15 : 14, (height() - 15) / 2.0, 15, 15), icons::round::kAutoAwesome, m_brand);
    const WbTextStyle style = wbUi(13.5, m_brand, 600);
    p.setFont(style.font);
    p.setPen(m_brand);
    const double textWidth = width() - 14 - 15 - 6 - 14;
    const QString text = kit::ownLine(QFontMetricsF(style.font), m_text, textWidth);
    p.drawText(QRectF(rtl ? 14 : 14 + 15 + 6, 0, textWidth, height()),
        Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft), text);
    kit::IvraPressable::paintEvent(event);
}

WbIdeasPlaceholder::WbIdeasPlaceholder(QWidget *parent, const QColor &brand)
    : QWidget(parent)
    , m_brand(brand)
    , m_a(new ui::AnimationController(this, kPulseMs))
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_a->bindTo(this);
    // update() has several overloads; qOverload<>() picks the one without arguments, and the
    // signal's value is dropped because painting reads it from m_a.
    connect(m_a, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    m_a->repeat(true);
}

// Positions are left to right; paintEvent() mirrors them. At a width of 320 the first two pills
// share a run (0 to 168, 176 to 298), while the third and fourth each wrap, at y 44 and 88, so
// heightForWidth() gives 124.
QList<QRectF> WbIdeasPlaceholder::pills(int width) const
{
    QList<QRectF> out;
    double x = 0;
    double y = 0;
    for (const double w : kPillWidths) {
        if (x > 0 && x + w > width) {
            x = 0;
            y += 36 + 8;
        }
        out << QRectF(x, y, w, 36);
        x += w + 8;
    }
    return out;
}

int WbIdeasPlaceholder::heightForWidth(int width) const
{
    // back() needs at least one pill, which the non-empty kPillWidths guarantees.
    return int(pills(width).back().bottom());
}

void WbIdeasPlaceholder::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Multiplies with the brush's own 0.1 alpha, so the pills fade without vanishing: a value of 0
    // still leaves 0.45.
    p.setOpacity(0.45 + 0.55 * m_a->value());
    p.setBrush(withAlpha(m_brand, 0.1));
    const bool rtl = isRtl(this);
    for (QRectF pill : pills(width())) {
        // Mirrors within the full width: at 320 the pill from 0 to 168 moves to 152 to 320.
        if (rtl)
            pill.moveLeft(width() - pill.right());
        p.drawRoundedRect(pill, 20, 20);
    }
}

} // namespace ivra::whiteboard
