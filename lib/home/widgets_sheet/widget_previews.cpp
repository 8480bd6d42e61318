/*
 * Paints small pictures of the home-screen and lock-screen widgets with QPainter, with no child
 * widgets. paintEvent scales and clips the painter to a design box, lays down the backdrop and
 * hands a Canvas to the painter function for the preview's kind. Those functions place things by
 * fixed design coordinates counted from the leading edge, and Canvas mirrors them for
 * right-to-left. Text that comes from the data is cut with an ellipsis or wrapped, while the
 * widget's own texts are shrunk to fit. The painter is shared throughout, so pen, brush and font
 * stay as the last step left them.
 */
#include "widget_previews.h"
#include "widgets_sheet_style.h"

#include <core/bidi.h>
#include <home/engine/home_rules.h>
#include <home/engine/home_widgets.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/label_fit.h>
#include <ui_kit/kit/paragraph_lines.h>

#include <ui/text/elide.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <core/clock.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace ivra::home {

namespace {

// In design units: the clip is set after the painter is scaled, so at half size the corner is 11
// pixels.
constexpr double kPreviewRadius = 22;

QString text(const char *key)
{
    return IvraHomeWidgets::text(QString::fromLatin1(key));
}

// Sets a whole pixel size because QFont takes no fractional one: 12.5 becomes 13 and 8.5 becomes
// 9. The floor of 1 keeps a tiny size valid, since QFont refuses a pixel size of 0.
i18n::IvraTextStyle font(double size, int weight, QColor color = Qt::white)
{
    i18n::IvraTextStyle style = i18n::ivraFont(size, weight, { .color = color });
    style.font.setPixelSize(qMax(1, qRound(size)));
    return style;
}

// Draws in a design box, mirrored for right-to-left: x runs from the leading edge.
class Canvas {
public:
    // Keeps the painter by reference and the owner by pointer, so a Canvas must not outlive the
    // paint event it is made in.
    Canvas(QPainter &p, const QWidget *owner, double width, bool rtl)
        : m_p(p)
        , m_owner(owner)
        , m_width(width)
        , m_rtl(rtl)
    {
    }
    // Mirrors the position and leaves the size and y alone. In a design 338 wide, a box at x 16
    // that is 144 wide moves to 338 - 16 - 144 = 178, so its right edge is again 16 from the side.
    [[nodiscard]] QRectF box(double x, double y, double w, double h) const
    {
        return m_rtl ? QRectF(m_width - x - w, y, w, h) : QRectF(x, y, w, h);
    }
    // The student's text (a name, a subject) on one line in a box, cut with an ellipsis at its
    // end when longer; returns its drawn width.
    double line(const QRectF &designBox, const QString &content, const i18n::IvraTextStyle &style)
    {
        const QRectF at = box(designBox.x(), designBox.y(), designBox.width(), designBox.height());
        const QFontMetricsF metrics(style.font);
        const QString shown = ui::elidedText(m_owner, metrics, content, at.width(), ui::Elision::Expected);
        m_p.setFont(style.font);
        m_p.setPen(style.color);
        // AlignAbsolute stops Qt from swapping left and right by itself in a right-to-left layout;
        // box has already mirrored the rectangle, and a second swap would undo the alignment.
        m_p.drawText(at, Qt::AlignVCenter | (m_rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute, shown);
        return metrics.horizontalAdvance(shown);
    }
    // How a text of the widget's own fits a box: at its size, else a pixel smaller at a time down
    // to three quarters of it, on up to maxLines lines.
    [[nodiscard]] kit::FittedLabel fit(
        const QRectF &designBox, const QString &content, const i18n::IvraTextStyle &style, int maxLines = 1) const
    {
        QList<double> sizes { style.fontSize };
        // For a fontSize of 12.5 this starts at 12 and stops at 10, since 0.75 of it is 9.375
        // rounded up, giving the sizes 12.5, 12, 11 and 10. The largest size has to come first, as
        // the one to prefer.
        for (int pixels = qRound(style.fontSize) - 1; pixels >= std::ceil(0.75 * style.fontSize); --pixels)
            sizes.append(pixels);
        const int weight = style.font.weight();
        const kit::LabelFit fit { .sizes = sizes,
            .font = [weight](double size) { return font(size, weight).font; },
            .maxLines = maxLines,
            .lineAlignment = m_rtl ? Qt::AlignRight : Qt::AlignLeft };
        return kit::fitLabel(m_owner, content, fit, designBox.size(), m_rtl ? Qt::RightToLeft : Qt::LeftToRight);
    }
    // A text of the widget's own, fitted to a box (fit) and drawn at its leading edge; returns
    // its drawn size.
    QSizeF label(const QRectF &designBox, const QString &content, const i18n::IvraTextStyle &style,
        Qt::Alignment vertical = Qt::AlignVCenter, int maxLines = 1)
    {
        const kit::FittedLabel fitted = fit(designBox, content, style, maxLines);
        QRectF at = box(designBox.x(), designBox.y(), designBox.width(), designBox.height());
        // Shrinks the box to the drawn height, keeping the edge the caller asked for. With
        // AlignVCenter neither branch runs and the text is placed in the whole box.
        if (vertical & Qt::AlignBottom)
            at.setTop(at.bottom() - fitted.extent.height());
        else if (vertical & Qt::AlignTop)
            at.setBottom(at.top() + fitted.extent.height());
        m_p.setPen(style.color);
        fitted.draw(m_p, at, m_rtl ? Qt::AlignRight : Qt::AlignLeft);
        return fitted.extent;
    }
    void icon(double x, double y, double size, uint code, const QColor &color)
    {
        ui::drawIcon(m_p, box(x, y, size, size), code, color);
    }
    [[nodiscard]] QPainter &painter() { return m_p; }
    [[nodiscard]] bool rtl() const { return m_rtl; }

private:
    QPainter &m_p;
    const QWidget *m_owner;
    double m_width;
    bool m_rtl;
};

// Takes no Canvas, so the backdrop is the same in both reading directions. It must be painted
// first, because the base gradient fills the whole design box.
void paintBackdrop(QPainter &p, const QSizeF &size)
{
    QLinearGradient fill(QPointF(0, 0), QPointF(size.width(), size.height()));
    fill.setColorAt(0, kPreviewBackdropTop);
    fill.setColorAt(0.55, kPreviewBackdropMiddle);
    fill.setColorAt(1, kit::kDeepNavy);
    p.fillRect(QRectF(QPointF(0, 0), size), fill);
    const auto glow = [&p](QPointF centre, double radius, QColor colour) {
        QRadialGradient g(centre, radius);
        // The colour fades to the same hue at alpha 0, and a gradient carries its last colour on
        // past its radius, so the corners of the square filled below add nothing and no edge
        // shows.
        g.setColorAt(0, kit::withAlpha(colour, 0.45));
        g.setColorAt(1, kit::withAlpha(colour, 0));
        p.fillRect(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), g);
    };
    const double w = size.width();
    const double h = size.height();
    glow(QPointF(w * 0.15, h * 0.12), h * 0.7, kit::kPeriwinkle);
    glow(QPointF(w * 0.9, h * 0.92), h * 0.6, kit::kCyan);
    glow(QPointF(w * 0.08, h * 0.95), h * 0.45, kit::kPink);
    const QColor faint = kit::withAlpha(Qt::white, 0.07);
    // The glyph's box reaches px to every side of the point, so the sign is centred on it whatever
    // the glyph's own width.
    const auto sign = [&p, &faint](const QString &glyph, double px, QPointF at) {
        QFont f = font(px, 700).font;
        p.setFont(f);
        p.setPen(faint);
        p.drawText(QRectF(at.x() - px, at.y() - px, 2 * px, 2 * px), Qt::AlignCenter, glyph);
    };
    sign(QStringLiteral("π"), 20, QPointF(w - 18, 18));
    sign(QStringLiteral("∑"), 16, QPointF(w - 16, h - 16));
    sign(QStringLiteral("√"), 14, QPointF(14, h - 14));
}

// 🔥, the number and its unit, on one baseline, from the leading edge at x; the bottom at y.
void paintStreakNumber(Canvas &c, double x, double bottom, qint64 streak, double size, double maxWidth)
{
    // The three sizes hang on one number: at size 36 the flame is 25.92 and the unit 12.96, drawn
    // at 26 and 13 pixels.
    const i18n::IvraTextStyle fire = font(size * 0.72, 400);
    const i18n::IvraTextStyle number = font(size, 800);
    const i18n::IvraTextStyle unit = font(size * 0.36, 700, kit::withAlpha(Qt::white, 0.8));
    const QString digits = QString::number(streak);
    const QString unitText = text(streak == 1 ? "unit1" : "unit");
    const double fireW = QFontMetricsF(fire.font).horizontalAdvance(QStringLiteral("🔥"));
    const double numberW = QFontMetricsF(number.font).horizontalAdvance(digits);
    c.label(QRectF(x, bottom - size * 0.9, fireW + 2, size * 0.9), QStringLiteral("🔥"), fire, Qt::AlignBottom);
    // The flame and the digits get their measured widths plus 2, so their own width gives the fit
    // no cause to shrink them. maxWidth does not limit them; it bounds the unit alone, which gets
    // what is left.
    c.label(QRectF(x + fireW + 4, bottom - size * 1.05, numberW + 2, size * 1.05), digits, number, Qt::AlignBottom);
    const double unitX = x + fireW + 4 + numberW + 5;
    // The texts are aligned by their bottoms, and a larger font reaches deeper below its baseline,
    // so the smaller unit is lifted by 0.12 of the size, 4.32 at size 36. The width is held at 0
    // or more for digits that already use up maxWidth, as a negative one would upset the mirroring
    // in box.
    c.label(QRectF(unitX, bottom - size * 0.12 - size * 0.5, std::max(0.0, x + maxWidth - unitX), size * 0.5), unitText,
        unit, Qt::AlignBottom);
}

// Seven dots over width from x, oldest first; lit ones amber with a check.
void paintDots(
    Canvas &c, double x, double y, double width, int lit, double size, const QStringList &letters, int todayWeekday)
{
    QPainter &p = c.painter();
    // Six gaps between seven dots, the last one ending exactly at width: for 130 and a size of 13
    // the step is 19.5, and the last dot runs from 117 to 130.
    const double step = (width - size) / 6.0;
    for (int i = 0; i < 7; ++i) {
        const QRectF dot = c.box(x + i * step, y, size, size);
        const bool on = dotLit(i, lit);
        p.setPen(Qt::NoPen);
        if (on) {
            // Painted before the disc, which then covers the middle of the glow.
            kit::paintBoxShadows(p, dot, size / 2, { { kit::withAlpha(kit::kAmber, 0.55), {}, size * 0.6, 0 } });
            p.setBrush(kit::kAmber);
            p.drawEllipse(dot);
            const double check = size * 0.7;
            // Centred on the dot itself and not placed through Canvas, because the dot is already
            // mirrored and would otherwise be mirrored back.
            ui::drawIcon(p, QRectF(dot.center() - QPointF(check / 2, check / 2), QSizeF(check, check)),
                icons::round::kCheck, kit::kNavy);
        } else {
            p.setBrush(kit::withAlpha(Qt::white, 0.14));
            p.drawEllipse(dot);
        }
        // An empty list means no letters, as in the small streak widget; a list of another length
        // is not indexed at all.
        if (letters.size() == 7) {
            // todayWeekday is 1 for Monday to 7 for Sunday, and letters must start with Monday. On
            // a Wednesday the oldest dot gives 3 - 1 - 6 = -4; % keeps the sign in C++, so adding
            // 7 brings it to 3, Thursday, and the last dot gives 2, Wednesday.
            const int weekday = ((todayWeekday - 1 - (6 - i)) % 7 + 7) % 7;
            const i18n::IvraTextStyle style = font(8.5, 700, kit::withAlpha(Qt::white, 0.75));
            p.setFont(style.font);
            p.setPen(style.color);
            // The font's whole line: Arabic letters reach well below the baseline, and the face
            // Chinese ones fall back to stands taller than the font's own line.
            p.drawText(QRectF(dot.center().x() - 8, y + size + 3, 16, QFontMetricsF(style.font).height()),
                Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, letters[weekday]);
        }
    }
}

// The rows are stacked by hand: the number stands on 96, the dots fill 104 to 117, and the last
// text ends at 144, leaving the same 14 below as above.
void paintSmallStreak(Canvas &c, const PreviewData &d, int today)
{
    c.label(QRectF(14, 14, 130, 16), text("streak"), font(12.5, 700, kit::withAlpha(Qt::white, 0.75)));
    paintStreakNumber(c, 14, 96, d.streak, 36, 130);
    paintDots(c, 14, 104, 130, litDays(d.streak), 13, {}, today);
    c.label(QRectF(14, 126, 130, 18), text("kept"), font(11.5, 500, kit::kMint));
}

// Uses no data, so this preview differs between students in language and direction alone.
void paintSmallSnap(Canvas &c)
{
    QPainter &p = c.painter();
    const QRectF circle = c.box(14, 14, 54, 54);
    kit::paintBoxShadows(p, circle, 27, { { kit::withAlpha(kit::kCyan, 0.35), {}, 16, 0 } });
    p.setPen(QPen(kit::withAlpha(kit::kCyan, 0.55), 1.5));
    p.setBrush(kit::withAlpha(kit::kCyan, 0.2));
    p.drawEllipse(circle);
    ui::drawIcon(
        p, QRectF(circle.center() - QPointF(13.5, 13.5), QSizeF(27, 27)), icons::outlined::kPhotoCamera, kit::kCyan);
    // A second line of the title rises into the gap under the circle.
    c.label(QRectF(14, 74, 130, 46), text("snap"), font(16, 800), Qt::AlignBottom, 2);
    c.label(QRectF(14, 123, 130, 16), text("snap2"), font(11.5, 600, kit::withAlpha(Qt::white, 0.7)));
}

void paintMediumStudy(Canvas &c, const PreviewData &d, int today)
{
    const double gridW = 150;
    // What the grid, the two side margins and the gap between the columns leave: 338 - 32 - 150 -
    // 12 = 144. The grid then starts at 172, which is 16 + 144 + 12.
    const double leftW = 338 - 16 - 16 - gridW - 12;
    const QRectF helloBox(16, 14, leftW, 16);
    const i18n::IvraTextStyle helloStyle = font(12.5, 700, kit::withAlpha(Qt::white, 0.85));
    // The plain greeting is the widget's own text and may shrink to fit. With a name its length is
    // unknown, so it keeps its size and is cut instead.
    if (d.name.isEmpty())
        c.label(helloBox, text("hi0"), helloStyle);
    else
        c.line(helloBox, fillIsolated(text("hi"), u"{n}", d.name), helloStyle);
    paintStreakNumber(c, 16, 86, d.streak, 30, leftW);
    paintDots(c, 16, 94, leftW, litDays(d.streak), 12, d.weekLetters, today);
    c.label(QRectF(16, 128, leftW, 16), text("kept"), font(11, 500, kit::kMint));

    const struct {
        const char *key;
        uint icon;
        QColor colour;
    } tiles[] = {
        { "solve", icons::outlined::kPhotoCamera, kit::kCyan },
        { "record", icons::round::kMic, kit::kPink },
        { "cards", icons::round::kStyle, kit::kAmber },
        { "tutor", icons::round::kDraw, kit::kPeriwinkle },
    };
    QPainter &p = c.painter();
    const double gap = 7;
    const double tileW = (gridW - gap) / 2;
    const double tileH = (158 - 28 - gap) / 2;
    // The four labels share the size the longest fits at.
    const QRectF labelBox(0, 0, tileW - 17, 16);
    double labelSize = 11.5;
    // Asks for the fitted size before anything is drawn, since the shared size is known only after
    // the fourth label. If three fit at 11.5 and one at 10, all four are drawn at 10.
    for (const auto &tile : tiles)
        labelSize = std::min(labelSize, c.fit(labelBox, text(tile.key), font(11.5, 700)).size);
    // Fills row by row from the leading edge: the first two entries are the top row, the other two
    // the bottom row. A fifth entry would need this count and the tile height changed as well.
    for (int i = 0; i < 4; ++i) {
        const int column = i % 2;
        const int row = i / 2;
        const double x = 338 - 16 - gridW + column * (tileW + gap);
        const double y = 14 + row * (tileH + gap);
        const QRectF tile = c.box(x, y, tileW, tileH);
        p.setPen(QPen(kit::withAlpha(Qt::white, 0.16), 1));
        p.setBrush(kit::withAlpha(Qt::white, 0.09));
        // Half a unit inwards on each side, because the outline is 1 wide and is drawn centred on
        // its path; it then stays inside the tile.
        p.drawRoundedRect(tile.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
        const QRectF badge = c.box(x + 9, y + 8, 26, 26);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(tiles[i].colour, 0.22));
        p.drawRoundedRect(badge, 8, 8);
        ui::drawIcon(p, badge.adjusted(5.5, 5.5, -5.5, -5.5), tiles[i].icon, tiles[i].colour);
        c.label(labelBox.translated(x + 9, y + tileH - 7 - 16), text(tiles[i].key), font(labelSize, 700));
    }
}

// The question in as many lines as fit the height, the last one cut with an ellipsis; every line
// in the question's own direction.
void paintQuestion(Canvas &c, const QRectF &designBox, const QString &question, const i18n::IvraTextStyle &style)
{
    QPainter &p = c.painter();
    const double lineHeight = QFontMetricsF(style.font).height() * 1.25;
    // At a line height of 25 a box 79 high gives 3.16, so 3 lines. A box lower than one line still
    // gets one, so the question is never left out altogether.
    const int maxLines = std::max(1, int(designBox.height() / lineHeight));
    const kit::ParagraphLines lines(
        question, style.font, designBox.width(), maxLines, c.rtl() ? Qt::RightToLeft : Qt::LeftToRight);
    p.setFont(style.font);
    p.setPen(style.color);
    for (int i = 0; i < lines.lineCount(); ++i) {
        const QRectF at = c.box(designBox.x(), designBox.y() + i * lineHeight, designBox.width(), lineHeight);
        // The line is set against the leading edge of the app's direction, while the order of the
        // words within it is left to ParagraphLines.
        lines.drawLine(p, i, at, c.rtl() ? Qt::AlignRight : Qt::AlignLeft);
    }
}

void paintMediumCard(Canvas &c, const PreviewData &d)
{
    QPainter &p = c.painter();
    c.icon(16, 15, 15, icons::round::kStyle, kit::kAmber);
    const double labelW
        = c.label(QRectF(16 + 15 + 6, 14, 140, 17), text("card"), font(12.5, 800, kit::withAlpha(Qt::white, 0.85)))
              .width();
    // Without this check an empty d.s would leave a bare pill 16 wide.
    if (!d.s.isEmpty()) {
        const i18n::IvraTextStyle chip = font(11, 700, kit::kGold);
        // The chip follows the label as drawn, whose width depends on the language. With a label
        // 60 wide it starts at 105 and may be at most 338 - 16 - 105 = 217 wide.
        const double x = 16 + 15 + 6 + labelW + 8;
        const double maxW = 338 - 16 - x;
        const double w = std::min(maxW, QFontMetricsF(chip.font).horizontalAdvance(d.s) + 16);
        const QRectF pill = c.box(x, 13, w, 19);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(kit::kGold, 0.16));
        p.drawRoundedRect(pill, 9.5, 9.5);
        // The box inside the pill is the text's own width when nothing was capped, so the text is
        // cut only when maxW was the smaller.
        c.line(QRectF(x + 8, 13, w - 16, 19), d.s, chip);
    }
    // The box runs from 41 to 120, which keeps its last line clear of the row that starts at 126.
    paintQuestion(c, QRectF(16, 14 + 17 + 10, 338 - 32, 158 - 41 - 14 - 24), d.q, font(16, 700));
    c.icon(16, 158 - 14 - 17, 16, icons::round::kVisibility, kit::kGold);
    c.label(QRectF(16 + 16 + 6, 158 - 14 - 18, 200, 18), text("reveal"), font(11.5, 500, kit::kGold));
}

void paintLock(Canvas &c, const PreviewData &d)
{
    QPainter &p = c.painter();
    // Not passed through box: the panel has equal margins on both sides and the clock is centred
    // in it, so mirroring would change nothing.
    const QRectF panel(10, 10, 338 - 20, 190 - 20);
    p.setPen(Qt::NoPen);
    p.setBrush(kit::blackAt(90));
    p.drawRoundedRect(panel, 18, 18);
    const i18n::IvraTextStyle clock = font(44, 300);
    p.setFont(clock.font);
    p.setPen(Qt::white);
    p.drawText(QRectF(panel.x(), panel.y() + 8, panel.width(), 56), Qt::AlignCenter, QStringLiteral("9:41"));

    const QColor glass = kit::withAlpha(Qt::white, 0.16);
    // Circular: a ring around the number.
    const QRectF round = c.box(28, 84, 64, 64);
    p.setBrush(glass);
    p.drawEllipse(round);
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    // Clears the glass brush, or the ring's ellipse would be filled too and lighten the middle of
    // the disc a second time.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(round.adjusted(7, 7, -7, -7));
    p.setFont(font(15, 800).font);
    p.drawText(round, Qt::AlignCenter, QString::number(d.streak));
    // Rectangular streak.
    const QRectF streakBox = c.box(104, 84, 206, 28);
    // Drops the ring's thick white pen, which would otherwise outline the next box.
    p.setPen(Qt::NoPen);
    p.setBrush(glass);
    p.drawRoundedRect(streakBox, 10, 10);
    c.icon(112, 90, 16, icons::round::kLocalFireDepartment, Qt::white);
    c.label(
        QRectF(132, 84, 172, 28), QString::number(d.streak) + QStringLiteral(" · ") + text("keptShort"), font(13, 700));
    // Rectangular card.
    const QRectF cardBox = c.box(104, 118, 206, 30 + 12);
    p.setBrush(glass);
    p.drawRoundedRect(cardBox, 10, 10);
    c.icon(112, 124, 14, icons::round::kStyle, Qt::white);
    c.line(QRectF(130, 121, 174, 15), d.s, font(11, 700, kit::withAlpha(Qt::white, 0.8)));
    c.line(QRectF(112, 138, 192, 16), d.q, font(11.5, 600));
}

} // namespace

// The painter functions above repeat these numbers as literals (338, 158, 190), so a size changed
// here must be changed there too. The switch has no default, which lets a compiler warn about a
// kind without a case; the return after it covers a value outside the enum.
QSizeF previewDesignSize(PreviewKind kind)
{
    switch (kind) {
    case PreviewKind::SmallStreak:
    case PreviewKind::SmallSnap:
        return { 158, 158 };
    case PreviewKind::MediumStudy:
    case PreviewKind::MediumCard:
        return { 338, 158 };
    case PreviewKind::LockPreview:
        return { 338, 190 };
    }
    return { 158, 158 };
}

// The clock is kept by reference and must outlive the preview. Mouse events are let through to
// whatever lies beneath, so a drag that begins on a preview still reaches the widget around it.
WidgetPreview::WidgetPreview(QWidget *parent, PreviewKind kind, PreviewData data, const Clock &clock)
    : QWidget(parent)
    , m_kind(kind)
    , m_data(std::move(data))
    , m_clock(clock)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int WidgetPreview::heightForWidth(int width) const
{
    const QSizeF design = previewDesignSize(m_kind);
    // Keeps the design's proportions: a medium preview 604 wide gets 604 * 158 / 338 = 282.3, so
    // 282.
    return int(std::round(width * design.height() / design.width()));
}

QSize WidgetPreview::sizeHint() const
{
    const QSizeF design = previewDesignSize(m_kind);
    return design.toSize();
}

void WidgetPreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QSizeF design = previewDesignSize(m_kind);
    // Fit "contain", centred.
    const double scale = std::min(width() / design.width(), height() / design.height());
    // The offset is in widget pixels, so it has to come before the scale; everything after the
    // scale, the clip included, is in design units.
    p.translate((width() - design.width() * scale) / 2, (height() - design.height() * scale) / 2);
    p.scale(scale, scale);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(QPointF(0, 0), design), kPreviewRadius, kPreviewRadius);
    p.setClipPath(clip);
    paintBackdrop(p, design);
    Canvas canvas(p, this, design.width(), m_data.rtl);
    // Read at every paint and not stored, so a repaint after midnight already shows the new
    // weekday.
    const int today = m_clock.now().date().dayOfWeek();
    switch (m_kind) {
    case PreviewKind::SmallStreak:
        paintSmallStreak(canvas, m_data, today);
        break;
    case PreviewKind::SmallSnap:
        paintSmallSnap(canvas);
        break;
    case PreviewKind::MediumStudy:
        paintMediumStudy(canvas, m_data, today);
        break;
    case PreviewKind::MediumCard:
        paintMediumCard(canvas, m_data);
        break;
    case PreviewKind::LockPreview:
        paintLock(canvas, m_data);
        break;
    }
}

} // namespace ivra::home
