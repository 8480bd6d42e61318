/*
 * Implements the base block and the text, heading, bullet, chip and rule blocks of a document.
 * measure() has the subclass's layout() shape its text and record cut positions, and keeps the
 * height for that width; paint() measures first, then calls paintLaidOut(), which relies on what
 * layout() stored. Breaks are counted from the block's own top, so layout() must use the same
 * vertical offsets as painting. Arabic text is placed from the right edge, unless it is centred.
 */
#include "api/doc_blocks.h"

#include "pdf_style.h"
#include "text_measurer.h"
#include <pdf/api/ivra_pdf.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ivra::pdf {

namespace {

const QString kBulletMark = QStringLiteral("•");

constexpr double kHeadingIndent = 25; // bar 7 and a gap of 18
constexpr double kHeadingBar = 7;
// Where a bullet's text starts, and also the width its marker is laid out in, so the marker keeps
// to its own column.
constexpr double kBulletIndent = 46;
constexpr double kChipPadX = 22;
constexpr double kChipPadY = 9;
constexpr double kChipMaxWidth = 900;
constexpr double kChipLetterSpacing = 2.4;

void fillRounded(QPainter &painter, const QRectF &rect, double radius, const QBrush &brush)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, brush);
}

i18n::IvraTextStyle chipStyle(bool arabic)
{
    i18n::IvraTextStyle style = IvraPdf::font(21, PdfColors::kAccent, { .weight = 800 });
    // Arabic letters join, so they get no spacing.
    style.font.setLetterSpacing(QFont::AbsoluteSpacing, arabic ? 0 : kChipLetterSpacing);
    return style;
}

} // namespace

DocBlock::DocBlock(double gap)
    : gap(gap)
{
}

DocBlock::~DocBlock() = default;

double DocBlock::measure(const PdfTextMeasurer &measurer, double width)
{
    // The width is the whole cache key: a call with another measurer but the same width gets the
    // stored height.
    if (m_width == width)
        return m_height;
    // layout() appends its breaks, so those of the previous width have to be cleared first.
    m_breaks.clear();
    m_height = layout(measurer, width);
    // Sorted here so that a subclass may add its breaks in whatever order suits its layout.
    std::sort(m_breaks.begin(), m_breaks.end());
    // Set after layout() has returned, so the width is not marked as measured before its results
    // exist.
    m_width = width;
    return m_height;
}

void DocBlock::paint(QPainter &painter, QPointF offset, double width)
{
    // Creates the text objects paintLaidOut() dereferences; it costs nothing more when this width
    // was already measured.
    measure(PdfTextMeasurer::standard(), width);
    paintLaidOut(painter, offset, width);
}

// Turns line ends inside a text into block positions: bottoms of 40, 80 and 120 with top 9 give
// breaks at 49 and 89. Testing i + 1 < size() also copes with an empty list, where size() - 1
// would wrap around.
void DocBlock::addBreaks(const PdfText &text, double top)
{
    const std::vector<double> bottoms = text.lineBottoms();
    // The last line's bottom is the text's end, not a cut inside it.
    for (size_t i = 0; i + 1 < bottoms.size(); ++i)
        m_breaks.push_back(top + bottoms[i]);
}

TextDoc::TextDoc(QString text, i18n::IvraTextStyle style, TextDocOptions options)
    : DocBlock(options.gap)
    , m_text(std::move(text))
    , m_style(std::move(style))
    , m_center(options.center)
{
}

TextDoc::~TextDoc() = default;

bool TextDoc::isArabic() const
{
    return IvraPdf::isArabic(m_text);
}

double TextDoc::layout(const PdfTextMeasurer &measurer, double width)
{
    m_tp = measurer.layout(m_text, m_style, width, m_center ? PdfAlign::Center : PdfAlign::Start);
    addBreaks(*m_tp, 0);
    return m_tp->height();
}

void TextDoc::paintLaidOut(QPainter &painter, QPointF offset, double width) const
{
    double x = offset.x();
    if (m_center)
        x += (width - m_tp->width()) / 2;
    else if (isArabic())
        x += width - m_tp->width();
    m_tp->paint(painter, QPointF(x, offset.y()));
}

HeadingDoc::HeadingDoc(QString text, HeadingDocOptions options)
    : DocBlock(options.gap)
    , m_text(std::move(text))
    , m_top(options.top)
{
}

HeadingDoc::~HeadingDoc() = default;

bool HeadingDoc::isArabic() const
{
    return IvraPdf::isArabic(m_text);
}

double HeadingDoc::layout(const PdfTextMeasurer &measurer, double width)
{
    const i18n::IvraTextStyle style = IvraPdf::font(31, PdfColors::kTitle, { .height = 1.35, .weight = 800 });
    m_tp = measurer.layout(m_text, style, width - kHeadingIndent, PdfAlign::Start);
    addBreaks(*m_tp, m_top);
    // The space above the heading is part of the block's height, which is why the breaks start at
    // m_top as well.
    return m_top + m_tp->height();
}

void HeadingDoc::paintLaidOut(QPainter &painter, QPointF offset, double width) const
{
    const bool rtl = isArabic();
    const double top = offset.y() + m_top;
    const double barLeft = rtl ? offset.x() + width - kHeadingBar : offset.x();
    // The bar is 4 shorter than the text at both ends, so a 42 high heading gets a bar of 34.
    fillRounded(painter, QRectF(barLeft, top + 4, kHeadingBar, m_tp->height() - 8), 4, PdfColors::kAccent);
    const double x = rtl ? offset.x() + width - kHeadingIndent - m_tp->width() : offset.x() + kHeadingIndent;
    m_tp->paint(painter, QPointF(x, top));
}

BulletDoc::BulletDoc(QString marker, QString text, i18n::IvraTextStyle style, double gap)
    : DocBlock(gap)
    , m_marker(std::move(marker))
    , m_text(std::move(text))
    , m_style(std::move(style))
{
}

BulletDoc::~BulletDoc() = default;

bool BulletDoc::isArabic() const
{
    return IvraPdf::isArabic(m_text);
}

double BulletDoc::layout(const PdfTextMeasurer &measurer, double width)
{
    m_tp = measurer.layout(m_text, m_style, width - kBulletIndent, PdfAlign::Start);
    // A "•" is painted as a dot and needs no text, so m_markerTp stays unset. paintLaidOut() must
    // test the same condition before it uses the pointer.
    if (m_marker != kBulletMark) {
        const i18n::IvraTextStyle markerStyle = IvraPdf::font(23, PdfColors::kAccent, { .weight = 800 });
        m_markerTp = measurer.layout(m_marker, markerStyle, kBulletIndent, PdfAlign::Start);
    }
    addBreaks(*m_tp, 0);
    return m_tp->height();
}

void BulletDoc::paintLaidOut(QPainter &painter, QPointF offset, double width) const
{
    const bool rtl = isArabic();
    // Height of the first line, on which the marker is centred however many lines follow. A size
    // of 25 with a line height of 1.62 gives 40.5, so the centre is 20.25 down; 1.45 serves when
    // the style sets no height.
    const double firstLine = m_style.fontSize * m_style.height.value_or(1.45);
    if (m_marker == kBulletMark) {
        const QPointF centre(rtl ? offset.x() + width - 12 : offset.x() + 12, offset.y() + firstLine / 2);
        painter.save();
        painter.setPen(Qt::NoPen);
        painter.setBrush(PdfColors::kAccent);
        painter.drawEllipse(centre, 6, 6);
        painter.restore();
    } else {
        // Right to left, the marker ends at the block's right edge and the text ends 46 before it.
        const double x = rtl ? offset.x() + width - m_markerTp->width() : offset.x();
        m_markerTp->paint(painter, QPointF(x, offset.y() + (firstLine - m_markerTp->height()) / 2));
    }
    const double x = rtl ? offset.x() + width - kBulletIndent - m_tp->width() : offset.x() + kBulletIndent;
    m_tp->paint(painter, QPointF(x, offset.y()));
}

ChipDoc::ChipDoc(QString text, double gap)
    : DocBlock(gap)
    , m_text(std::move(text))
{
}

ChipDoc::~ChipDoc() = default;

bool ChipDoc::isArabic() const
{
    return IvraPdf::isArabic(m_text);
}

double ChipDoc::layout(const PdfTextMeasurer &measurer, double width)
{
    Q_UNUSED(width);
    // The chip wraps at its own limit, not at the block's width; with the side padding it can
    // reach 900 + 44 = 944.
    m_tp = measurer.layout(m_text, chipStyle(isArabic()), kChipMaxWidth, PdfAlign::Start);
    addBreaks(*m_tp, kChipPadY);
    return m_tp->height() + 2 * kChipPadY;
}

void ChipDoc::paintLaidOut(QPainter &painter, QPointF offset, double width) const
{
    const double chipWidth = m_tp->width() + 2 * kChipPadX;
    const double left = offset.x() + (width - chipWidth) / 2;
    // Qt limits a corner radius to half the side, so on a low chip 40 gives fully rounded ends.
    fillRounded(painter, QRectF(left, offset.y(), chipWidth, m_tp->height() + 2 * kChipPadY), 40,
        PdfColors::alpha(PdfColors::kAccent, 0.09));
    m_tp->paint(painter, QPointF(left + kChipPadX, offset.y() + kChipPadY));
}

RuleDoc::RuleDoc(double gap)
    : DocBlock(gap)
{
}

double RuleDoc::layout(const PdfTextMeasurer &measurer, double width)
{
    Q_UNUSED(measurer);
    Q_UNUSED(width);
    // One more than the 5 high bar that is painted. No breaks are added, so the rule offers no cut
    // inside itself.
    return 6;
}

void RuleDoc::paintLaidOut(QPainter &painter, QPointF offset, double width) const
{
    // Margins of 30 % on both sides centre the bar: a width of 1000 puts it from 300 to 700.
    const QRectF bar(offset.x() + 0.3 * width, offset.y(), 0.4 * width, 5);
    QLinearGradient gradient(bar.topLeft(), bar.topRight());
    gradient.setColorAt(0, PdfColors::kRuleStart);
    gradient.setColorAt(1, PdfColors::kTitle);
    fillRounded(painter, bar, 3, gradient);
}

} // namespace ivra::pdf
