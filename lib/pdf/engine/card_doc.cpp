/*
 * Lays out and paints a card: a badge, a question, marked rows, then an optional answer and note.
 * layout() shapes the texts, records where a page may cut the card and adds up its height;
 * paintLaidOut() draws those same texts from the card's top left corner. No y positions are
 * stored, so painting repeats layout()'s vertical sums, and a spacing changed in one must be
 * changed in the other. DocBlock::paint() measures first, which fills the pointers that painting
 * dereferences.
 */
#include "api/doc_blocks.h"

#include "pdf_style.h"
#include "text_measurer.h"
#include <pdf/api/ivra_pdf.h>

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace ivra::pdf {

namespace {

constexpr double kPad = 26; // inside the card's edge
constexpr double kBadge = 50; // badge height, and the least height of the question line
constexpr double kBadgeGap = 18;
constexpr double kRowMin = 46;
constexpr double kRowGap = 12;
constexpr double kRowTextIndent = 90;
constexpr double kRowMarkCentre = 49;
// The circle spans 28 to 70 from the card's edge (49 ± 21), which leaves 20 before the row text at
// 90.
constexpr double kRowMarkRadius = 21;
constexpr double kAnswerGap = 10;
constexpr double kNoteIndent = 56;
constexpr double kNoteBarX = 30;
const QString kCheckMark = QStringLiteral("✓");

void roundedRect(
    QPainter &painter, const QRectF &rect, double radius, const QBrush &fill, const QPen &stroke = Qt::NoPen)
{
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    painter.fillPath(path, fill);
    // Stroked after the fill, or the fill would cover the inner half of the border.
    if (stroke.style() != Qt::NoPen)
        painter.strokePath(path, stroke);
}

i18n::IvraTextStyle rowStyle(bool correct)
{
    return IvraPdf::font(26, correct ? PdfColors::kCorrect : PdfColors::kBody, { .weight = correct ? 700 : 500 });
}

} // namespace

struct CardDoc::RowLayout {
    std::unique_ptr<PdfText> text;
    std::unique_ptr<PdfText> mark;
    bool correct = false;
    // The minimum of 46 leaves room for the mark's circle, which is 42 high, beside a single low
    // line.
    [[nodiscard]] double height() const { return std::max(text->height(), kRowMin); }
};

CardDoc::CardDoc(QString label, QString question, CardDocContent content)
    : DocBlock(22)
    , m_label(std::move(label))
    , m_question(std::move(question))
    , m_content(std::move(content))
{
}

// Defined here, where RowLayout is complete, so that m_rows can destroy its elements.
CardDoc::~CardDoc() = default;

// The question alone sets the direction; the badge, rows, answer and note are placed to match it,
// whatever their own script.
bool CardDoc::isArabic() const
{
    return IvraPdf::isArabic(m_question);
}

double CardDoc::layout(const PdfTextMeasurer &measurer, double width)
{
    const double inner = width - 2 * kPad;
    m_badge = measurer.layout(m_label, IvraPdf::font(24, Qt::white, { .weight = 700 }), 200, PdfAlign::Start);
    // With the smallest badge the question starts at 26 + 50 + 18 = 94. Its limit is width - 122,
    // so it ends by width - 28, just inside the padding.
    m_h = measurer.layout(
        m_question, IvraPdf::font(29, PdfColors::kBody, { .weight = 700 }), inner - 70, PdfAlign::Start);
    // A question lower than the badge is centred on it, and its breaks move down with it: a 40
    // high text starts at 26 + 5 = 31. A taller one starts at the padding.
    addBreaks(*m_h, kPad + std::max(0.0, (kBadge - m_h->height()) / 2));
    double y = kPad + std::max(m_h->height(), kBadge) + 14;

    // A new width runs layout again, so the old rows must go or they would be painted too.
    m_rows.clear();
    for (const CardRow &row : m_content.rows) {
        RowLayout laid;
        laid.correct = row.correct;
        laid.text = measurer.layout(row.text, rowStyle(row.correct), inner - 120, PdfAlign::Start);
        const QColor markColor = row.correct ? QColor(Qt::white) : PdfColors::kSecondary;
        laid.mark = measurer.layout(row.correct ? kCheckMark : row.letter,
            IvraPdf::font(22, markColor, { .weight = 700 }), 60, PdfAlign::Start);
        // A cut may fall above a row's highlight, or between the lines of its text.
        addBreak(y - 4);
        addBreaks(*laid.text, y + (laid.height() - laid.text->height()) / 2);
        // A highlight reaches 4 beyond its row above and below, so a gap of 12 keeps two
        // neighbours 4 apart.
        y += laid.height() + kRowGap;
        m_rows.push_back(std::move(laid));
    }
    m_answer.reset();
    if (!m_content.answer.isEmpty()) {
        m_answer = measurer.layout(m_content.answer, IvraPdf::font(26, PdfColors::kBody), inner, PdfAlign::Start);
        // After a row, this y is 8 below the end of its highlight, so a cut here leaves the
        // highlight whole.
        addBreak(y);
        addBreaks(*m_answer, y);
        y += m_answer->height() + kAnswerGap;
    }
    m_note.reset();
    if (!m_content.note.isEmpty()) {
        m_note = measurer.layout(m_content.note, IvraPdf::font(23, PdfColors::kSecondary), inner - 40, PdfAlign::Start);
        addBreak(y);
        addBreaks(*m_note, y + 6);
        // Of these 20, 6 lie above the note, as in its breaks, and 14 below it.
        y += m_note->height() + 20;
    }
    m_height = y + 20;
    return m_height;
}

void CardDoc::paintLaidOut(QPainter &painter, QPointF o, double w) const
{
    const bool rtl = isArabic();
    painter.save();
    roundedRect(painter, QRectF(o.x(), o.y(), w, m_height), 26, PdfColors::kCard,
        QPen(PdfColors::alpha(PdfColors::kAccent, 0.18), 2));

    const double top = o.y() + kPad;
    // The label gets 13 on both sides: 40 wide makes a badge of 66, while 20 wide would make 46
    // and is raised to 50, a full circle at radius 25.
    const double bw = std::max(kBadge, m_badge->width() + 26);
    const double badgeLeft = rtl ? o.x() + w - kPad - bw : o.x() + kPad;
    roundedRect(painter, QRectF(badgeLeft, top, bw, kBadge), 25, PdfColors::kAccent);
    m_badge->paint(painter, QPointF(badgeLeft + (bw - m_badge->width()) / 2, top + (kBadge - m_badge->height()) / 2));

    const double qx = rtl ? o.x() + w - kPad - (bw + kBadgeGap) - m_h->width() : o.x() + kPad + bw + kBadgeGap;
    m_h->paint(painter, QPointF(qx, top + std::max(0.0, (kBadge - m_h->height()) / 2)));

    double y = top + std::max(m_h->height(), kBadge) + 14;
    for (const RowLayout &row : m_rows) {
        const double rh = row.height();
        if (row.correct)
            roundedRect(
                painter, QRectF(o.x() + 16, y - 4, w - 32, rh + 8), 16, PdfColors::alpha(PdfColors::kCorrect, 0.1));
        const QPointF centre(rtl ? o.x() + w - kRowMarkCentre : o.x() + kRowMarkCentre, y + rh / 2);
        painter.setBrush(row.correct ? PdfColors::kCorrect : QColor(Qt::white));
        painter.setPen(QPen(row.correct ? PdfColors::kCorrect : PdfColors::alpha(PdfColors::kSecondary, 0.5), 2));
        painter.drawEllipse(centre, kRowMarkRadius, kRowMarkRadius);
        row.mark->paint(painter, centre - QPointF(row.mark->width() / 2, row.mark->height() / 2));
        // Right to left, the text's own width is subtracted so that its right side, not its left,
        // sits at the indent.
        const double tx = rtl ? o.x() + w - kRowTextIndent - row.text->width() : o.x() + kRowTextIndent;
        row.text->paint(painter, QPointF(tx, y + (rh - row.text->height()) / 2));
        y += rh + kRowGap;
    }
    if (m_answer) {
        m_answer->paint(painter, QPointF(rtl ? o.x() + w - kPad - m_answer->width() : o.x() + kPad, y));
        y += m_answer->height() + kAnswerGap;
    }
    if (m_note) {
        const double ny = y + 6;
        const double lx = rtl ? o.x() + w - kNoteBarX : o.x() + kNoteBarX;
        painter.setPen(QPen(PdfColors::alpha(PdfColors::kAccent, 0.5), 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(lx, ny), QPointF(lx, ny + m_note->height()));
        m_note->paint(painter, QPointF(rtl ? o.x() + w - kNoteIndent - m_note->width() : o.x() + kNoteIndent, ny));
    }
    painter.restore();
}

} // namespace ivra::pdf
