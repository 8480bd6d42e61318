/*
 * Rebuilds a TrueType program from the tables of a font Qt has loaded, and shares it across the
 * process. embeddableFont() turns away other typefaces, then looks the font up by family and
 * weight; readProgram() runs on a miss. Sizes share one entry because the metrics are scaled to
 * thousandths of the font size.
 */
#include "font_program.h"

#include <pdf/api/ivra_pdf.h>

#include <ui/text/woff_font.h>

#include <QHash>
#include <QMutex>
#include <QRawFont>
#include <QtEndian>

#include <algorithm>

namespace ivra::pdf {

namespace {

constexpr quint32 kTrueTypeFlavor = 0x00010000;
constexpr qsizetype kHeadUnitsPerEm = 18;
constexpr qsizetype kHeadBox = 36;

// What a TrueType program needs to draw glyphs by index; no character map, no layout tables.
const char *const kTables[] = { "head", "hhea", "maxp", "loca", "glyf", "hmtx", "cvt ", "fpgm", "prep" };

// Packs four bytes, first one highest: "head" becomes 0x68656164. The name needs four characters,
// hence the trailing space in "cvt ".
quint32 tag(const char *name)
{
    return qFromBigEndian<quint32>(name);
}

// A name token: letters, digits and dashes only.
QByteArray fontKey(const QRawFont &font)
{
    QByteArray key;
    for (const QChar c : font.familyName() + QLatin1Char('-') + QString::number(font.weight())) {
        // Other characters, spaces included, are dropped: "My Font" at weight 700 becomes
        // "MyFont-700".
        if (c.isLetterOrNumber() && c.unicode() < 128)
            key.append(char(c.unicode()));
        else if (c == QLatin1Char('-'))
            key.append('-');
    }
    return key;
}

std::shared_ptr<const PdfFontProgram> readProgram(const QRawFont &font, QByteArray key)
{
    std::vector<std::pair<quint32, QByteArray>> tables;
    for (const char *name : kTables) {
        QByteArray data = font.fontTable(name);
        if (!data.isEmpty())
            tables.emplace_back(tag(name), std::move(data));
    }
    const auto find = [&](const char *name) {
        const auto it = std::find_if(tables.begin(), tables.end(), [&](const auto &t) { return t.first == tag(name); });
        return it == tables.end() ? QByteArray() : it->second;
    };
    const QByteArray head = find("head");
    // Outlines and their index are required, while an absent hinting table is just left out. The
    // box is four 16-bit values from offset 36, so head must hold 44 bytes.
    if (find("glyf").isEmpty() || find("loca").isEmpty() || head.size() < kHeadBox + 8)
        return nullptr;
    const double unitsPerEm = qFromBigEndian<quint16>(head.constData() + kHeadUnitsPerEm);
    if (unitsPerEm <= 0)
        return nullptr;
    auto program = std::make_shared<PdfFontProgram>();
    program->key = std::move(key);
    program->truetype = ui::sfntFromTables(kTrueTypeFlavor, tables);
    // Font units to thousandths: -200 at 2048 units per em gives about -97.7. The divisor is a
    // double, so the fraction is kept.
    for (int i = 0; i < 4; ++i)
        program->bbox[size_t(i)] = qFromBigEndian<qint16>(head.constData() + kHeadBox + 2 * i) * 1000 / unitsPerEm;
    program->ascent = font.ascent() * 1000 / font.pixelSize();
    // Qt gives the descent as a positive distance; the program keeps it negative.
    program->descent = -font.descent() * 1000 / font.pixelSize();
    return program;
}

} // namespace

std::shared_ptr<const PdfFontProgram> embeddableFont(const QRawFont &font)
{
    static const QString family = IvraPdf::font(1, Qt::black).font.family();
    // A pixel size of 0 has to stop here, since readProgram() divides by it.
    if (!font.isValid() || !font.familyName().startsWith(family) || font.pixelSize() <= 0)
        return nullptr;
    static QMutex lock;
    static QHash<QByteArray, std::shared_ptr<const PdfFontProgram>> programs;
    QByteArray key = fontKey(font);
    // Held while the program is read, so two threads cannot both build one key.
    const QMutexLocker locked(&lock);
    auto it = programs.find(key);
    if (it == programs.end()) {
        std::shared_ptr<const PdfFontProgram> program = readProgram(font, key);
        // A weight the typeface lacks (600) is drawn with a face it has: that face is embedded once.
        for (const auto &known : std::as_const(programs)) {
            // Sharing the pointer, not just equal bytes, matters: PageTextRecorder starts a new
            // run when the pointer changes. The shared program keeps the key it was first stored
            // under.
            if (program && known && known->truetype == program->truetype)
                program = known;
        }
        // A null result is stored too, so an unusable font is not read again.
        it = programs.insert(key, program);
    }
    return *it;
}

} // namespace ivra::pdf
