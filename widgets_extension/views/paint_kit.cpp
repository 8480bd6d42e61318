/*
 * Measures and draws the text and icons of the widget views, and shares out vertical space between
 * them. Text is laid out once, when a block is built: fonts are tried from full size downwards
 * until the text fits, and what still does not fit is cut; painting then only draws the stored
 * lines. Measuring uses a shared 72 dpi device, so a block's size holds only on a painter of the
 * same density. Views build their blocks first, feed the heights to the stack function and paint
 * at the tops it returns.
 */
#include "paint_kit.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace ivra::widgets {

QPaintDevice *ivraMeasureDevice()
{
    // Made once on first use and kept until the program ends, so the returned pointer stays valid
    // and must not be deleted.
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(kDotsPerMeter);
        image.setDotsPerMeterY(kDotsPerMeter);
        return image;
    }();
    return &device;
}

namespace {

bool hasArabic(const QString &text)
{
    // One Arabic letter is enough to put the whole text in the Arabic family, so a mixed line
    // keeps one font and one line height.
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Arabic)
            return true;
    }
    return false;
}

// Every step of 5 % from full size down to the minimum scale.
QList<qreal> scales(qreal minScale)
{
    QList<qreal> out;
    // A minimum of 0.8 gives 1, 0.95, 0.9, 0.85 and 0.8; the small margin stops rounding from
    // listing 0.8 twice. A minimum of 1 gives just 1.
    for (int percent = 100; percent / 100.0 > minScale + 1e-6; percent -= 5)
        out << percent / 100.0;
    out << minScale;
    return out;
}

struct Laid {
    QStringList lines;
    bool fits = true;
};

Laid layOut(const QString &text, const QFont &font, qreal width, int maxLines)
{
    Laid laid;
    QTextLayout layout(text, font, ivraMeasureDevice());
    QTextOption option;
    // A single line is left unbroken, so text that is too long shows up as too wide; with more
    // lines it shows up as too many of them.
    option.setWrapMode(maxLines == 1 ? QTextOption::NoWrap : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The 0.01 absorbs rounding, so text that fills the width exactly does not shrink a step.
        if (line.naturalTextWidth() > width + 0.01)
            laid.fits = false;
        laid.lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (laid.lines.size() > maxLines)
        laid.fits = false;
    return laid;
}

} // namespace

QFont ivraFont(qreal pointSize, QFont::Weight weight, IvraDesign design, const QString &text)
{
    QString family;
    if (hasArabic(text))
        family = QStringLiteral("Tajawal");
    else
        family = design == IvraDesign::rounded ? QStringLiteral("Outfit") : QStringLiteral("Inter");
    QFont font(family);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

IvraTextBlock::IvraTextBlock(const QString &text, const IvraTextStyle &style, qreal maxWidth)
    : m_color(style.color)
{
    // Callers subtract icons and gaps from their width, which can leave zero or less; layout needs
    // a positive width.
    const qreal width = std::max<qreal>(maxWidth, 1);
    Laid laid;
    // When no size fits, the loop leaves the font and lines of the smallest one, which the cut
    // below works on.
    for (qreal scale : scales(std::clamp<qreal>(style.minScale, 0.1, 1))) {
        m_font = ivraFont(style.size * scale, style.weight, style.design, text);
        laid = layOut(text, m_font, width, style.lines);
        if (laid.fits)
            break;
    }
    const QFontMetricsF metrics(m_font, ivraMeasureDevice());
    if (!laid.fits) {
        // Still too long at the smallest size: keep the line limit and end the last line with "…".
        QStringList kept = laid.lines.mid(0, style.lines);
        // Everything from the last allowed line on is joined and cut as one: with a limit of 2 and
        // five lines, the first stays and lines two to five become the second. The limit must be
        // at least 1.
        QString rest = laid.lines.mid(style.lines - 1).join(QString());
        kept.last() = metrics.elidedText(rest.trimmed(), Qt::ElideRight, width);
        laid.lines = kept;
    }
    // Broken lines keep the space they were broken at. It has to survive the join above to hold
    // words apart, but would widen the measured size, so it goes only now.
    for (QString &line : laid.lines) {
        while (!line.isEmpty() && line.back().isSpace())
            line.chop(1);
    }
    m_lines = laid.lines;
    m_lineHeight = metrics.height();
    m_ascent = metrics.ascent();
    qreal widest = 0;
    for (const QString &line : std::as_const(m_lines))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    m_size = QSizeF(std::min(widest, width), m_lineHeight * m_lines.size());
}

void IvraTextBlock::paint(QPainter &painter, const QRectF &box, bool rtl, const QColor &color) const
{
    painter.save();
    painter.setFont(m_font);
    painter.setPen(color);
    // Absolute: a right-to-left paragraph would otherwise swap left and right again.
    QTextOption option(Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    option.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    option.setWrapMode(QTextOption::NoWrap);
    qreal y = box.top();
    for (const QString &line : m_lines) {
        painter.drawText(QRectF(box.left(), y, box.width(), m_lineHeight), line, option);
        y += m_lineHeight;
    }
    painter.restore();
}

namespace {

// Glyphs of Material Icons standing in for the platform's symbols.
char32_t glyphOf(IvraSymbol symbol)
{
    switch (symbol) {
    case IvraSymbol::checkmark:
        return 0xE5CA; // check
    case IvraSymbol::flame:
        return 0xEF55; // local_fire_department
    case IvraSymbol::docViewfinder:
        return 0xE5FA; // document_scanner
    case IvraSymbol::mic:
        return 0xE029; // mic
    case IvraSymbol::rectangleStack:
        return 0xE41D; // style
    case IvraSymbol::scribble:
        return 0xE746; // draw
    case IvraSymbol::personCircle:
        return 0xE853; // account_circle
    case IvraSymbol::rectangleStackPlus:
        return 0xE02E; // library_add
    case IvraSymbol::chevronRight:
        return 0xE5CC; // chevron_right
    }
    return 0;
}

// Looking the icon font up is the dearest step of drawing a symbol, and every view draws
// several at a handful of sizes: keep one per size (views paint on the GUI thread only).
QRawFont iconFont(qreal pixelSize)
{
    static QHash<int, QRawFont> fonts;
    // Hundredths of a pixel make a whole-number key: size 14 takes 16.8 pixels and is stored under
    // 1680.
    const int key = qRound(pixelSize * 100);
    auto found = fonts.find(key);
    if (found == fonts.end()) {
        QFont font(QStringLiteral("Material Icons"));
        font.setStyleStrategy(QFont::NoFontMerging);
        QRawFont raw = QRawFont::fromFont(font);
        // A font that could not be loaded is stored too, so the search is not repeated at every
        // draw.
        if (raw.isValid())
            raw.setPixelSize(pixelSize);
        found = fonts.insert(key, raw);
    }
    return *found;
}

} // namespace

qreal ivraSymbolSize(qreal pointSize)
{
    return pointSize * 1.2;
}

void ivraDrawSymbol(
    QPainter &painter, const QRectF &box, IvraSymbol symbol, qreal pointSize, const QColor &color, bool rtl)
{
    const qreal size = ivraSymbolSize(pointSize);
    const QRawFont raw = iconFont(size);
    if (!raw.isValid())
        return;
    const char32_t glyph = glyphOf(symbol);
    const QList<quint32> indexes = raw.glyphIndexesForString(QString::fromUcs4(&glyph, 1));
    // Index 0 is a font's missing-glyph box; drawing nothing is preferred to showing it.
    if (indexes.size() != 1 || indexes.first() == 0)
        return;
    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(indexes);
    run.setPositions({ QPointF(0, 0) });
    // The advance centres the glyph across. Down the page the baseline offset comes to half of
    // ascent minus descent: with 16.8 and 0 it lies 8.4 below the centre.
    const qreal advance = raw.advancesForGlyphIndexes(indexes).value(0).x();
    painter.save();
    // The origin moves to the centre before any flip, so a mirrored chevron turns in place.
    painter.translate(box.center());
    // The chevron points the way of reading.
    if (rtl && symbol == IvraSymbol::chevronRight)
        painter.scale(-1, 1);
    painter.setPen(color);
    // The icon font centres its glyph in a square one em high standing on the baseline.
    painter.drawGlyphRun(
        QPointF(-advance / 2, size / 2 - (size - raw.ascent() - raw.descent()) / 2 - raw.descent()), run);
    painter.restore();
}

QList<qreal> ivraStackTops(const QList<qreal> &heights, const QList<IvraSpacer> &spacers, qreal top, qreal available)
{
    qreal used = 0;
    for (qreal h : heights)
        used += h;
    for (const IvraSpacer &spacer : spacers)
        used += spacer.minimum;
    // Free space never goes below 0: items too tall for the space keep the spacers' minimums and
    // run past the bottom. With 70 free and two spacers, each grows by 35.
    const qreal share = spacers.isEmpty() ? 0 : std::max<qreal>(0, available - used) / spacers.size();
    QList<qreal> tops;
    qreal y = top;
    for (int i = 0; i < heights.size(); ++i) {
        tops << y;
        y += heights[i];
        for (const IvraSpacer &spacer : spacers) {
            if (spacer.after == i)
                y += spacer.minimum + share;
        }
    }
    return tops;
}

} // namespace ivra::widgets
