#include "icon_painter.h"

#include "icon_glyphs.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>

namespace ivra::ui {

QRawFont iconRawFont(uint codePoint, qreal pixelSize)
{
    const auto glyph = iconFor(codePoint);
    if (!glyph)
        return {};
    // Icons are drawn on every paint of every page; finding the font and sizing its engine again
    // each time cost more than drawing the glyph. Few sizes are drawn, so few are kept.
    constexpr qsizetype kMostKept = 256;
    static QHash<QString, QRawFont> kept;
    const QString key = QStringLiteral("%1/%2/%3/%4")
                            .arg(glyph->fontFamily)
                            .arg(glyph->weight)
                            .arg(glyph->styleName ? *glyph->styleName : QString())
                            .arg(pixelSize);
    if (const auto it = kept.constFind(key); it != kept.cend())
        return *it;
    QFont font(glyph->fontFamily);
    font.setWeight(QFont::Weight(glyph->weight));
    if (glyph->styleName)
        font.setStyleName(*glyph->styleName);
    // Without merging, a missing icon font yields an empty glyph instead of another font's letter.
    font.setStyleStrategy(QFont::NoFontMerging);
    QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid() || raw.familyName() != glyph->fontFamily)
        return {}; // not kept: the fonts may be registered later
    raw.setPixelSize(pixelSize);
    if (kept.size() >= kMostKept)
        kept.clear();
    kept.insert(key, raw);
    return raw;
}

void drawIcon(QPainter &painter, const QRectF &box, uint codePoint, const QColor &color, bool rtl)
{
    const qreal size = std::min(box.width(), box.height());
    const auto glyph = iconFor(codePoint);
    const QRawFont raw = iconRawFont(codePoint, size);
    if (!glyph || !raw.isValid() || size <= 0)
        return;
    const QString text = QString::fromUcs4(&glyph->glyph, 1);
    const QList<quint32> indexes = raw.glyphIndexesForString(text);
    if (indexes.size() != 1 || indexes.first() == 0)
        return;
    const qreal advance = raw.advancesForGlyphIndexes(indexes).value(0).x();
    // The line box is scaled to exactly the icon size, keeping the font's ascent:descent ratio.
    const qreal lineHeight = raw.ascent() + raw.descent();
    const qreal baseline = box.center().y() - size / 2 + (lineHeight > 0 ? size * raw.ascent() / lineHeight : size);

    QGlyphRun run;
    run.setRawFont(raw);
    run.setGlyphIndexes(indexes);
    run.setPositions({ QPointF(0, 0) });

    painter.save();
    if (rtl && mirrorsInRtl(codePoint)) {
        painter.translate(box.center().x(), 0);
        painter.scale(-1, 1);
        painter.translate(-box.center().x(), 0);
    }
    painter.setPen(color);
    painter.drawGlyphRun(QPointF(box.center().x() - advance / 2, baseline), run);
    painter.restore();
}

QPixmap iconPixmap(uint codePoint, int size, const QColor &color, bool rtl, qreal devicePixelRatio)
{
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    drawIcon(painter, QRectF(0, 0, size, size), codePoint, color, rtl);
    return pixmap;
}

QIcon makeIcon(uint codePoint, int size, const QColor &color, bool rtl)
{
    QIcon icon;
    icon.addPixmap(iconPixmap(codePoint, size, color, rtl, 1.0));
    icon.addPixmap(iconPixmap(codePoint, size, color, rtl, 2.0));
    return icon;
}

} // namespace ivra::ui
