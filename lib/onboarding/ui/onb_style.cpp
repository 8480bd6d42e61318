/*
 * Makes the onboarding's text styles and draws and measures text with them. Measuring goes through
 * the same wrappedLines() option that callers pass to drawLines(), so a change to the wrap mode
 * there reaches both the drawn lines and their measured height.
 */
#include "onb_style.h"

#include <i18n/text_pick.h>
#include <ui_kit/kit/colors.h>

#include <ui/text/wrapped_text_style.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <limits>

namespace ivra::onboarding::style {

namespace {

// The font takes whole pixels, at least 1, while fontSize keeps the exact size: 14.5 gives a
// 15-pixel font and a fontSize of 14.5.
i18n::IvraTextStyle face(const QString &family, double size, int weight, const QColor &color)
{
    i18n::IvraTextStyle st;
    st.font.setFamily(family);
    st.font.setPixelSize(std::max(1, qRound(size)));
    st.font.setWeight(QFont::Weight(weight));
    st.fontSize = size;
    st.color = color;
    return st;
}

} // namespace

QColor alpha(QColor color, double a)
{
    // Scales the alpha the colour already has: half of a half-transparent colour is 0.25, not 0.5.
    color.setAlphaF(float(std::clamp(a, 0.0, 1.0) * color.alphaF()));
    return color;
}

double seg(double t, double a, double b, const ui::Curve &curve)
{
    // At t 0.5 the window 0.4..0.8 gives 0.25 before easing; times outside the window stay at its
    // ends. a and b must differ, as their difference divides.
    return curve.transform(std::clamp((t - a) / (b - a), 0.0, 1.0));
}

i18n::IvraTextStyle typeface(double size, int weight, const QColor &color, std::optional<double> height)
{
    return i18n::ivraFont(size, weight, { .color = color, .height = height });
}

i18n::IvraTextStyle hand(double size, int weight)
{
    // The language is read at each call, so a style kept across a language change still has the
    // old family.
    return i18n::ivraIsAr() ? face(QStringLiteral("Aref Ruqaa"), size, weight, kit::kInk)
                            : face(QStringLiteral("Kalam"), size, weight, kit::kInk);
}

i18n::IvraTextStyle handLatin(double size, const QColor &color)
{
    return face(QStringLiteral("Kalam"), size, 700, color);
}

i18n::IvraTextStyle digits(double size, int weight, const QColor &color)
{
    return face(QStringLiteral("Outfit"), size, weight, color);
}

void drawText(QPainter &p, const QRectF &box, const QString &text, const i18n::IvraTextStyle &st, int flags)
{
    // The font and pen stay set on the painter afterwards; a caller that needs its own back must
    // save and restore them. A style with no valid colour is drawn white.
    p.setFont(st.font);
    p.setPen(st.color.isValid() ? st.color : QColor(Qt::white));
    p.drawText(box, flags, text);
}

void drawLines(
    QPainter &p, const QRectF &box, const QString &text, const i18n::IvraTextStyle &st, const QTextOption &option)
{
    p.setFont(st.font);
    p.setPen(st.color.isValid() ? st.color : QColor(Qt::white));
    p.drawText(box, text, option);
}

QTextOption wrappedLines(Qt::Alignment alignment, Qt::LayoutDirection direction)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(direction);
    return option;
}

namespace {

// Lays text out as drawLines does with wrappedLines, in lines width wide; returns the lines' height.
double layOutWrapped(QTextLayout &layout, const QString &text, const i18n::IvraTextStyle &st, double width)
{
    layout.setText(text);
    layout.setFont(st.font);
    // The callers read only the height and the number of lines from this layout, not where the
    // lines lie.
    layout.setTextOption(wrappedLines(Qt::AlignLeft, Qt::LeftToRight));
    return ui::layOutLines(layout, width, QFontMetricsF(st.font).leading(), std::numeric_limits<double>::infinity());
}

} // namespace

double wrappedHeight(const QString &text, const i18n::IvraTextStyle &st, double width)
{
    QTextLayout layout;
    return layOutWrapped(layout, text, st, width);
}

bool fitsOneLine(const QString &text, const i18n::IvraTextStyle &st, double width)
{
    // Laid out rather than measured: a line also makes room for a last glyph that overhangs it.
    QTextLayout layout;
    layOutWrapped(layout, text, st, width);
    // At most one rather than exactly one, so a text that gives no line also fits.
    return layout.lineCount() <= 1;
}

} // namespace ivra::onboarding::style
