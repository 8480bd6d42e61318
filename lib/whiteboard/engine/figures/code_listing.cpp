// Code listings: monospace rows coloured token by token in a tinted hand-drawn box.
#include "code_syntax.h"
#include "field_readers.h"
#include "fig_geometry.h"
#include "figure_helpers.h"
#include "figure_kinds.h"

#include <whiteboard/engine/render/board_layout.h>
#include <whiteboard/engine/render/wb_script.h>

#include <QTextCharFormat>

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard::figures {

namespace {

// The limit includes the ellipsis row: 30 lines become 23 and an ellipsis.
constexpr int kMaxRows = 24;
const QString kEllipsis = QStringLiteral("\u2026");
const QString kFence = QStringLiteral("```");

bool blank(const QString &line)
{
    return line.trimmed().isEmpty();
}

// The first count code units, one fewer when that would split a surrogate pair.
QString headOf(const QString &line, qsizetype count)
{
    if (count > 0 && count < line.size() && line[count - 1].isHighSurrogate())
        --count;
    return line.left(count);
}

struct Listing {
    QStringList lines;
    QString language;
};

// Carriage returns are removed before splitting, so Windows line ends leave nothing behind. An
// opening fence such as "```py" also supplies the language, unless one was given or the rest of
// that line is longer than 12. Blank lines are trimmed after the fence is removed, so those just
// inside it go too.
Listing linesOf(QString program, QString language)
{
    program.replace(u'\t', QStringLiteral("    "));
    program.remove(u'\r');
    QStringList lines = program.split(u'\n');
    if (!lines.isEmpty()) {
        const QString first = lines.front();
        const qsizetype indent
            = std::find_if(first.begin(), first.end(), [](QChar c) { return !c.isSpace(); }) - first.begin();
        if (first.mid(indent).startsWith(kFence)) {
            const QString rest = first.mid(indent + 3).trimmed();
            if (language.isEmpty() && rest.size() <= 12)
                language = rest;
            lines.removeFirst();
        }
    }
    if (!lines.isEmpty() && lines.back().trimmed() == kFence)
        lines.removeLast();
    while (!lines.isEmpty() && blank(lines.back()))
        lines.removeLast();
    while (!lines.isEmpty() && blank(lines.front()))
        lines.removeFirst();
    if (lines.size() > kMaxRows) {
        lines = lines.mid(0, kMaxRows - 1);
        lines << kEllipsis;
    }
    return { lines, language };
}

QColor tokenColour(const Fig &fig, CodeToken token)
{
    switch (token) {
    case CodeToken::comment:
        return Fig::ink(0.5);
    case CodeToken::string:
        return kFigGreen;
    case CodeToken::keyword:
        return fig.layout.palette.brand;
    case CodeToken::number:
        return kFigOrange;
    case CodeToken::other:
        break;
    }
    return Fig::ink();
}

// Two sets of format ranges are laid over the row. The token ranges set colour and weight; the
// Arabic ranges set only font families and style strategy, so they carry no colour of their own.
std::shared_ptr<const BoardText> rowOf(const Fig &fig, const QString &line, CodeStyle style, double fs)
{
    QList<QTextLayout::FormatRange> formats;
    for (const CodeSpan &span : codeSpans(line, style)) {
        QTextCharFormat format;
        format.setForeground(tokenColour(fig, span.token));
        if (span.token == CodeToken::keyword)
            format.setFontWeight(QFont::Bold);
        formats.append({ int(span.start), int(span.length), format });
    }
    // The code face has no Arabic and is laid out unshaped (so no programming ligatures show):
    // Arabic words, in comments and strings, are shaped in the body family's Arabic face.
    for (const TextRun &words : arabicRuns(line)) {
        QTextCharFormat format;
        format.setFontFamilies(WbFonts::body(line.mid(words.start, words.length), fs, Fig::ink()).font.families());
        format.setFontStyleStrategy(QFont::PreferDefault);
        formats.append({ int(words.start), int(words.length), format });
    }
    // Code reads left to right on every board; rows are never wrapped.
    return BoardText::make(line, WbFonts::code(fs, Fig::ink()), Qt::LeftToRight, 1e6, BoardText::Align::start,
        BoardText::WidthBasis::longestLine, formats);
}

} // namespace

void fgCode(Fig &fig, const Value &params)
{
    const Value code = params["code"];
    // The "text" field has two roles: it is the caption when "code" is present, and the program
    // itself when it is not.
    const bool fromCode = !code.isNull();
    const Value programValue = fromCode ? code : params["text"];
    const QString program = programValue.isString() ? programValue.toString() : textOf(programValue);
    const QString caption = fromCode ? textOf(fgAny(params, { "text", "caption" })) : QString();
    const Listing listing = linesOf(program, textOf(fgAny(params, { "language", "lang" })));
    // Nothing is drawn for an empty listing, not even the caption. Past this point there is at
    // least one row, which rows.front() below needs.
    if (listing.lines.isEmpty())
        return;
    const CodeStyle style = codeStyleOf(listing.language, listing.lines.join(u'\n'));

    const double W = fig.layout.width;
    // The character width is the average over ten letters at size 20. The floor of 4 keeps the
    // division by charW below from meeting zero.
    const double cw = std::max(4.0,
        BoardText::make(QStringLiteral("MMMMMMMMMM"), WbFonts::code(20, Fig::ink()), Qt::LeftToRight, 1e6)->width()
            / 10);
    qsizetype longest = 0;
    for (const QString &line : listing.lines)
        longest = std::max(longest, line.size());
    double fs = 20;
    // 108 is the 72 kept free outside the box plus the 36 of padding inside it. With a width of
    // 708 and cw of 12, a line of 60 characters needs 720 at size 20 and 612 at 17, so it settles
    // at 16 with 576.
    while (fs > 13 && double(longest) * cw * fs / 20 > W - 108)
        fs -= 1;
    const double charW = cw * fs / 20;
    const double lh = 1.45 * fs;
    // Lines that are still too long at size 13 are cut. In the same example a character is then
    // 7.8 wide and the limit is 76: 75 code units and the ellipsis.
    const qsizetype limit = std::max<qsizetype>(8, qsizetype(std::floor((W - 108) / charW)));

    std::vector<std::shared_ptr<const BoardText>> rows;
    double widest = 0;
    for (const QString &raw : listing.lines) {
        const QString line = raw.size() > limit ? headOf(raw, limit - 1) + kEllipsis : raw;
        // A blank row is stored as a null pointer. It draws nothing but keeps its place, since the
        // row's index sets its height on the board.
        if (blank(line)) {
            rows.emplace_back();
            continue;
        }
        rows.push_back(rowOf(fig, line, style, fs));
        widest = std::max(widest, rows.back()->width());
    }

    // The upper bound is applied last, so on a narrow board the box gives up its minimum of 220
    // rather than its margins.
    const double bw = std::min(W - 72, std::max(220.0, widest + 36));
    const double bx = (W - bw) / 2;
    const double top = fig.y();
    std::shared_ptr<const BoardText> label;
    double header = 0;
    if (!listing.language.isEmpty()) {
        label = fig.tp(listing.language, WbFonts::body(listing.language, 16, Fig::ink(0.55)), 160);
        // The language label shares the first row's height when that row ends at least 10 before
        // it: the row starts 18 in, and 28 is 18 plus 10. Otherwise the rows are moved down by
        // most of the label's height.
        const bool room = !rows.front() || bw - 12 - label->width() >= rows.front()->width() + 28;
        header = room ? 6 : std::max(6.0, label->height() - 6);
    }
    // The 26 is 13 above the first row and 13 below the last, matching the offset used when the
    // rows are placed.
    const double bh = double(rows.size()) * lh + 26 + header;
    const int seed = fig.nextSeed();
    fig.strokeParts({ { { fgRoundRect(seed, bx, top, bw, bh, 0.8, 12) }, Fig::ink(0.7), 2, Fig::ink(0.045) } });
    if (label)
        fig.text(label, bx + bw - label->width() - 12, top + 2);
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i])
            fig.text(rows[i], bx + 18, top + 13 + header + double(i) * lh);
    }
    fig.y() = top + bh;
    fig.caption(caption, 6);
}

} // namespace ivra::whiteboard::figures
