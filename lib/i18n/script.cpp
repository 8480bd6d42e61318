/*
 * Judges text by fixed Unicode ranges: which way it runs and whether its letters can be shown
 * apart. For direction, each word votes with its first strong letter; for letters, the scan ends
 * at the first code point that fails. Both walk the text through forEachCodePoint(), whose
 * callback returns false to stop.
 */
#include "script.h"

namespace ivra::i18n {

namespace {

// The whitespace of the pattern "\s" in the screens' original regular expressions.
bool isPatternSpace(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A)
        || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 || c == 0xFEFF;
}

// Walks code points; a lone surrogate stands for itself.
template <typename Fn> void forEachCodePoint(QStringView text, Fn fn)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t cp = text[i].unicode();
        // The bounds check keeps a high surrogate at the end of the text from reading past it.
        if (QChar::isHighSurrogate(cp) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            cp = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        if (!fn(cp))
            return;
    }
}

bool isRtlLetter(char32_t cp)
{
    // Whole blocks count, so Arabic-Indic digits such as U+0660 vote right to left too.
    return (cp >= 0x0590 && cp <= 0x08FF) || (cp >= 0xFB1D && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

bool isLtrLetter(char32_t cp)
{
    return (cp >= U'A' && cp <= U'Z') || (cp >= U'a' && cp <= U'z')
        || (cp >= 0x00C0 && cp <= 0x024F && cp != 0x00D7 && cp != 0x00F7) || (cp >= 0x0370 && cp <= 0x04FF)
        || (cp >= 0x0900 && cp <= 0x0DFF) || (cp >= 0x3040 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF);
}

// true: right to left, false: left to right, absent: the word has no strong letter.
std::optional<bool> firstStrong(QStringView word)
{
    std::optional<bool> result;
    forEachCodePoint(word, [&result](char32_t cp) {
        if (isRtlLetter(cp))
            result = true;
        else if (isLtrLetter(cp))
            result = false;
        return !result.has_value();
    });
    return result;
}

bool standsAlone(char32_t cp)
{
    // Everything outside these ranges is refused, so Devanagari (U+0900) and a lone surrogate give
    // false.
    return cp < 0x0590 || (cp >= 0x1E00 && cp <= 0x2BFF) || (cp >= 0x3000 && cp <= 0x9FFF)
        || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF)
        || cp >= 0x1F000;
}

} // namespace

std::optional<Qt::LayoutDirection> ivraTextDirection(const QString &text)
{
    int counted = 0;
    int rtl = 0;
    qsizetype start = 0;
    // Runs one step past the last character to close the final word. Repeated spaces give empty
    // slices, which hold no strong letter and are not counted.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isPatternSpace(text[i].unicode()))
            continue;
        if (const std::optional<bool> strong = firstStrong(QStringView(text).sliced(start, i - start))) {
            ++counted;
            rtl += *strong ? 1 : 0;
        }
        start = i + 1;
    }
    if (counted == 0)
        return std::nullopt;
    // With 5 counted words, 2 right-to-left ones only reach 2.0 and stay left to right; 3 tip it.
    return rtl > 0.4 * counted ? Qt::RightToLeft : Qt::LeftToRight;
}

bool ivraLettersStandAlone(Qt::LayoutDirection ambient, const QString &text)
{
    if (ambient == Qt::RightToLeft)
        return false;
    // Empty text never runs the callback and so counts as standing alone.
    bool alone = true;
    forEachCodePoint(text, [&alone](char32_t cp) {
        alone = standsAlone(cp);
        return alone;
    });
    return alone;
}

} // namespace ivra::i18n
