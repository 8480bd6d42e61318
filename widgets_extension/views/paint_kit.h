#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>

namespace ivra::widgets {

// Sizes in the views are points; the views paint at 72 dpi so that a point is one logical
// pixel, and a device pixel ratio gives sharp pictures at any scale.
inline constexpr int kDotsPerMeter = 2835; // 72 dpi

// The device the views measure text on, at 72 dpi.
[[nodiscard]] QPaintDevice *ivraMeasureDevice();

// The two designs of the system font the views ask for.
enum class IvraDesign { rounded, standard };

// The app's families for a text: Arabic script in Tajawal, other text in Outfit (rounded) or
// Inter (standard); emoji and other scripts fall back through the families' substitutes.
[[nodiscard]] QFont ivraFont(qreal pointSize, QFont::Weight weight, IvraDesign design, const QString &text = {});

inline constexpr QFont::Weight kHeavy = QFont::ExtraBold;

struct IvraTextStyle {
    qreal size = 13;
    QFont::Weight weight = QFont::Bold;
    IvraDesign design = IvraDesign::rounded;
    QColor color = Qt::white;
    int lines = 1;
    qreal minScale = 1; // the text shrinks down to this factor before it is cut
};

// A text laid out in a width: shrunk to its minimum scale if needed, then cut at its line limit
// with an ellipsis.
class IvraTextBlock {
public:
    IvraTextBlock(const QString &text, const IvraTextStyle &style, qreal maxWidth);

    [[nodiscard]] QSizeF size() const { return m_size; }
    [[nodiscard]] qreal firstAscent() const { return m_ascent; }
    [[nodiscard]] qreal lastBaseline() const { return m_lineHeight * (m_lines.size() - 1) + m_ascent; }
    [[nodiscard]] const QStringList &lines() const { return m_lines; }
    [[nodiscard]] const QFont &font() const { return m_font; }

    // Each line at the leading edge of box (the right edge when rtl), from its top.
    void paint(QPainter &painter, const QRectF &box, bool rtl, const QColor &color) const;
    void paint(QPainter &painter, const QRectF &box, bool rtl) const { paint(painter, box, rtl, m_color); }

private:
    QFont m_font;
    QColor m_color;
    QStringList m_lines;
    QSizeF m_size;
    qreal m_lineHeight = 0;
    qreal m_ascent = 0;
};

// Symbols the views show, drawn from the app's icon font.
enum class IvraSymbol {
    checkmark,
    flame,
    docViewfinder,
    mic,
    rectangleStack,
    scribble,
    personCircle,
    rectangleStackPlus,
    chevronRight,
};

// A symbol of a font size, centred in box.
void ivraDrawSymbol(
    QPainter &painter, const QRectF &box, IvraSymbol symbol, qreal pointSize, const QColor &color, bool rtl = false);
// The square a symbol of that font size takes.
[[nodiscard]] qreal ivraSymbolSize(qreal pointSize);

// Rectangles laid out left to right, placed mirrored inside bounds under right-to-left.
struct IvraMirror {
    QRectF bounds;
    bool rtl = false;

    [[nodiscard]] QRectF operator()(const QRectF &logical) const
    {
        if (!rtl)
            return logical;
        return QRectF(
            bounds.left() + bounds.right() - logical.right(), logical.top(), logical.width(), logical.height());
    }
};

// Lengths of a vertical stack's items after its flexible spacers shared the free space
// equally. items: fixed heights; spacers: (index after which it stands, minimum length).
struct IvraSpacer {
    int after;
    qreal minimum;
};
[[nodiscard]] QList<qreal> ivraStackTops(
    const QList<qreal> &heights, const QList<IvraSpacer> &spacers, qreal top, qreal available);

} // namespace ivra::widgets
