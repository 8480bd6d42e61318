/*
 * Sorts LaTeX command names into kinds for the parser and supplies the combining marks of accents.
 * Static name lists and the keys of the Greek and symbol maps are merged once into a hash, from
 * which commandKind() answers. Where a name is in several lists the order of insertion decides, so
 * moving a line in buildKinds() can change how a command is read. accentMark() scans the same
 * accent rows that feed the hash, so both agree on which names are accents.
 */
#include "ui_kit/math/command_tables.h"

#include "ui_kit/math/symbol_tables.h"

#include <QHash>

namespace ivra::kit::mathtext {

namespace {

// One accent command with its combining character; line is true for marks that must be repeated on
// every character to form a continuous stroke.
struct AccentRow {
    QStringView name;
    char16_t mark;
    bool line;
};

// Read by both buildKinds() and accentMark(), so a new row here is enough to add an accent.
constexpr AccentRow kAccents[] = {
    { u"dot", 0x0307, false },
    { u"ddot", 0x0308, false },
    { u"dddot", 0x20DB, false },
    { u"hat", 0x0302, false },
    { u"widehat", 0x0302, false },
    { u"check", 0x030C, false },
    { u"breve", 0x0306, false },
    { u"acute", 0x0301, false },
    { u"grave", 0x0300, false },
    { u"tilde", 0x0303, false },
    { u"widetilde", 0x0303, false },
    { u"bar", 0x0304, false },
    { u"overline", 0x0305, true },
    { u"vec", 0x20D7, false },
    { u"overrightarrow", 0x20D7, false },
    { u"overleftarrow", 0x20D6, false },
    { u"underbar", 0x0332, true },
};

// Groups in the order a name is tried against them.
constexpr QStringView kFrac[] = { u"frac", u"dfrac", u"tfrac", u"cfrac" };
constexpr QStringView kBinom[] = { u"binom", u"dbinom", u"tbinom" };
constexpr QStringView kDoubleStruck[] = { u"mathbb", u"Bbb" };
constexpr QStringView kScript[] = { u"mathcal", u"mathscr" };
// The argument is rendered in text mode, where a typed "-" stays a hyphen instead of becoming a
// minus sign.
constexpr QStringView kText[] = { u"text", u"textrm", u"textnormal", u"textbf", u"textit", u"textsf", u"texttt",
    u"textup", u"textmd", u"emph", u"mbox", u"hbox", u"fbox", u"operatorname", u"operatorname*" };
// The parser returns the argument of these as it stands, so the styling itself leaves no trace in
// the text.
constexpr QStringView kStyle[] = { u"mathrm", u"mathbf", u"mathit", u"mathsf", u"mathtt", u"mathnormal", u"boldsymbol",
    u"bm", u"pmb", u"boxed", u"underline", u"cancel", u"bcancel", u"xcancel", u"overbrace", u"underbrace", u"smash",
    u"mathop", u"mathrel", u"mathbin", u"mathord", u"ensuremath", u"mathfrak", u"displaylimits" };
// These print nothing, and their braced argument is read and dropped.
constexpr QStringView kHidden[] = { u"phantom", u"hphantom", u"vphantom", u"vspace", u"label" };
// The braced length is dropped and one space is printed, whatever the length says.
constexpr QStringView kSpacing[] = { u"hspace", u"kern", u"mkern", u"mskip", u"hskip" };
// Two arguments are read: the first, the annotation, is dropped and the second, the base, is kept.
constexpr QStringView kOverset[] = { u"overset", u"stackrel", u"underset" };
// Mostly commands that vanish. A delimiter after one of the sizing names is not part of the
// command and prints as ordinary text.
constexpr QStringView kLayout[] = { u"left", u"right", u"middle", u"big", u"Big", u"bigg", u"Bigg", u"bigl", u"bigr",
    u"Bigl", u"Bigr", u"biggl", u"biggr", u"Biggl", u"Biggr", u"displaystyle", u"textstyle", u"scriptstyle",
    u"scriptscriptstyle", u"limits", u"nolimits", u"nonumber", u"notag", u"label", u"tag", u"centering", u"noindent",
    u"par", u"allowbreak", u"relax", u"strut" };
constexpr QStringView kFunctions[] = { u"sin", u"cos", u"tan", u"cot", u"sec", u"csc", u"arcsin", u"arccos", u"arctan",
    u"arccot", u"sinh", u"cosh", u"tanh", u"coth", u"sech", u"csch", u"log", u"ln", u"lg", u"exp", u"lim", u"liminf",
    u"limsup", u"max", u"min", u"sup", u"inf", u"det", u"dim", u"ker", u"arg", u"gcd", u"lcm", u"Pr", u"hom", u"mod",
    u"sgn", u"tr", u"rank", u"span" };
constexpr QStringView kColorArg[] = { u"textcolor", u"colorbox" };
// Names that should swallow a following space as Greek letters do. Their characters come from
// symbols() when greekLetters() has no entry.
constexpr QStringView kLetterLike[] = { u"partial", u"nabla", u"ell", u"hbar", u"infty" };
constexpr QStringView kChem[] = { u"ce", u"pu" };

// Builds the lookup with the first insertion of a name winning. For example, "label" is in both
// kHidden and kLayout; kHidden is added first, so its argument is dropped too.
QHash<QString, CommandKind> buildKinds()
{
    QHash<QString, CommandKind> kinds;
    const auto add = [&kinds](QStringView name, CommandKind kind) {
        const QString key = name.toString();
        // QHash::insert would replace an existing value, which would let the last group win
        // instead of the first.
        if (!kinds.contains(key))
            kinds.insert(key, kind);
    };
    const auto addAll = [&add](const auto &names, CommandKind kind) {
        for (QStringView name : names)
            add(name, kind);
    };
    addAll(kFrac, CommandKind::Frac);
    addAll(kBinom, CommandKind::Binom);
    add(u"sqrt", CommandKind::Sqrt);
    for (const AccentRow &row : kAccents)
        add(row.name, CommandKind::Accent);
    addAll(kDoubleStruck, CommandKind::DoubleStruck);
    addAll(kScript, CommandKind::Script);
    addAll(kText, CommandKind::TextMode);
    addAll(kStyle, CommandKind::Style);
    add(u"color", CommandKind::Color);
    addAll(kColorArg, CommandKind::ColorArg);
    addAll(kHidden, CommandKind::Hidden);
    addAll(kSpacing, CommandKind::Spacing);
    add(u"pmod", CommandKind::Pmod);
    add(u"bmod", CommandKind::Bmod);
    add(u"not", CommandKind::Not);
    addAll(kOverset, CommandKind::Overset);
    add(u"begin", CommandKind::Begin);
    add(u"end", CommandKind::End);
    addAll(kLayout, CommandKind::Layout);
    addAll(kFunctions, CommandKind::Function);
    for (auto it = greekLetters().cbegin(); it != greekLetters().cend(); ++it)
        add(it.key(), CommandKind::Letter);
    // Added before the symbols, so that a name such as "partial" stays a Letter even if symbols()
    // lists it as well.
    addAll(kLetterLike, CommandKind::Letter);
    for (auto it = symbols().cbegin(); it != symbols().cend(); ++it)
        add(it.key(), CommandKind::Symbol);
    addAll(kChem, CommandKind::Chem);
    add(u"textsuperscript", CommandKind::TextSup);
    add(u"textsubscript", CommandKind::TextSub);
    return kinds;
}

} // namespace

CommandKind commandKind(const QString &name)
{
    // Built on the first call and only read afterwards. Names are case-sensitive, and one in no
    // list gives Unknown.
    static const QHash<QString, CommandKind> kinds = buildKinds();
    return kinds.value(name, CommandKind::Unknown);
}

std::optional<AccentMark> accentMark(const QString &name)
{
    for (const AccentRow &row : kAccents) {
        if (row.name == name)
            return AccentMark { QChar(row.mark), row.line };
    }
    return std::nullopt;
}

} // namespace ivra::kit::mathtext
