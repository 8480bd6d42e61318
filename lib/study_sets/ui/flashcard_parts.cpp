/*
 * Builds and paints the pieces of the flashcard player: the two faces of a card, the
 * round-cornered buttons and the small figures with a label. CardFace and CardStat leave their
 * text to child widgets in a layout and paint only the background beneath them. The buttons draw
 * icon and label themselves on every paint, using press() to brighten the fill while they are
 * held. Buttons with a label centre icon and text as one group and mirror that group by hand in a
 * right-to-left layout.
 */
#include "flashcard_parts.h"

#include "quiz_parts.h"
#include "study_parts.h"
#include "study_style.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/rich_text.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace ivra::study {

namespace {

// The ring radius of each style equals the corner radius its buttons are painted with, 18 here and
// 16 for the bar, so the two must change together.
constexpr kit::IvraPressStyle kSquarePress = { .pressMs = 120, .ringRadius = 18 };
constexpr kit::IvraPressStyle kBarPress = { .pressMs = 120, .ringRadius = 16 };
constexpr double kFaceRadius = 28;
constexpr double kChoiceTextSize = 15.5;
constexpr double kChoiceMinTextSize = 12;
constexpr double kFacePad = 22;
const kit::BoxShadow kFaceShadow { kit::withAlpha(Qt::black, 0.28), QPointF(0, 14), 30, 0 };

// Room kept around a face for the heart of its shadow, which the flip draws with it; the faint
// outer edge of the blur is cut, so the card keeps nearly the full width.
QMarginsF faceShadowRoom()
{
    // The shadow is shifted 14 down, so it needs much more room below the face than above it.
    return { 6, 4, 6, 26 };
}

} // namespace

CardFace::CardFace(QWidget *parent, bool front, const QString &label, const QString &text)
    : QWidget(parent)
    , m_front(front)
    , m_text(text)
{
    // The layout and paintEvent() both start from this room; if they used different values, the
    // text would no longer sit evenly inside the painted box. On the left the margin is 6 + 22 =
    // 28, at the bottom 26 + 22 = 48.
    const QMarginsF room = faceShadowRoom();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(qRound(room.left() + kFacePad), qRound(room.top() + kFacePad),
        qRound(room.right() + kFacePad), qRound(room.bottom() + kFacePad));
    column->setSpacing(0);
    auto *chip = new StudyBox(this, { .fill = front ? kit::withAlpha(Qt::white, 0.20) : kChipFill, .radius = 20 });
    auto *chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(12, 5, 12, 5);
    chipRow->addWidget(
        studyLabel(chip, label, i18n::ivraFont(13, 800, { .color = front ? QColor(Qt::white) : kIndigoText })));
    column->addWidget(chip, 0, Qt::AlignLeading);
    column->addSpacing(18);
    // A side without text shows a dash instead of an empty card, while m_text keeps the text as
    // given.
    const QString shown = text.isEmpty() ? QStringLiteral("—") : text;
    column->addWidget(new kit::IvraRichText(this, shown,
        i18n::ivraFont(front ? 22 : 19, 700, { .color = front ? QColor(Qt::white) : kit::kNavy, .height = 1.45 })));
    // Takes up the spare height, so chip and text stay at the top when the face is taller than
    // they need.
    column->addStretch(1);
}

// The text wraps, so the height depends on the width; the layout's margins bring the padding and
// the shadow room into the result.
int CardFace::heightForWidth(int width) const
{
    return layout()->totalHeightForWidth(width);
}

void CardFace::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The widget is larger than the visible card: the shadow is painted into the strip left around
    // this box.
    const QRectF box = QRectF(rect()) - faceShadowRoom();
    kit::paintBoxShadows(p, box, kFaceRadius, { kFaceShadow });
    if (m_front) {
        QLinearGradient gradient(box.topLeft(), box.bottomRight());
        gradient.setColorAt(0, kit::kPeriwinkle);
        gradient.setColorAt(1, kViolet);
        p.setBrush(gradient);
    } else {
        p.setBrush(Qt::white);
    }
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(box, kFaceRadius, kFaceRadius);
}

namespace {

// The label of a choice button as it fits beside the icon.
struct ChoiceLabel {
    QFont font;
    QString text;
    double width = 0; // of its longest line
    int flags = 0;
};

// A narrow phone gives two buttons little room: the label shrinks (down to 12) on one line, else
// takes two lines at the largest size that fits, before it is cut.
ChoiceLabel fitChoiceLabel(const QWidget *owner, const QString &label, double room)
{
    const double natural = QFontMetricsF(i18n::ivraFont(kChoiceTextSize, 800).font).horizontalAdvance(label);
    // A label 200 wide in a room of 180 gets 15.5 * 180 / 200 = 13.95. One 300 wide would get 9.3
    // and is held at 12, where it may still be too wide.
    const double shrunk = natural > room ? qMax(kChoiceMinTextSize, kChoiceTextSize * room / natural) : kChoiceTextSize;
    const QFont oneLine = i18n::ivraFont(shrunk, 800).font;
    // The label is measured again at the new size, since its width need not shrink in exact
    // proportion to the font.
    const QFontMetricsF metrics(oneLine);
    if (const double width = metrics.horizontalAdvance(label); width <= room)
        return { oneLine, label, width };
    // Fonts take whole pixels: the sizes below the design's are tried a pixel apart.
    for (int pixels = int(std::ceil(kChoiceTextSize)); pixels >= kChoiceMinTextSize; --pixels) {
        // The loop starts at 16, which is capped to 15.5, and then tries 15, 14, 13 and 12.
        const QFont font = i18n::ivraFont(std::min<double>(pixels, kChoiceTextSize), 800).font;
        const QFontMetricsF wrapped(font);
        // The height is practically unlimited, so the box shows how many lines the label takes at
        // this width.
        const QRectF box = wrapped.boundingRect(QRectF(0, 0, room, 1e4), Qt::AlignCenter | Qt::TextWordWrap, label);
        // Wrapping breaks only between words, so one long word can still be wider than the room.
        // The extra 0.5 absorbs rounding in the height of two lines.
        if (box.width() <= room && box.height() <= 2 * wrapped.lineSpacing() + 0.5)
            return { font, label, box.width(), Qt::TextWordWrap };
    }
    // Nothing fitted: one line at the shrunk size, shortened to the room, which then counts as its
    // width.
    return { oneLine, ui::elidedText(owner, metrics, label, room), room };
}

} // namespace

CardNavButton::CardNavButton(QWidget *parent, uint icon, std::function<void()> onTap)
    : IvraPressable(parent, kSquarePress, kit::iconName(icon), nullptr)
    , m_icon(icon)
{
    setFixedSize(54, 54);
    setOnTap(std::move(onTap));
}

void CardNavButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isInteractive())
        p.setOpacity(0.35);
    p.setPen(QPen(kit::withAlpha(Qt::white, 0.22), 1));
    p.setBrush(kit::withAlpha(Qt::white, 0.12 + 0.10 * press()));
    // Moved in by half the pen's width, so the whole border falls inside the widget instead of
    // being clipped at its edge.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 18, 18);
    ui::drawIcon(p, QRectF(QPointF(13, 13), QSizeF(28, 28)), m_icon, Qt::white);
}

// The base class is initialised first and gets label while it still holds its text; only then is
// it moved into m_label.
CardChoiceButton::CardChoiceButton(QWidget *parent, uint icon, QString label, QColor color, std::function<void()> onTap)
    : IvraPressable(parent, kSquarePress, label, nullptr)
    , m_icon(icon)
    , m_label(std::move(label))
    , m_color(std::move(color))
{
    setFixedHeight(54);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
}

void CardChoiceButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kit::withAlpha(m_color, 0.70), 1.4));
    p.setBrush(kit::withAlpha(m_color, 0.18 + 0.12 * press()));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), 18, 18);
    // Leaves out the icon (20), the gap (6) and 8 at each side, so a button 160 wide has 118 for
    // its label.
    const double room = width() - 20 - 6 - 16.0;
    const ChoiceLabel label = fitChoiceLabel(this, m_label, room);
    // Half of what icon, gap and text leave free. At 160 wide with a text of 80 this is 27: the
    // icon starts at 27, or at 160 - 27 - 20 = 113 from right to left.
    const double left = (width() - 20 - 6 - label.width) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    ui::drawIcon(p, QRectF(rtl ? width() - left - 20 : left, (height() - 20) / 2.0, 20, 20), m_icon, m_color);
    p.setFont(label.font);
    p.setPen(Qt::white);
    p.setLayoutDirection(layoutDirection());
    // Wrapped in the whole room, as measured, about the middle of the text's own width.
    const double middle = rtl ? left + label.width / 2 : left + 26 + label.width / 2;
    // The rectangle is as wide as the room used for measuring, so the lines break where
    // fitChoiceLabel() found them to fit.
    p.drawText(QRectF(middle - room / 2, 0, room, height()), Qt::AlignCenter | label.flags, label.text);
}

CardStat::CardStat(QWidget *parent, uint icon, QColor color, const QString &value, const QString &label)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 9, 10, 9);
    row->setSpacing(8);
    row->addWidget(kit::sheets::iconLabel(icon, 20, color, this));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    // Only the value's label is kept, because setValue() changes it later while the caption stays
    // as built.
    m_value = studyLabel(this, value, i18n::ivraFont(15.5, 800));
    texts->addWidget(m_value);
    texts->addWidget(
        studyLabel(this, label, i18n::ivraFont(11.5, 600, { .color = kit::withAlpha(Qt::white, 0.65) }), true));
    row->addLayout(texts, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CardStat::setValue(const QString &value)
{
    m_value->setText(value);
}

QString CardStat::value() const
{
    return m_value->text();
}

void CardStat::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kit::withAlpha(Qt::white, 0.14), 1));
    p.setBrush(kit::withAlpha(Qt::white, 0.09));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 16, 16);
}

NavyBarButton::NavyBarButton(QWidget *parent, uint icon, QString label, std::function<void()> onTap)
    : IvraPressable(parent, kBarPress, label, nullptr)
    , m_icon(icon)
    , m_label(std::move(label))
{
    setFixedHeight(52);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
}

void NavyBarButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // For lighter(), 100 leaves the colour as it is; a press() of 0.4 gives 110, which is 10
    // percent brighter.
    p.setBrush(kit::kNavy.lighter(100 + int(25 * press())));
    p.drawRoundedRect(QRectF(rect()), 16, 16);
    const i18n::IvraTextStyle style = i18n::ivraFont(16, 800);
    const QFontMetricsF metrics(style.font);
    const double textWidth = metrics.horizontalAdvance(m_label);
    // Icon (24), gap (8) and text are centred together. At 300 wide with a text of 100, left is 84
    // and the text starts at 116, or at 84 from right to left with the icon at 192.
    const double left = (width() - 24 - 8 - textWidth) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    ui::drawIcon(p, QRectF(rtl ? width() - left - 24 : left, (height() - 24) / 2.0, 24, 24), m_icon, Qt::white);
    p.setFont(style.font);
    p.setPen(Qt::white);
    p.drawText(QRectF(rtl ? left : left + 32, 0, textWidth, height()), Qt::AlignCenter, m_label);
}

} // namespace ivra::study
