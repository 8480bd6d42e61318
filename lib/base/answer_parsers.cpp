/*
 * Pulls labelled pieces out of AI-written text and holds small helpers for emoji, elapsed time and
 * Base64. The text parsers look for a fixed marker, cut the text there and then take a line, a
 * bracketed part or the regex captures from the rest. A piece that is not found comes back as an
 * absent optional, an empty string or an empty list, depending on the function's return type. The
 * regexes are function-local statics, built once on first use.
 */
#include "answer_parsers.h"

#include "ecma_regex.h"

#include <QRegularExpression>

#include <array>

namespace ivra::base {

namespace {

constexpr QStringView kTitle = u"Title:";
constexpr QStringView kContent = u"Content:";
constexpr QStringView kQuestions = u"Questions";
constexpr QStringView kAnswers = u"Answers";
constexpr QStringView kHighlights = u"Highlights";
constexpr QStringView kKeyConcepts = u"Key Concepts";

// Markdown decoration the AI puts around labels ("**Title:** _Forces_").
QString plainLabel(QString label)
{
    // Matches a run at either end, and remove() drops both. For "**Title:** _Forces_" the text
    // after the marker is "** _Forces_"; dropping "**" leaves " _Forces_", and the edges go to
    // give "Forces".
    static const QRegularExpression edges = ecmaRegex(u"^[\\s*#`_]+|[\\s*#`_]+$");
    label.remove(QStringLiteral("**"));
    label.remove(edges);
    return trimSpace(label);
}

std::optional<QString> nonEmpty(QString text)
{
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

// Everything after the first marker, line breaks included; absent without the marker.
std::optional<QString> after(const QString &text, QStringView marker)
{
    // A marker at the very end of the text gives an empty string, not an absent one.
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return std::nullopt;
    return text.mid(at + marker.size());
}

QStringList captures(const QRegularExpression &re, const QString &text, bool trim)
{
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const QString captured = it.next().captured(1);
        out << (trim ? trimSpace(captured) : captured);
    }
    return out;
}

QStringList bracketed(const QString &text, bool trim)
{
    static const QRegularExpression re = ecmaRegex(u"\\[(.*?)\\]");
    const auto rest = after(text, kQuestions);
    return rest ? captures(re, *rest, trim) : QStringList();
}

struct CodePointRange {
    char32_t first;
    char32_t last;
};

// Both ends are inclusive, so a lone code point is written twice, as 0x2B50 is.
constexpr std::array<CodePointRange, 15> kEmojiRanges = { {
    { 0x1F600, 0x1F64F },
    { 0x1F300, 0x1F5FF },
    { 0x1F680, 0x1F6FF },
    { 0x1F700, 0x1F77F },
    { 0x1F780, 0x1F7FF },
    { 0x1F800, 0x1F8FF },
    { 0x1F900, 0x1F9FF },
    { 0x1FA00, 0x1FA6F },
    { 0x1FA70, 0x1FAFF },
    { 0x2600, 0x26FF },
    { 0x2700, 0x27BF },
    { 0x2B50, 0x2B50 },
    { 0x23F0, 0x23F3 },
    { 0x1F1E6, 0x1F1FF },
    { 0x2190, 0x21FF },
} };

bool isEmoji(char32_t cp)
{
    for (const auto &range : kEmojiRanges) {
        if (cp >= range.first && cp <= range.last)
            return true;
    }
    return false;
}

} // namespace

std::optional<QString> extractTitle(const QString &text)
{
    const qsizetype at = text.indexOf(kTitle);
    if (at < 0)
        return std::nullopt;
    const qsizetype from = at + kTitle.size();
    const qsizetype lineEnd = text.indexOf(u'\n', from);
    // A title counts only when a line break closes its line.
    if (lineEnd < 0)
        return std::nullopt;
    return nonEmpty(plainLabel(text.mid(from, lineEnd - from)));
}

std::optional<QString> extractSubject(const std::optional<QString> &text)
{
    static const QRegularExpression re = ecmaRegex(u"Subject: (.+)", /*ignoreCase=*/true);
    if (!text)
        return std::nullopt;
    const auto match = re.match(*text);
    if (!match.hasMatch())
        return std::nullopt;
    return nonEmpty(plainLabel(match.captured(1)));
}

std::optional<QString> extractContent(const QString &text)
{
    const qsizetype content = text.indexOf(kContent);
    const qsizetype title = text.indexOf(kTitle);
    if (content < 0 || title < 0)
        return std::nullopt;
    // The content label comes first and the title ends it: in "Content: abc Title: X" from is 8
    // and title is 13, so the five characters " abc " are trimmed to "abc".
    const qsizetype from = content + kContent.size();
    // A title before the content label leaves nothing between them to read.
    if (title < from)
        return std::nullopt;
    return trimSpace(QStringView(text).mid(from, title - from));
}

QStringList extractQAs(const QString &text)
{
    static const QRegularExpression braced = ecmaRegex(u"\\{(.*?)\\}");
    const QStringList questions = bracketed(text, /*trim=*/true);
    const auto answerPart = after(text, kAnswers);
    const QStringList answers = answerPart ? captures(braced, *answerPart, /*trim=*/true) : QStringList();
    QStringList pairs;
    // Pairing is by position and stops at the shorter list: "Questions [a] [b] Answers {x}" gives
    // the single pair "Q:[a] A:{x}".
    const qsizetype count = std::min(questions.size(), answers.size());
    for (qsizetype i = 0; i < count; ++i)
        pairs << QStringLiteral("Q:[") + questions[i] + QStringLiteral("] A:{") + answers[i] + u'}';
    return pairs;
}

QStringList extractQsForQuizzes(const QString &text)
{
    return bracketed(text, /*trim=*/false);
}

QString extractHighlights(const QString &text)
{
    // In ECMAScript syntax [^] matches any character, line breaks included; default PCRE syntax
    // would take that ] as part of the class. The lazy +? stops at the next caret.
    static const QRegularExpression re = ecmaRegex(u"\\^([^]+?)\\^");
    const auto rest = after(text, kHighlights);
    if (!rest)
        return {};
    return re.match(*rest).captured(1);
}

QString extractKey(const QString &text)
{
    const auto rest = after(text, kKeyConcepts);
    if (!rest)
        return {};
    const qsizetype open = rest->indexOf(u'<');
    if (open < 0)
        return {};
    const qsizetype close = rest->indexOf(u'>', open + 1);
    if (close < 0)
        return {};
    return rest->mid(open + 1, close - open - 1);
}

std::optional<QString> extractEmoji(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        char32_t cp = c.unicode();
        qsizetype units = 1;
        // Code points above 0xFFFF take two UTF-16 units: D83D DE00 combines to 0x1F600. An
        // unpaired surrogate keeps its own value, which lies in none of the ranges.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(c, text[i + 1]);
            units = 2;
        }
        if (isEmoji(cp))
            return text.mid(i, units);
        // With the loop's ++i this steps over the low half of a pair.
        i += units - 1;
    }
    return std::nullopt;
}

std::optional<qint64> timeReq(std::optional<qint64> start, qint64 end)
{
    qint64 elapsed = 0;
    // The builtin returns true on overflow, as for a start of -1 with the largest end. An end
    // before the start is no failure and gives a negative result.
    if (!start || __builtin_sub_overflow(end, *start, &elapsed))
        return std::nullopt;
    return elapsed;
}

QString fileToBase64String(const FFUploadedFile &file)
{
    return QString::fromLatin1(file.bytes.toBase64());
}

FFUploadedFile base64toFile(const QString &base64)
{
    // Both alphabets are read; text that is Base64 in neither gives a file without bytes.
    const QByteArray latin = base64.toLatin1();
    FFUploadedFile file;
    for (const auto alphabet : { QByteArray::Base64Encoding, QByteArray::Base64UrlEncoding }) {
        // Aborting on errors is what lets the second alphabet have its turn; by default Qt skips
        // invalid characters and the first pass would succeed. "-_8=" fails the standard alphabet
        // and decodes as URL-safe to the bytes FB FF.
        auto decoded = QByteArray::fromBase64Encoding(latin, alphabet | QByteArray::AbortOnBase64DecodingErrors);
        if (decoded) {
            file.bytes = std::move(*decoded);
            break;
        }
    }
    return file;
}

} // namespace ivra::base
