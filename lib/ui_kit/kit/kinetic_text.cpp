/*
 * Brings a text into view piece by piece, each fading in and rising to its place a little after
 * the one before. The text is split into pieces, whose widths and lines sit in lists sharing the
 * pieces' index; from these come the reach of the ink, the rows and the boxes. Splitting comes
 * before restarting, since the entrance lasts as long as the number of pieces asks. Painting turns
 * the animation's value into elapsed milliseconds, from which each piece's opacity and offset
 * follow.
 */
#include "kinetic_text.h"

#include <core/bidi.h>
#include <i18n/script.h>
#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>
#include <ui/text/line_box.h>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>

namespace ivra::kit {

namespace {

// The words between spaces, a piece in a Unicode isolate (a name, a formula) kept whole: placed
// word by word in the sentence's direction, its own words would come out in reverse.
QStringList words(const QString &text)
{
    // Starting with one empty piece keeps back() valid from the first character. Two spaces in a
    // row leave an empty piece between them, which has no width but still takes its gap.
    QStringList out { QString() };
    int depth = 0;
    for (const QChar c : text) {
        // Isolates can nest, so their depth is counted; a closing mark with none open leaves it at
        // 0. The marks themselves stay in the piece.
        if (c == kFirstStrongIsolate || c == kLeftToRightIsolate)
            ++depth;
        else if (c == kPopDirectionalIsolate && depth > 0)
            --depth;
        if (c == u' ' && depth == 0)
            out.append(QString());
        else
            out.back().append(c);
    }
    return out;
}

} // namespace

KineticPieces kineticPieces(const QString &text, double fontSize, Qt::LayoutDirection direction)
{
    const IvraKineticTextStyle style;
    if (text.contains(u' '))
        return { words(text), style.wordGap * fontSize };
    if (!i18n::ivraLettersStandAlone(direction, text))
        return { { text }, 0 };
    KineticPieces letters;
    // Cutting at grapheme boundaries keeps a letter together with its combining marks. The spacing
    // stays 0, so the letters follow each other by their advances alone.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        letters.pieces << text.mid(start, end - start);
        start = end;
    }
    return letters;
}

// Each piece runs on its own clock, started staggerMs later per index: in the default style piece
// 2 starts at 90 ms, so at 240 ms it is 150 ms in and its opacity is 0.5. Before its start the
// clamps hold it invisible at its lowest. easeOutBack passes 1 on its way, so the offset turns
// negative and the piece overshoots upwards before it settles.
KineticFrame kineticFrame(int index, double elapsedMs, const IvraKineticTextStyle &style)
{
    const double local = elapsedMs - double(style.staggerMs) * index;
    const double fade = std::clamp(local / style.fadeMs, 0.0, 1.0);
    const double rise = ui::Curves::easeOutBack.transform(std::clamp(local / style.riseMs, 0.0, 1.0));
    return { fade, style.rise * (1 - rise) };
}

IvraKineticText::IvraKineticText(QWidget *parent, QString text, i18n::IvraTextStyle style, bool centre)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_style(std::move(style))
    , m_centre(centre)
    , m_entrance(new ui::AnimationController(this, 0))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(m_entrance, &ui::AnimationController::valueChanged, this, [this] { update(); });
    split();
    restart();
}

void IvraKineticText::setText(const QString &text)
{
    m_text = text;
    split();
    restart();
}

// The last piece to start ends the entrance, by the longer of its two motions: three pieces take 2
// × 45 + 460 = 550 ms.
int IvraKineticText::entranceMs() const
{
    const int n = int(m_pieces.pieces.size());
    return std::max(0, n - 1) * m_st.staggerMs + std::max(m_st.fadeMs, m_st.riseMs);
}

void IvraKineticText::restart()
{
    m_entrance->setDuration(entranceMs());
    m_entrance->forward(0.0);
}

void IvraKineticText::split()
{
    m_pieces = kineticPieces(m_text, m_style.fontSize, layoutDirection());
    const QFontMetricsF metrics(m_style.font);
    m_widths.clear();
    m_lines.clear();
    for (const QString &piece : m_pieces.pieces) {
        m_widths.push_back(metrics.horizontalAdvance(piece));
        m_lines.push_back(ownLine(piece, m_style.font));
    }
    measureInk();
    updateGeometry();
    relayout();
}

double IvraKineticText::lineHeight() const
{
    return m_style.height ? *m_style.height * m_style.fontSize : QFontMetricsF(m_style.font).height();
}

// The row may be lower than the held line, which then reaches past it equally at both ends: with a
// row of 30, 30 above the baseline and 10 below, the baseline lies at (30 - 40) / 2 + 30 = 25.
double IvraKineticText::baseline(size_t i) const
{
    const OwnLine &own = m_lines[i];
    const double above = own.ascent + own.shortfall.above;
    return (lineHeight() - above - own.descent - own.shortfall.below) / 2 + above;
}

void IvraKineticText::measureInk()
{
    const QFontMetricsF metrics(m_style.font);
    const double line = lineHeight();
    m_inkAbove = 0;
    m_inkBelow = 0;
    for (size_t i = 0; i < m_lines.size(); ++i) {
        // The rectangle is relative to the baseline, its top negative above it: with the baseline
        // at 25, a top of -28 reaches 3 px above the row.
        const QRectF ink = metrics.tightBoundingRect(m_pieces.pieces[qsizetype(i)]);
        if (ink.isEmpty())
            continue;
        m_inkAbove = std::max(m_inkAbove, -(baseline(i) + ink.top()));
        m_inkBelow = std::max(m_inkBelow, baseline(i) + ink.bottom() - line);
    }
}

std::vector<QRectF> IvraKineticText::place(double width, double *height) const
{
    struct Row {
        size_t first = 0;
        size_t count = 0;
        double width = 0;
    };
    std::vector<Row> rows;
    for (size_t i = 0; i < m_widths.size(); ++i) {
        const double w = m_widths[i];
        // A piece wider than the room still gets a row, alone. With a width of 100, a spacing of
        // 10 and pieces of 60, 30 and 20, the first two fill a row exactly and the third opens the
        // next.
        if (rows.empty() || (rows.back().count > 0 && rows.back().width + m_pieces.spacing + w > width)) {
            rows.push_back({ i, 0, 0 });
        }
        Row &row = rows.back();
        row.width += (row.count > 0 ? m_pieces.spacing : 0) + w;
        ++row.count;
    }
    const double line = lineHeight();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    std::vector<QRectF> boxes(m_widths.size());
    double y = m_inkAbove;
    for (const Row &row : rows) {
        double x = m_centre ? (width - row.width) / 2 : 0;
        for (size_t i = row.first; i < row.first + row.count; ++i) {
            // x runs from the start side, so right to left it is mirrored within the full width.
            const double left = rtl ? width - x - m_widths[i] : x;
            boxes[i] = QRectF(left, y, m_widths[i], line);
            x += m_widths[i] + m_pieces.spacing;
        }
        // This adds a gap after the last row too, which the total height takes off again.
        y += line + m_st.lineGap;
    }
    *height = rows.empty() ? 0 : y - m_st.lineGap + m_inkBelow;
    return boxes;
}

void IvraKineticText::relayout()
{
    double height = 0;
    m_boxes = place(width(), &height);
    // The held picture shows the pieces in their former boxes, so it goes whenever the boxes are
    // placed anew.
    m_resting.drop();
    update();
}

QSize IvraKineticText::sizeHint() const
{
    double width = 0;
    for (double w : m_widths)
        width += w;
    width += m_pieces.spacing * std::max<qsizetype>(0, m_pieces.pieces.size() - 1);
    // Rounded up, so that the single row asked for does not wrap for want of a fraction of a
    // pixel.
    return { int(std::ceil(width)), int(std::ceil(m_inkAbove + lineHeight() + m_inkBelow)) };
}

QSize IvraKineticText::minimumSizeHint() const
{
    const double widest = m_widths.empty() ? 0 : *std::max_element(m_widths.begin(), m_widths.end());
    return { int(std::ceil(widest)), int(std::ceil(m_inkAbove + lineHeight() + m_inkBelow)) };
}

int IvraKineticText::heightForWidth(int width) const
{
    double height = 0;
    (void)place(width, &height);
    return int(std::ceil(height));
}

void IvraKineticText::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void IvraKineticText::changeEvent(QEvent *event)
{
    // Placing the boxes again would not be enough: whether letters may stand alone depends on the
    // direction, so the pieces themselves can change.
    if (event->type() == QEvent::LayoutDirectionChange)
        split();
    // Without a color in the style the pen comes from the palette, and the picture would keep the
    // old one.
    if (event->type() == QEvent::PaletteChange)
        m_resting.drop();
    QWidget::changeEvent(event);
}

void IvraKineticText::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double elapsed = m_entrance->value() * m_entrance->duration();
    // At rest over the moving backdrop it is repainted wherever a glyph passes beneath: from a
    // picture, rather than shaping the words (and decoding their emoji) again each time.
    if (elapsed >= entranceMs()) {
        m_resting.paint(p, *this, event->region(), [this, elapsed](QPainter &q) { paintPieces(q, elapsed); });
        return;
    }
    m_resting.drop();
    paintPieces(p, elapsed);
}

void IvraKineticText::paintPieces(QPainter &p, double elapsedMs) const
{
    // Each word in the sentence's direction, so the punctuation after a Latin name in an Arabic
    // sentence stays at the sentence's end.
    p.setLayoutDirection(layoutDirection());
    p.setFont(m_style.font);
    p.setPen(m_style.color.isValid() ? m_style.color : palette().color(QPalette::WindowText));
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const KineticFrame frame = kineticFrame(int(i), elapsedMs, m_st);
        if (frame.opacity <= 0)
            continue;
        p.setOpacity(frame.opacity);
        // Centred in a box that holds its own line whole (so nothing clips it) and moved by what
        // holding the font's line adds above and below, the piece lands on baseline(i).
        const OwnLine &own = m_lines[i];
        QRectF box = ui::fontLineBox(m_boxes[i].translated(0, frame.offsetY), m_style.font);
        const double grow = std::max(0.0, own.ascent + own.descent - box.height()) / 2;
        box.adjust(0, -grow, 0, grow);
        // With a shortfall of 4 above and none below, the box moves down 2 px, the same half
        // difference that baseline(i) contains.
        box.translate(0, (own.shortfall.above - own.shortfall.below) / 2);
        p.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_pieces.pieces[qsizetype(i)]);
    }
}

} // namespace ivra::kit
