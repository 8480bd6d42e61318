#include "pdf_text_layer.h"

#include "pdf_style.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ivra::pdf {

namespace {

constexpr double kPointsPerPixel = 595.0 / PdfPage::kWidth;
constexpr double kPageHeightPoints = 842;
constexpr int kObjectsPerFont = 6;
constexpr int kMaxCode = 0xFFFF;
constexpr int kCMapBlock = 100; // entries a bfchar block may hold
// How far past its glyph's advance a cluster may reach to the next one: kerning, and clusters
// whose first glyph is not their widest (a vowel sign drawn before its consonant).
constexpr double kReachLimit = 1000; // thousandths of the size

QByteArray pdfNumber(double value)
{
    if (value == std::round(value))
        return QByteArray::number(qint64(value));
    QByteArray text = QByteArray::number(value, 'f', 2);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? QByteArray("0") : text;
}

QByteArray hex16(quint16 code)
{
    return QByteArray::number(code, 16).rightJustified(4, '0').toUpper();
}

QByteArray utf16Hex(const QString &text)
{
    QByteArray out;
    for (const QChar c : text)
        out += hex16(c.unicode());
    return out;
}

QByteArray stream(const QByteArray &dictionary, const QByteArray &data)
{
    const QByteArray packed = zlibStream(data);
    return "<< " + dictionary + (dictionary.isEmpty() ? "" : " ") + "/Filter /FlateDecode /Length "
        + pdfNumber(double(packed.size())) + " >>\nstream\n" + packed + "\nendstream";
}

QByteArray toUnicodeCMap(const std::vector<QString> &texts)
{
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    for (size_t from = 0; from < texts.size(); from += kCMapBlock) {
        const size_t to = std::min(texts.size(), from + kCMapBlock);
        cmap += pdfNumber(double(to - from)) + " beginbfchar\n";
        for (size_t i = from; i < to; ++i)
            cmap += "<" + hex16(quint16(i + 1)) + "> <" + utf16Hex(texts[i]) + ">\n";
        cmap += "endbfchar\n";
    }
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

// Each cluster's width, in thousandths of the size: up to the cluster beside it on the right (a
// text extractor reads a gap between two letters as a space), else the glyph's own advance.
std::vector<int> tiledWidths(const TextRun &run)
{
    const std::vector<TextCluster> &clusters = run.clusters;
    std::vector<size_t> order(clusters.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(),
        [&](size_t a, size_t b) { return clusters[a].origin.x() < clusters[b].origin.x(); });
    std::vector<int> widths(clusters.size());
    for (size_t k = 0; k < order.size(); ++k) {
        const TextCluster &cluster = clusters[order[k]];
        double width = cluster.advance;
        if (k + 1 < order.size()) {
            const double toNext = (clusters[order[k + 1]].origin.x() - cluster.origin.x()) * 1000 / run.pixelSize;
            if (toNext > 0 && toNext < cluster.advance + kReachLimit)
                width = toNext;
        }
        widths[order[k]] = int(std::lround(width));
    }
    return widths;
}

// One character of a cluster, where it stands (page pixels) and its share of the width.
struct Piece {
    QString text;
    double x = 0;
    int width = 0;
};

// A cluster of several characters (a lam-alef, a letter with its vowel mark, a conjunct) as one
// piece per character across its width, in reading order: first on the right in Arabic. An
// extractor spreads a multi-character code over its glyph from left to right, which reverses a
// right-to-left cluster; single characters it places as they come.
std::vector<Piece> piecesOf(const TextCluster &cluster, int width, double pixelSize)
{
    const QList<uint> characters = cluster.text.toUcs4();
    if (characters.size() < 2)
        return { { cluster.text, cluster.origin.x(), width } };
    const auto n = double(characters.size());
    const double step = width * pixelSize / 1000 / n;
    // Its first strongly directed character decides.
    const bool rtl = cluster.text.isRightToLeft();
    std::vector<Piece> pieces;
    for (qsizetype k = 0; k < characters.size(); ++k) {
        const double slot = rtl ? double(characters.size() - 1 - k) : double(k);
        pieces.push_back({ QStringView(QChar::fromUcs4(characters[k])).toString(), cluster.origin.x() + slot * step,
            int(std::lround(width / n)) });
    }
    return pieces;
}

} // namespace

QByteArray zlibStream(const QByteArray &data)
{
    return qCompress(data, 6).mid(4); // less Qt's four-byte length
}

PdfTextLayer::PdfTextLayer(int firstObject)
    : m_firstObject(firstObject)
{
}

PdfTextLayer::Font &PdfTextLayer::fontOf(const std::shared_ptr<const PdfFontProgram> &program, int &index)
{
    const auto it = std::find_if(
        m_fonts.begin(), m_fonts.end(), [&](const Font &font) { return font.program->key == program->key; });
    index = int(it - m_fonts.begin());
    if (it != m_fonts.end())
        return *it;
    m_fonts.push_back({ program, m_firstObject + kObjectsPerFont * index, {}, {}, {}, {} });
    return m_fonts.back();
}

quint16 PdfTextLayer::codeOf(Font &font, quint32 glyph, const QString &text, int width)
{
    const auto key = std::make_tuple(glyph, text, width);
    if (const auto it = font.codes.find(key); it != font.codes.end())
        return it->second;
    if (font.glyphs.size() >= kMaxCode)
        return 0;
    const auto code = quint16(font.glyphs.size() + 1);
    font.codes.emplace(key, code);
    font.glyphs.push_back(quint16(glyph));
    font.widths.push_back(width);
    font.texts.push_back(text);
    return code;
}

PdfTextLayer::PageOps PdfTextLayer::page(const PageText &text)
{
    PageOps ops;
    QList<int> named;
    for (const TextRun &run : text) {
        if (run.clusters.empty() || !run.font)
            continue;
        int index = 0;
        Font &font = fontOf(run.font, index);
        if (!named.contains(index)) {
            named << index;
            ops.fonts += "/F" + pdfNumber(index) + " " + pdfNumber(font.firstObject) + " 0 R ";
        }
        const double size = run.pixelSize * kPointsPerPixel;
        const QPointF start = run.clusters.front().origin * kPointsPerPixel;
        ops.content += "/F" + pdfNumber(index) + " " + pdfNumber(size) + " Tf 1 0 0 1 " + pdfNumber(start.x()) + " "
            + pdfNumber(kPageHeightPoints - start.y()) + " Tm [";
        // Each cluster starts where the layout put it: the pen moves by the code's width, and the
        // number after it takes the pen on to the next cluster (to the left, in Arabic).
        double pen = start.x();
        const std::vector<int> widths = tiledWidths(run);
        for (size_t i = 0; i < run.clusters.size(); ++i) {
            const TextCluster &cluster = run.clusters[i];
            for (const Piece &piece : piecesOf(cluster, widths[i], run.pixelSize)) {
                const quint16 code = codeOf(font, cluster.glyph, piece.text, piece.width);
                if (code == 0)
                    continue;
                const double x = piece.x * kPointsPerPixel;
                const double shift = (pen - x) * 1000 / size;
                if (std::abs(shift) >= 0.01)
                    ops.content += pdfNumber(shift) + " ";
                ops.content += "<" + hex16(code) + ">";
                pen = x + font.widths[code - 1] * size / 1000;
            }
        }
        ops.content += "] TJ\n";
    }
    if (!ops.content.isEmpty())
        ops.content = "BT 3 Tr\n" + ops.content + "ET";
    ops.fonts = ops.fonts.trimmed();
    return ops;
}

std::vector<QByteArray> PdfTextLayer::fontObjects(const Font &font)
{
    const PdfFontProgram &program = *font.program;
    const int n = font.firstObject;
    const QByteArray name = "/" + program.key;
    QByteArray widths;
    for (const int width : font.widths)
        widths += pdfNumber(width) + " ";
    QByteArray glyphMap;
    glyphMap.append(2, '\0'); // code 0 is never shown
    for (const quint16 glyph : font.glyphs) {
        char bytes[2];
        qToBigEndian(glyph, bytes);
        glyphMap.append(bytes, 2);
    }
    const auto &box = program.bbox;
    return {
        "<< /Type /Font /Subtype /Type0 /BaseFont " + name + " /Encoding /Identity-H /DescendantFonts ["
            + pdfNumber(n + 1) + " 0 R] /ToUnicode " + pdfNumber(n + 4) + " 0 R >>",
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont " + name
            + " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor "
            + pdfNumber(n + 2) + " 0 R /DW 0 /W [1 [" + widths.trimmed() + "]] /CIDToGIDMap " + pdfNumber(n + 5)
            + " 0 R >>",
        "<< /Type /FontDescriptor /FontName " + name + " /Flags 4 /FontBBox [" + pdfNumber(std::round(box[0])) + " "
            + pdfNumber(std::round(box[1])) + " " + pdfNumber(std::round(box[2])) + " " + pdfNumber(std::round(box[3]))
            + "] /ItalicAngle 0 /Ascent " + pdfNumber(std::round(program.ascent)) + " /Descent "
            + pdfNumber(std::round(program.descent)) + " /CapHeight " + pdfNumber(std::round(program.ascent))
            + " /StemV 80 /FontFile2 " + pdfNumber(n + 3) + " 0 R >>",
        stream("/Length1 " + pdfNumber(double(program.truetype.size())), program.truetype),
        stream({}, toUnicodeCMap(font.texts)),
        stream({}, glyphMap),
    };
}

std::vector<QByteArray> PdfTextLayer::objects() const
{
    std::vector<QByteArray> all;
    for (const Font &font : m_fonts) {
        for (QByteArray &object : fontObjects(font))
            all.push_back(std::move(object));
    }
    return all;
}

} // namespace ivra::pdf
