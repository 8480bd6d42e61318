#include "page_text_recorder.h"

#include "font_program.h"
#include <pdf/api/ivra_pdf.h>

#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace ivra::pdf {

namespace {

thread_local PageTextRecorder *t_current = nullptr;

using ShapedGlyph = PageTextRecorder::ShapedGlyph;

// Where a line's text is tested against the clip: half an x-height above its baseline.
constexpr double kClipProbe = 0.3;

// The first glyph Qt shaped for text[from, from + length) of the line, in layout coordinates.
std::optional<ShapedGlyph> firstGlyph(const QTextLine &line, int from, int length)
{
    for (const QGlyphRun &run : line.glyphRuns(from, length)) {
        if (!run.glyphIndexes().isEmpty())
            return ShapedGlyph { run.rawFont(), run.glyphIndexes().first(), run.positions().first() };
    }
    return std::nullopt;
}

// The pages' typeface, standing in for a font the file does not embed; one program whatever the
// size, so it is looked up once.
std::shared_ptr<const PdfFontProgram> standInProgram()
{
    static const std::shared_ptr<const PdfFontProgram> program
        = embeddableFont(QRawFont::fromFont(IvraPdf::font(16, Qt::black).font));
    return program;
}

} // namespace

PageTextRecorder::PageTextRecorder(const QPaintDevice *page)
    : m_page(page)
    , m_outer(t_current)
{
    t_current = this;
}

PageTextRecorder::~PageTextRecorder()
{
    t_current = m_outer;
}

PageTextRecorder *PageTextRecorder::of(const QPainter &painter)
{
    for (PageTextRecorder *r = t_current; r; r = r->m_outer) {
        if (r->m_page == painter.device())
            return r;
    }
    return nullptr;
}

bool PageTextRecorder::addCluster(
    const ShapedGlyph &shaped, QPointF at, double scale, const std::optional<QRectF> &clip, const QString &chars)
{
    const double pixelSize = shaped.font.pixelSize() * scale;
    if (clip && !clip->contains(at - QPointF(0, kClipProbe * pixelSize)))
        return false;
    std::shared_ptr<const PdfFontProgram> program = embeddableFont(shaped.font);
    quint32 glyph = shaped.glyph;
    if (!program) {
        program = standInProgram();
        glyph = 0; // drawn nowhere: the cluster's text is what the layer is for
    }
    if (!program)
        return false;
    const QList<QPointF> advances = shaped.font.advancesForGlyphIndexes(QList<quint32> { shaped.glyph });
    const double advance = advances.isEmpty() ? 0 : advances.first().x() * 1000 / shaped.font.pixelSize();
    if (m_text.empty() || m_text.back().font != program || m_text.back().pixelSize != pixelSize
        || m_text.back().clusters.back().origin.y() != at.y())
        m_text.push_back({ program, pixelSize, {} });
    m_text.back().clusters.push_back({ glyph, at, advance, chars });
    return true;
}

void PageTextRecorder::addLayout(const QTextLayout &layout, QPointF topLeft, const QPainter &painter)
{
    const QTransform toPage = painter.worldTransform();
    const double scale = std::sqrt(std::abs(toPage.determinant()));
    const std::optional<QRectF> clip
        = painter.hasClipping() ? std::optional(toPage.mapRect(painter.clipBoundingRect())) : std::nullopt;
    const QString &text = layout.text();
    const QPointF origin = topLeft + layout.position();

    for (int l = 0; l < layout.lineCount(); ++l) {
        const QTextLine line = layout.lineAt(l);
        const int end = line.textStart() + line.textLength();
        std::optional<ShapedGlyph> previous;
        bool previousKept = false; // whether the last cluster is the one at m_text's end
        for (int i = line.textStart(); i < end;) {
            const int length = i + 1 < end && text.at(i).isHighSurrogate() ? 2 : 1;
            const QString chars = text.mid(i, length);
            i += length;
            if (chars.at(0) == QChar::LineSeparator)
                continue;
            std::optional<ShapedGlyph> shaped = firstGlyph(line, i - length, length);
            // A character shaped into the glyph before it (a ligature) belongs to that cluster.
            if (!shaped
                || (previous && shaped->glyph == previous->glyph && shaped->position == previous->position
                    && shaped->font == previous->font)) {
                if (previousKept)
                    m_text.back().clusters.back().text += chars;
                continue;
            }
            previous = std::move(shaped);
            previousKept = addCluster(*previous, toPage.map(origin + previous->position), scale, clip, chars);
        }
    }
}

} // namespace ivra::pdf
