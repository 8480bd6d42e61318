/*
 * Turns the plain or lightly marked-up text of a lecture into document blocks. lectureTextBlocks()
 * strips emphasis marks, then tests the lines one by one as marked heading, bullet, numbered item
 * and, outside transcripts, unmarked heading; what is left becomes paragraphs. pieces() cuts a
 * long paragraph into several blocks by packing the output of sentences(). The order of the tests
 * matters, since the first match decides the block.
 */
#include "lecture_blocks.h"

#include "pdf_style.h"
#include <pdf/api/ivra_pdf.h>
#include <pdf/api/share_pdf.h>

#include <base/ecma_regex.h>

namespace ivra::pdf {

namespace {

constexpr qsizetype kTranscriptPiece = 560;
constexpr qsizetype kSummaryPiece = 650;
constexpr qsizetype kHeadingMaxLength = 70;
constexpr qsizetype kHeadingMaxWords = 9;
constexpr double kLaterHeadingTop = 18;
// Must equal the mark BulletDoc compares with, or the bullet would be set as marker text and not
// painted as a dot.
const QString kBullet = QStringLiteral("•");

struct LinePatterns {
    QRegularExpression headingMark = base::ecmaRegex(u"^#{1,6}\\s+");
    QRegularExpression finalColon = base::ecmaRegex(u":$");
    // The space after the mark is required, so "-5 degrees" is not a bullet.
    QRegularExpression bullet = base::ecmaRegex(u"^[-\u2022*\u00B7\u25AA\u25CF\u2013]\\s+");
    // Up to three digits, a separator and a space: "12) Cells" matches, but "2024. Cells" and "3.5
    // grams" do not.
    QRegularExpression numbered = base::ecmaRegex(u"^([0-9\u0660-\u0669]{1,3})\\s*[.)\\-:\u060C]\\s+");
    QRegularExpression sentenceEnd = base::ecmaRegex(u"[.!?\u061F\u060C,;\u3002\uFF01\uFF1F\u0964]$");
    QRegularExpression anyColonEnd = base::ecmaRegex(u"[:\uFF1A]$");
    QRegularExpression spaces = base::ecmaRegex(u"\\s+");
    QRegularExpression cjk = base::ecmaRegex(u"[\u3040-\u30ff\u3400-\u9fff\uac00-\ud7af]");
    // The first form consumes the space after a sentence. The second matches an empty string,
    // because Chinese and Japanese sentences follow each other without a space.
    QRegularExpression sentenceSplit = base::ecmaRegex(u"(?<=[.!?\u061F\u0964])\\s+|(?<=[\u3002\uFF01\uFF1F])");
};

const LinePatterns &patterns()
{
    // Compiled on the first call and then reused for the life of the process.
    static const LinePatterns compiled;
    return compiled;
}

QString trimmed(QStringView text)
{
    return base::trimSpace(text);
}

// The text split at every match of re, as a split keeps the pieces between matches.
QStringList splitAt(const QString &text, const QRegularExpression &re)
{
    QStringList parts;
    qsizetype start = 0;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        parts << text.mid(start, match.capturedStart() - start);
        start = match.capturedEnd();
    }
    // The rest after the last match, which is empty when the text ends in a match; sentences()
    // drops such empty parts.
    parts << text.mid(start);
    return parts;
}

// A cut never falls between the halves of a surrogate pair.
qsizetype wholeCharacter(const QString &text, qsizetype cut)
{
    return cut > 0 && cut < text.size() && text.at(cut).isLowSurrogate() ? cut - 1 : cut;
}

// Whole sentences, a sentence over maxLength cut into parts that are not.
QStringList sentences(const QString &text, qsizetype maxLength, bool cjk)
{
    QStringList out;
    for (const QString &part : splitAt(text, patterns().sentenceSplit)) {
        QString rest = trimmed(part);
        while (rest.size() > maxLength) {
            // Searching back from maxLength lets a space at exactly that index count, as the part
            // before it still fits.
            qsizetype cut = cjk ? maxLength / 2 : rest.lastIndexOf(QLatin1Char(' '), maxLength);
            // Also catches -1, when no space was found. With a limit of 560 a space at 300 is
            // used, but one at 150 would leave too short a part, so the cut falls at 560.
            if (cut <= maxLength / 3)
                cut = maxLength;
            cut = wholeCharacter(rest, cut);
            out << trimmed(QStringView(rest).left(cut));
            rest = trimmed(QStringView(rest).mid(cut));
        }
        if (!rest.isEmpty())
            out << rest;
    }
    return out;
}

std::unique_ptr<HeadingDoc> heading(const QString &text, const DocBlocks &sofar)
{
    return std::make_unique<HeadingDoc>(text, HeadingDocOptions { .top = sofar.empty() ? 0 : kLaterHeadingTop });
}

// A short line counts as a heading when text follows directly: "Cell structure" above a paragraph
// does, but not above a blank line or at the end. A closing comma or full stop rules it out.
bool isImplicitHeading(const QString &line, const QString &next)
{
    const LinePatterns &re = patterns();
    return line.size() <= kHeadingMaxLength && splitAt(line, re.spaces).size() <= kHeadingMaxWords && !next.isEmpty()
        && (line.endsWith(QLatin1Char(':')) || !re.sentenceEnd.match(line).hasMatch());
}

} // namespace

QStringList pieces(const QString &paragraph, qsizetype maxLength)
{
    // A paragraph that fits is returned as it is, even when it is empty.
    if (paragraph.size() <= maxLength)
        return { paragraph };
    // One such character is enough to set the cutting and joining for the whole paragraph.
    const bool cjk = patterns().cjk.match(paragraph).hasMatch();
    const QString joiner = cjk ? QString() : QStringLiteral(" ");
    QStringList packed;
    QString current;
    for (const QString &sentence : sentences(paragraph, maxLength, cjk)) {
        // The 1 stands for the joining space and is counted even when the joiner is empty. With a
        // limit of 560, 300 + 259 + 1 still fits, while 300 + 260 + 1 starts a new piece.
        if (!current.isEmpty() && current.size() + sentence.size() + 1 > maxLength) {
            packed << current;
            current.clear();
        }
        current = current.isEmpty() ? sentence : current + joiner + sentence;
    }
    if (!current.isEmpty())
        packed << current;
    return packed;
}

DocBlocks lectureTextBlocks(const QString &body, bool transcript)
{
    const LinePatterns &re = patterns();
    const i18n::IvraTextStyle bodyStyle = IvraPdf::font(25, PdfColors::kBody, { .height = 1.62 });
    QString text = body;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Removed before the lines are matched, so a mark inside emphasis, as in "**# Title**", is
    // still found at the line's start.
    text.remove(QStringLiteral("**"));
    text.remove(QStringLiteral("__"));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The patterns are anchored at the line's start, so indentation has to go first; a nested
    // bullet ends up on the same level as its parent.
    for (QString &line : lines)
        line = trimmed(line);
    const qsizetype maxPiece = transcript ? kTranscriptPiece : kSummaryPiece;

    DocBlocks blocks;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        if (line.isEmpty())
            continue;
        // The line directly below, already trimmed; empty for a blank line and after the last one.
        const QString next = i + 1 < lines.size() ? lines.at(i + 1) : QString();
        if (const auto mark = re.headingMark.match(line); mark.hasMatch()) {
            blocks.push_back(heading(line.mid(mark.capturedEnd()).remove(re.finalColon), blocks));
        } else if (const auto bullet = re.bullet.match(line); bullet.hasMatch()) {
            blocks.push_back(std::make_unique<BulletDoc>(kBullet, line.mid(bullet.capturedEnd()), bodyStyle));
        } else if (const auto numbered = re.numbered.match(line); numbered.hasMatch()) {
            // The separator is normalised: "12) Cells" gets the marker "12." and the text "Cells".
            blocks.push_back(std::make_unique<BulletDoc>(
                numbered.captured(1) + QLatin1Char('.'), line.mid(numbered.capturedEnd()), bodyStyle));
        } else if (!transcript && isImplicitHeading(line, next)) {
            blocks.push_back(heading(QString(line).remove(re.anyColonEnd), blocks));
        } else {
            const QStringList parts = pieces(line, maxPiece);
            // Pieces of one paragraph stay closer together than paragraphs do: three pieces get
            // gaps of 14, 14 and 22.
            for (qsizetype p = 0; p < parts.size(); ++p)
                blocks.push_back(std::make_unique<TextDoc>(
                    parts.at(p), bodyStyle, TextDocOptions { .gap = p + 1 == parts.size() ? 22.0 : 14.0 }));
        }
    }
    return blocks;
}

} // namespace ivra::pdf
