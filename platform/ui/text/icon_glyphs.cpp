/*
 * Maps icon code points to a glyph in one of the registered icon fonts and tells which icons flip
 * in right-to-left layouts. The first iconFor() call parses the embedded tab-separated table into
 * a hash that later calls share. Each row names its font by file, which is looked up in
 * iconFonts(), so a row is usable only when that list has the same path.
 */
#include "icon_glyphs.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <ui/text/icons.h>
#include <ui/ui_log.h>

namespace ivra::ui {

extern const char kIconsTsv[];

namespace {

constexpr uint kMirroredInRtl[] = { icons::round::kArrowBack, icons::round::kArrowForward, icons::round::kChevronLeft,
    icons::round::kChevronRight, icons::round::kSend, icons::round::kHelpOutline };

// Reads a hexadecimal number after a required prefix, in either letter case: "U+E5C4" with prefix
// "U+" gives 0xE5C4, or 58820. A wrong prefix, a bare prefix or a stray character gives nullopt.
std::optional<uint> parseHex(const QString &text, const QString &prefix)
{
    if (!text.startsWith(prefix, Qt::CaseInsensitive))
        return std::nullopt;
    bool ok = false;
    const uint value = text.mid(prefix.size()).toUInt(&ok, 16);
    return ok ? std::optional(value) : std::nullopt;
}

QHash<uint, IconGlyph> loadTable()
{
    QHash<uint, IconGlyph> table;
    const QStringList lines = QString::fromUtf8(kIconsTsv).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return table;
    const QStringList header = lines.first().split(QLatin1Char('\t'));
    const auto codeCol = header.indexOf(QStringLiteral("codepoint"));
    const auto fileCol = header.indexOf(QStringLiteral("font_file"));
    const auto glyphCol = header.indexOf(QStringLiteral("glyph_codepoint_in_that_font"));
    const auto nameCol = header.indexOf(QStringLiteral("ligature_name"));
    // The highest required column: with columns 0, 2 and 3, a row needs at least four cells. A
    // missing column is -1, which the maximum can hide, so the loop tests each index as well.
    const auto needed = std::max({ codeCol, fileCol, glyphCol });
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList cells = lines[i].split(QLatin1Char('\t'));
        if (codeCol < 0 || fileCol < 0 || glyphCol < 0 || cells.size() <= needed) {
            // The header counts as row 1, so i = 1 is logged as row 2; empty lines were dropped
            // and are not counted.
            log(lcUi(), QStringLiteral("Icon table: unreadable row %1").arg(i + 1));
            continue;
        }
        const auto code = parseHex(cells[codeCol].trimmed(), QStringLiteral("0x"));
        const auto glyph = parseHex(cells[glyphCol].trimmed(), QStringLiteral("U+"));
        const QString file = cells[fileCol].trimmed();
        const auto &fonts = iconFonts();
        const auto font
            = std::find_if(fonts.begin(), fonts.end(), [&file](const IconFont &f) { return f.file == file; });
        if (!code || !glyph || font == fonts.end()) {
            log(lcUi(), QStringLiteral("Icon table: unreadable row %1").arg(i + 1));
            continue;
        }
        IconGlyph entry { font->family, font->weight, std::nullopt, char32_t(*glyph), {} };
        // The name is optional: without that column or cell the glyph still works and its name
        // stays empty.
        if (nameCol >= 0 && nameCol < cells.size())
            entry.name = cells[nameCol].trimmed();
        if (!font->styleName.isEmpty())
            entry.styleName = font->styleName;
        // A repeated code point replaces the earlier row, so the last one wins.
        table.insert(*code, entry);
    }
    return table;
}

const QHash<uint, IconGlyph> &table()
{
    static const QHash<uint, IconGlyph> loaded = loadTable();
    return loaded;
}

} // namespace

const std::vector<IconFont> &iconFonts()
{
    // The file strings must equal the table's font_file cells exactly, and registerIconFonts()
    // also builds its paths from package and file. The last two entries share a family, so weight
    // and style name must both reach the glyph to pick the right face.
    static const std::vector<IconFont> fonts {
        { QStringLiteral("material-icons"), QStringLiteral("iconfont/material-icons.woff2"),
            QStringLiteral("Material Icons"), 400, {} },
        { QStringLiteral("material-icons"), QStringLiteral("iconfont/material-icons-outlined.woff2"),
            QStringLiteral("Material Icons Outlined"), 400, {} },
        { QStringLiteral("material-icons"), QStringLiteral("iconfont/material-icons-round.woff2"),
            QStringLiteral("Material Icons Round"), 400, {} },
        { QStringLiteral("@fortawesome/fontawesome-free"), QStringLiteral("webfonts/fa-regular-400.ttf"),
            QStringLiteral("Font Awesome 6 Free"), 400, QStringLiteral("Regular") },
        { QStringLiteral("@fortawesome/fontawesome-free"), QStringLiteral("webfonts/fa-solid-900.ttf"),
            QStringLiteral("Font Awesome 6 Free"), 900, QStringLiteral("Solid") },
    };
    return fonts;
}

std::optional<IconGlyph> iconFor(uint codePoint)
{
    const auto it = table().constFind(codePoint);
    return it == table().cend() ? std::nullopt : std::optional(*it);
}

bool mirrorsInRtl(uint codePoint)
{
    return std::find(std::begin(kMirroredInRtl), std::end(kMirroredInRtl), codePoint) != std::end(kMirroredInRtl);
}

} // namespace ivra::ui
