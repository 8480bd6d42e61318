/*
 * Character tests and string walks over UTF-16 text for the math conversion. trimmed() and
 * containsWhitespace() both rest on isWhitespace(), while isSpaceUnit() is a narrower set of its
 * own, so the two tests are not interchangeable. forEachCodePoint() carries the surrogate
 * handling, and codePointCount() merely counts its calls.
 */
#include "ui_kit/math/text_helpers.h"

namespace ivra::kit::mathtext {

bool isSpaceUnit(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar(0x00A0);
}

// kWs in the header spells out the same set for regular expressions, so a change here needs the
// same change there.
bool isWhitespace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
        || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

QString trimmed(QStringView s)
{
    // Testing single UTF-16 units is enough, since no whitespace character in the set needs a
    // surrogate pair. For text that is all whitespace, from runs up to to and the result is empty.
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && isWhitespace(s[from].unicode()))
        ++from;
    while (to > from && isWhitespace(s[to - 1].unicode()))
        --to;
    return s.mid(from, to - from).toString();
}

bool containsWhitespace(QStringView s)
{
    for (QChar c : s) {
        if (isWhitespace(c.unicode()))
            return true;
    }
    return false;
}

bool isWordChar(QChar c)
{
    const char16_t u = c.unicode();
    return isAsciiDigit(c) || isAsciiLetter(c) || (u >= 0x0370 && u <= 0x03FF) || (u >= 0x00C0 && u <= 0x024F);
}

void forEachCodePoint(QStringView s, const std::function<void(char32_t, QStringView)> &fn)
{
    for (qsizetype i = 0; i < s.size();) {
        // The bounds test must come before s[i + 1] is read; a high surrogate at the very end
        // falls to the else branch and is passed on alone.
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
            fn(QChar::surrogateToUcs4(s[i], s[i + 1]), s.mid(i, 2));
            i += 2;
        } else {
            fn(s[i].unicode(), s.mid(i, 1));
            ++i;
        }
    }
}

qsizetype codePointCount(QStringView s)
{
    qsizetype n = 0;
    forEachCodePoint(s, [&n](char32_t, QStringView) { ++n; });
    return n;
}

QString replaceEach(const QString &text, const QRegularExpression &re,
    const std::function<QString(const QRegularExpressionMatch &)> &fn)
{
    QString out;
    // last is the end of the previous match: for "a1b2" and a digit pattern the loop appends "a",
    // fn("1"), "b", fn("2"). What fn returns is not searched again.
    qsizetype last = 0;
    bool matched = false;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        matched = true;
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        out += fn(m);
        last = m.capturedEnd();
    }
    if (!matched)
        return text;
    out += QStringView(text).mid(last);
    return out;
}

} // namespace ivra::kit::mathtext
