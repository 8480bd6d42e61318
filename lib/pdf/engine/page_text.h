#pragma once

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <array>
#include <memory>
#include <vector>

namespace ivra::pdf {

// A TrueType font as the file embeds it, read from the font the text was shaped with.
// Metrics are in thousandths of the font size, as the file states them.
struct PdfFontProgram {
    QByteArray key; // one per typeface and weight; also the font's name in the file
    QByteArray truetype;
    double ascent = 0;
    double descent = 0; // below the baseline, negative
    std::array<double, 4> bbox {}; // left, bottom, right, top
};

// One character cluster as painted: the glyph that starts it, where its baseline starts (page
// pixels), its advance in thousandths of the font size, and the characters it stands for.
struct TextCluster {
    quint32 glyph = 0;
    QPointF origin;
    double advance = 0;
    QString text;
};

// Clusters of one font and size along one baseline, in the text's logical order.
struct TextRun {
    std::shared_ptr<const PdfFontProgram> font;
    double pixelSize = 0;
    std::vector<TextCluster> clusters;
};

// The text painted on a page, for the file's invisible text layer.
using PageText = std::vector<TextRun>;

} // namespace ivra::pdf
