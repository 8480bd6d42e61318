/*
 * Rewrites an ECMAScript pattern into PCRE syntax in one pass from left to right, and trims text
 * by a matching hand-written space test. The pass remembers whether it is inside a character
 * class, because the same character needs different treatment there. Compiled patterns and
 * trimSpace agree on white space except for U+0085, which is trimmed but not matched by "\s".
 */
#include "ecma_regex.h"

namespace ivra::base {

namespace {

// The regular-expression whitespace set: the trim set without U+0085.
constexpr QLatin1StringView kSpaceRanges(
    "\\t-\\r \\x{a0}\\x{1680}\\x{2000}-\\x{200a}\\x{2028}\\x{2029}\\x{202f}\\x{205f}\\x{3000}\\x{feff}");
constexpr QLatin1StringView kDot("[^\\n\\r\\x{2028}\\x{2029}]");

} // namespace

// For example "a.$" becomes "a", then the kDot class, then "\z".
QRegularExpression ecmaRegex(QStringView source, bool ignoreCase)
{
    QString out;
    out.reserve(source.size() * 2);
    bool inClass = false;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        // An escape is consumed as a pair, so an escaped "[", "." or "$" does not reach the
        // branches below.
        if (c == u'\\' && i + 1 < source.size()) {
            const QChar next = source[++i];
            // Inside a class the brackets are already there, so only the ranges are put in.
            if (next == u's' && inClass)
                out += kSpaceRanges;
            else if (next == u's')
                out += QLatin1Char('[') + kSpaceRanges + QLatin1Char(']');
            else if (next == u'S' && !inClass)
                out += QLatin1StringView("[^") + kSpaceRanges + QLatin1Char(']');
            else
                out += QStringView(source.mid(i - 1, 2));
        } else if (inClass) {
            out += c;
            if (c == u']')
                inClass = false;
        } else if (c == u'[') {
            // PCRE would take the "]" here as the first member of the class and read on, so the
            // three characters are replaced together.
            if (source.mid(i, 3) == u"[^]") {
                out += u"[\\s\\S]";
                i += 2;
            } else {
                out += c;
                inClass = true;
            }
        } else if (c == u'.') {
            out += kDot;
        } else if (c == u'$') {
            // PCRE's "$" also matches before a final line break; "\z" does not.
            out += u"\\z";
        } else {
            out += c;
        }
    }
    QRegularExpression::PatternOptions options = QRegularExpression::NoPatternOption;
    if (ignoreCase)
        options |= QRegularExpression::CaseInsensitiveOption;
    QRegularExpression re(out, options);
    Q_ASSERT_X(re.isValid(), "ecmaRegex", qPrintable(re.errorString()));
    return re;
}

bool isTrimSpace(char16_t c)
{
    if ((c >= 0x09 && c <= 0x0d) || c == 0x20)
        return true;
    // Short way out for ordinary ASCII text, which is most of the input.
    if (c < 0x85)
        return false;
    return c == 0x85 || c == 0xa0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200a) || c == 0x2028 || c == 0x2029
        || c == 0x202f || c == 0x205f || c == 0x3000 || c == 0xfeff;
}

QString trimSpace(QStringView text)
{
    // The kept part is [begin, end). For text of spaces alone begin reaches end and the result is
    // empty.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimSpace(text[begin].unicode()))
        ++begin;
    while (end > begin && isTrimSpace(text[end - 1].unicode()))
        --end;
    return text.mid(begin, end - begin).toString();
}

} // namespace ivra::base
