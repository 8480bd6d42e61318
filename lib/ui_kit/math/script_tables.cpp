/*
 * Fixed tables and lookups that turn short pieces of math text into Unicode characters: script
 * forms, vulgar fractions, negated relations, accented letters and the brackets around a matrix.
 * Script characters go through hashes built on first use; the other tables are small enough to
 * scan row by row. A miss is a normal result, reported as 0, an empty string, an empty optional or
 * a null QChar, so callers need their own fallback. The tables never change once built, and the
 * lookups can be called in any order.
 */
#include "ui_kit/math/script_tables.h"

#include "ui_kit/math/text_helpers.h"

#include <QHash>

namespace ivra::kit::mathtext {

namespace {

struct CharRow {
    char32_t from;
    char32_t to;
};

// The asterisk and the primes map to themselves: without a row they would count as missing and
// make superscriptText() refuse the whole text.
constexpr CharRow kSuperscripts[] = {
    { U'0', U'⁰' },
    { U'1', U'¹' },
    { U'2', U'²' },
    { U'3', U'³' },
    { U'4', U'⁴' },
    { U'5', U'⁵' },
    { U'6', U'⁶' },
    { U'7', U'⁷' },
    { U'8', U'⁸' },
    { U'9', U'⁹' },
    { U'+', U'⁺' },
    { U'-', U'⁻' },
    { U'−', U'⁻' },
    { U'=', U'⁼' },
    { U'(', U'⁽' },
    { U')', U'⁾' },
    { U'n', U'ⁿ' },
    { U'i', U'ⁱ' },
    { U'x', U'ˣ' },
    { U'y', U'ʸ' },
    { U'T', U'ᵀ' },
    { U'⊤', U'ᵀ' },
    { U'*', U'*' },
    { U'′', U'′' },
    { U'″', U'″' },
};

constexpr CharRow kSubscripts[] = {
    { U'0', U'₀' },
    { U'1', U'₁' },
    { U'2', U'₂' },
    { U'3', U'₃' },
    { U'4', U'₄' },
    { U'5', U'₅' },
    { U'6', U'₆' },
    { U'7', U'₇' },
    { U'8', U'₈' },
    { U'9', U'₉' },
    { U'+', U'₊' },
    { U'-', U'₋' },
    { U'−', U'₋' },
    { U'=', U'₌' },
    { U'(', U'₍' },
    { U')', U'₎' },
    { U'a', U'ₐ' },
    { U'e', U'ₑ' },
    { U'o', U'ₒ' },
    { U'x', U'ₓ' },
    { U'h', U'ₕ' },
    { U'k', U'ₖ' },
    { U'l', U'ₗ' },
    { U'm', U'ₘ' },
    { U'n', U'ₙ' },
    { U'p', U'ₚ' },
    { U's', U'ₛ' },
    { U't', U'ₜ' },
    { U'i', U'ᵢ' },
    { U'r', U'ᵣ' },
    { U'u', U'ᵤ' },
    { U'v', U'ᵥ' },
    { U'j', U'ⱼ' },
    { U'β', U'ᵦ' },
    { U'γ', U'ᵧ' },
    { U'ρ', U'ᵨ' },
    { U'φ', U'ᵩ' },
    { U'χ', U'ᵪ' },
};

// The views point at string literals, which live as long as the program, so a row owns nothing and
// can be constexpr.
struct TextRow {
    QStringView from;
    QStringView to;
};

constexpr TextRow kVulgarFractions[] = {
    { u"1/2", u"½" },
    { u"1/3", u"⅓" },
    { u"2/3", u"⅔" },
    { u"1/4", u"¼" },
    { u"3/4", u"¾" },
    { u"1/5", u"⅕" },
    { u"2/5", u"⅖" },
    { u"3/5", u"⅗" },
    { u"4/5", u"⅘" },
    { u"1/6", u"⅙" },
    { u"5/6", u"⅚" },
    { u"1/8", u"⅛" },
    { u"3/8", u"⅜" },
    { u"5/8", u"⅝" },
    { u"7/8", u"⅞" },
};

constexpr TextRow kNegations[] = {
    { u"=", u"≠" },
    { u"∈", u"∉" },
    { u"≡", u"≢" },
    { u"⊂", u"⊄" },
    { u"⊆", u"⊈" },
    { u"<", u"≮" },
    { u">", u"≯" },
    { u"≤", u"≰" },
    { u"≥", u"≱" },
    { u"∼", u"≁" },
    { u"≈", u"≉" },
    { u"|", u"∤" },
    { u"∃", u"∄" },
};

struct BracketRow {
    QStringView environment;
    QStringView open;
    QStringView close;
};

// Names are compared by case, which keeps bmatrix with its square brackets apart from Bmatrix with
// its braces.
constexpr BracketRow kMatrixBrackets[] = {
    { u"pmatrix", u"(", u")" },
    { u"bmatrix", u"[", u"]" },
    { u"Bmatrix", u"{", u"}" },
    { u"vmatrix", u"|", u"|" },
    { u"Vmatrix", u"‖", u"‖" },
    { u"matrix", u"[", u"]" },
    { u"smallmatrix", u"[", u"]" },
    { u"array", u"[", u"]" },
    { u"psmallmatrix", u"(", u")" },
    { u"bsmallmatrix", u"[", u"]" },
};

// Per mark: the letters that compose with it and, at the same index, the composed letters.
struct CompositionRow {
    char16_t mark;
    QStringView letters;
    QStringView composed;
};

// composedLetter() finds a position in `letters` and uses it as an index into `composed`, so both
// strings need the same length and each composed letter must be a single UTF-16 unit.
constexpr CompositionRow kCompositions[] = {
    { 0x0302, u"ACEGHIJOSUWYZaceghijosuwyz", u"ÂĈÊĜĤÎĴÔŜÛŴŶẐâĉêĝĥîĵôŝûŵŷẑ" },
    { 0x0303, u"AEINOUVYaeinouvy", u"ÃẼĨÑÕŨṼỸãẽĩñõũṽỹ" },
    { 0x0304, u"AEGIOUYaegiouy", u"ĀĒḠĪŌŪȲāēḡīōūȳ" },
    { 0x0307, u"ABCDEFGHIMNOPRSTWXYZabcdefghmnoprstwxyz", u"ȦḂĊḊĖḞĠḢİṀṄȮṖṘṠṪẆẊẎŻȧḃċḋėḟġḣṁṅȯṗṙṡṫẇẋẏż" },
    { 0x0308, u"AEHIOUWXYaehiotuwxy", u"ÄËḦÏÖÜẄẌŸäëḧïöẗüẅẍÿ" },
};

template <size_t N> QHash<char32_t, char32_t> charHash(const CharRow (&rows)[N])
{
    QHash<char32_t, char32_t> h;
    for (const CharRow &r : rows)
        h.insert(r.from, r.to);
    return h;
}

// An empty result means that no row matched, so a row must not have an empty `to`.
template <size_t N> QString lookup(const TextRow (&rows)[N], const QString &key)
{
    for (const TextRow &r : rows) {
        if (r.from == key)
            return r.to.toString();
    }
    return {};
}

// All or nothing: with superscriptOf, "-1" gives "⁻¹", while "2q" gives nullopt because q has no
// row. An empty input gives an empty string, not nullopt.
std::optional<QString> mapAll(QStringView s, char32_t (*map)(char32_t))
{
    QString out;
    bool complete = true;
    forEachCodePoint(s, [&](char32_t c, QStringView) {
        // The callback cannot end the walk, so after the first miss the remaining code points pass
        // by without a lookup.
        const char32_t m = complete ? map(c) : 0;
        if (m == 0) {
            complete = false;
            return;
        }
        out += QStringView(QChar::fromUcs4(m));
    });
    if (!complete)
        return std::nullopt;
    return out;
}

} // namespace

char32_t superscriptOf(char32_t c)
{
    static const auto table = charHash(kSuperscripts);
    return table.value(c, 0);
}

char32_t subscriptOf(char32_t c)
{
    static const auto table = charHash(kSubscripts);
    return table.value(c, 0);
}

std::optional<QString> superscriptText(QStringView s)
{
    return mapAll(s, superscriptOf);
}

std::optional<QString> subscriptText(QStringView s)
{
    return mapAll(s, subscriptOf);
}

// The text must match a row exactly and is not reduced: "2/4" gives an empty string.
QString vulgarFraction(const QString &numeratorSlashDenominator)
{
    return lookup(kVulgarFractions, numeratorSlashDenominator);
}

QString negationOf(const QString &relation)
{
    return lookup(kNegations, relation);
}

std::optional<std::pair<QString, QString>> matrixBrackets(const QString &environment)
{
    for (const BracketRow &r : kMatrixBrackets) {
        if (r.environment == environment)
            return std::make_pair(r.open.toString(), r.close.toString());
    }
    return std::nullopt;
}

// For "o" and U+0308 the letter is at index 13 of that row, and composed[13] is "ö". A mark
// without a row and a letter missing from its row both give a null QChar.
QChar composedLetter(QChar letter, QChar mark)
{
    for (const CompositionRow &r : kCompositions) {
        if (r.mark != mark.unicode())
            continue;
        const qsizetype at = r.letters.indexOf(letter);
        return at < 0 ? QChar() : r.composed[at];
    }
    return {};
}

} // namespace ivra::kit::mathtext
