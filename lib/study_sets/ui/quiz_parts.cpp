/*
 * Measures and paints the quiz player's small parts by hand: option tiles, score pills, boxes and
 * two buttons. The sizes the text parts ask for are sums of the same paddings, icon sizes and font
 * metrics that their paint methods use again, so a number changed in one place has to change in
 * the other. An option's state picks its colours, weight, border and badge through tileLook() and
 * tileTextStyle(). The parts that set an icon or badge beside text swap the two sides themselves
 * in a right-to-left layout, because painted content is not mirrored by Qt's layouts.
 */
#include "quiz_parts.h"

#include "study_style.h"

#include <i18n/script.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/held_shadows.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QPainter>
#include <QTextLayout>

namespace ivra::study {

namespace {

constexpr kit::IvraPressStyle kTilePress = { .pressMs = 120, .ringRadius = 18 };
constexpr kit::IvraPressStyle kStadiumPress = { .pressMs = 120, .ringRadius = kit::IvraPressStyle::kRound };
constexpr double kTilePad = 14;
constexpr double kBadge = 34;
constexpr double kBadgeGap = 12;
constexpr double kTileRadius = 18;

// Fill, border, badge and text colours of an option state.
struct TileLook {
    QColor fill;
    QColor border;
    QColor badge;
    QColor text;
};

// Dim leaves the switch for the return at the end, which also gives a look to a value outside the
// listed states.
TileLook tileLook(QuizOptState state)
{
    switch (state) {
    case QuizOptState::Idle:
        return { Qt::white, Qt::white, kit::withAlpha(kIndigoText, 0.12), kit::kInk };
    case QuizOptState::Correct:
        return { kRightFill, kRightGreen, kRightGreen, kRightText };
    case QuizOptState::Wrong:
        return { kWrongFill, kWrongRed, kWrongRed, kWrongText };
    case QuizOptState::Dim:
        break;
    }
    return { kit::withAlpha(Qt::white, 0.72), Qt::transparent, kDimBadge, kDimText };
}

// Both measuring and painting take their font from here. A correct answer is set at 700 instead of
// 500, so its text can run wider and wrap differently; measuring with a style other than the
// painted one would give the tile a wrong height.
i18n::IvraTextStyle tileTextStyle(QuizOptState state, double scale)
{
    return i18n::ivraFont(
        15.5 * scale, state == QuizOptState::Correct ? 700 : 500, { .color = tileLook(state).text, .height = 1.45 });
}

// The height of a wrapped text at a width, with the style's line height.
double wrappedHeight(const QString &text, const i18n::IvraTextStyle &style, double width)
{
    // The font's own line spacing only serves to count the lines; the height then comes from the
    // style. Three lines at size 15.5 and line height 1.45 give 3 × 22.475 = 67.425. An empty text
    // still counts as one line.
    const QFontMetricsF metrics(style.font);
    const QRectF bounds = metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::TextWordWrap, text);
    const double lines = qMax(1.0, std::round(bounds.height() / metrics.lineSpacing()));
    return lines * style.fontSize * style.height.value_or(1.2);
}

} // namespace

QuizOptionTile::QuizOptionTile(
    QWidget *parent, QString letter, QString text, QuizOptState state, double scale, std::function<void()> onTap)
    : IvraPressable(parent, kTilePress, text, nullptr)
    , m_letter(std::move(letter))
    , m_text(std::move(text))
    , m_state(state)
    , m_scale(scale)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setOnTap(std::move(onTap));
}

// The box as it lies in a left-to-right tile, with its top at the padding; paintEvent() centres
// and mirrors it. A tile 320 wide leaves 320 - 28 - 34 - 12 = 246 for the text, starting at 60.
// The minimum of 10 keeps the width positive in a very narrow tile.
QRectF QuizOptionTile::textBox(double width) const
{
    const double textWidth = qMax(10.0, width - 2 * kTilePad - kBadge - kBadgeGap);
    return { kTilePad + kBadge + kBadgeGap, kTilePad, textWidth,
        wrappedHeight(m_text, tileTextStyle(m_state, m_scale), textWidth) };
}

QSize QuizOptionTile::sizeHint() const
{
    return { 320, heightForWidth(320) };
}

// The badge sets the lower limit. At scale 1 one line of 22.475 is shorter than the badge, so the
// tile is 34 + 28 = 62 high; two lines take 44.95 + 28, rounded up to 73.
int QuizOptionTile::heightForWidth(int width) const
{
    return qCeil(qMax(kBadge, textBox(width).height()) + 2 * kTilePad);
}

void QuizOptionTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TileLook look = tileLook(m_state);
    const bool emphasised = m_state == QuizOptState::Correct || m_state == QuizOptState::Wrong;
    const double border = emphasised ? 2.0 : 1.2;
    // A pen is centred on the outline, so the box shrinks by half the border on each side;
    // otherwise the outer half of the stroke would be cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    p.setPen(QPen(look.border, border));
    QColor fill = look.fill;
    // The idle fill follows the press: at 0 it is white, at 1 it is 0.94, 0.94, 0.96, a faint blue
    // grey. The other states take no taps and keep the fill of their look.
    if (m_state == QuizOptState::Idle)
        fill = QColor::fromRgbF(1 - 0.06 * press(), 1 - 0.06 * press(), 1 - 0.04 * press());
    p.setBrush(fill);
    p.drawRoundedRect(box, kTileRadius, kTileRadius);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Badge and text are each centred in the taller of the two. In a tile 62 high with one line at
    // scale 1, the content is 34 high and starts at 14, and the text starts at 14 + (34 - 22.475)
    // / 2, about 19.8.
    const double contentHeight = qMax(kBadge, textBox(width()).height());
    const double top = (height() - contentHeight) / 2;
    QRectF badge(kTilePad, top + (contentHeight - kBadge) / 2, kBadge, kBadge);
    QRectF text = textBox(width());
    text.moveTop(top + (contentHeight - text.height()) / 2);
    // Mirrors both boxes about the tile's middle. In a tile 320 wide the badge's right edge at 48
    // becomes a left edge at 272, and the text moves from 60 to 14.
    if (rtl) {
        badge.moveLeft(width() - badge.right());
        text.moveLeft(width() - text.right());
    }
    p.setPen(Qt::NoPen);
    p.setBrush(look.badge);
    p.drawEllipse(badge);
    if (m_state == QuizOptState::Correct || m_state == QuizOptState::Wrong) {
        const uint icon = m_state == QuizOptState::Correct ? icons::round::kCheck : icons::round::kClose;
        ui::drawIcon(p, QRectF(badge.center() - QPointF(10, 10), QSizeF(20, 20)), icon, Qt::white);
    } else {
        const QColor letterColor = m_state == QuizOptState::Dim ? kDimLetter : kIndigoText;
        p.setFont(i18n::ivraFont(14 * m_scale, 800).font);
        p.setPen(letterColor);
        p.drawText(badge, Qt::AlignCenter, m_letter);
    }
    const i18n::IvraTextStyle style = tileTextStyle(m_state, m_scale);
    p.setFont(style.font);
    p.setPen(style.color);
    // The option's own text decides its direction, and the layout's counts only when the text
    // yields none. A right-to-left option therefore reads correctly in a left-to-right window,
    // although its badge stays on the left.
    const Qt::LayoutDirection direction = i18n::ivraTextDirection(m_text).value_or(layoutDirection());
    // Left is the leading edge here: a right-to-left paragraph mirrors it.
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(direction);
    option.setWrapMode(QTextOption::WordWrap);
    p.drawText(text, m_text, option);
}

ScorePill::ScorePill(QWidget *parent, uint icon, QColor color, int count)
    : QWidget(parent)
    , m_icon(icon)
    , m_color(std::move(color))
    , m_count(count)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ScorePill::sizeHint() const
{
    const QFontMetricsF metrics(i18n::ivraFont(13, 700).font);
    // Padding 10, icon 15, gap 4, the number, padding 10: a number 8 wide makes a pill of 47 by
    // 26. The size policy is fixed, so this is the size a layout gives it.
    return QSizeF(10 + 15 + 4 + metrics.horizontalAdvance(QString::number(m_count)) + 10, 4 + 18 + 4).toSize();
}

void ScorePill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::withAlpha(Qt::white, 0.14));
    p.drawRoundedRect(QRectF(rect()), 14, 14);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF icon(rtl ? width() - 10 - 15 : 10, (height() - 15) / 2.0, 15, 15);
    ui::drawIcon(p, icon, m_icon, m_color);
    p.setPen(Qt::white);
    p.setFont(i18n::ivraFont(13, 700).font);
    // What is left after the same fixed parts: in a pill 47 wide the number gets 8, from 29 on, or
    // from 10 on when the icon sits at the right.
    const QRectF text = rtl ? QRectF(10, 0, width() - 10 - 15 - 4 - 10, height())
                            : QRectF(10 + 15 + 4, 0, width() - 10 - 15 - 4 - 10, height());
    p.drawText(text, Qt::AlignCenter, QString::number(m_count));
}

StudyBox::StudyBox(QWidget *parent, const Look &look)
    : QWidget(parent)
    , m_look(look)
    , m_shadows(new kit::HeldShadows(this))
{
}

void StudyBox::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double inset = m_look.borderWidth / 2;
    const QRectF box = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    // No border needs an explicit NoPen, because Qt draws a pen of width 0 as a hairline one pixel
    // wide.
    p.setPen(m_look.borderWidth > 0 ? QPen(m_look.border, m_look.borderWidth) : QPen(Qt::NoPen));
    p.setBrush(m_look.fill);
    p.drawRoundedRect(box, m_look.radius, m_look.radius);
    // Has to follow the box, whose fill would otherwise cover the shadows. Child widgets are
    // painted after this method returns and so end up on top of both.
    m_shadows->paint(p, event->region());
}

TutorButton::TutorButton(QWidget *parent, QString label, double scale, std::function<void()> onTap)
    : IvraPressable(parent, kStadiumPress, label, nullptr)
    , m_label(std::move(label))
    , m_scale(scale)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setOnTap(std::move(onTap));
}

QSize TutorButton::sizeHint() const
{
    const QFontMetricsF metrics(i18n::ivraFont(14 * m_scale, 800).font);
    // The fixed parts add up to 52, so a label 100 wide makes a button of 152. The height follows
    // the font but never drops below 9 + 17 + 9 = 35, which keeps room for the icon.
    return QSizeF(14 + 17 + 7 + metrics.horizontalAdvance(m_label) + 14, 9 + qMax(17.0, metrics.height()) + 9).toSize();
}

void TutorButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A factor of 100 leaves the navy as it is and 125 makes it a quarter brighter, so the button
    // lightens as press() goes from 0 to 1.
    p.setBrush(kit::kNavy.lighter(100 + int(25 * press())));
    p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    ui::drawIcon(
        p, QRectF(rtl ? width() - 14 - 17 : 14, (height() - 17) / 2.0, 17, 17), icons::round::kAutoAwesome, kit::kGold);
    p.setPen(Qt::white);
    p.setFont(i18n::ivraFont(14 * m_scale, 800).font);
    const QRectF text = rtl ? QRectF(14, 0, width() - 14 - 17 - 7 - 14, height())
                            : QRectF(14 + 17 + 7, 0, width() - 14 - 17 - 7 - 14, height());
    p.drawText(text, Qt::AlignCenter, m_label);
}

OutlinedArrowButton::OutlinedArrowButton(QWidget *parent, std::function<void()> onTap)
    : IvraPressable(parent, kStadiumPress, kit::iconName(icons::round::kArrowBack), nullptr)
{
    setFixedSize(sizeHint());
    setOnTap(std::move(onTap));
}

void OutlinedArrowButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kit::withAlpha(Qt::white, 0.55), 1.4));
    p.setBrush(kit::withAlpha(Qt::white, 0.12 * press()));
    // The inset of 0.7 is half the pen's width. The radius 26 is half the height of 52 from
    // sizeHint(), so a new height needs a new radius to keep the ends round.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.7, 0.7, -0.7, -0.7), 26, 26);
    // In a right-to-left layout going back points to the right, so the other arrow is drawn; the
    // name handed to the base class stays that of the back arrow.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    ui::drawIcon(p, QRectF(QPointF(width() / 2.0 - 12, height() / 2.0 - 12), QSizeF(24, 24)),
        rtl ? icons::round::kArrowForward : icons::round::kArrowBack, Qt::white);
}

} // namespace ivra::study
