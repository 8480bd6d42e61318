/*
 * Holds the name-to-text tables for Greek letters, symbols and one-character commands, and the
 * letter maps for the double-struck and script alphabets. The rows are constexpr data; each
 * accessor turns its own array into a lookup table on its first call and uses that same table from
 * then on. Keys are written without the backslash and are case-sensitive, so "pi" and "Pi" are
 * different entries. What happens to a missing name is left to the caller, except in
 * symbolCommandText(), which has a fallback of its own.
 */
#include "ui_kit/math/symbol_tables.h"

namespace ivra::kit::mathtext {

namespace {

// Both views refer to string literals, so rows stay valid for the whole run; hashOf() makes the
// owned copies.
struct Row {
    QStringView name;
    QStringView text;
};

// strayToPlain() builds its pattern from all keys of this table, so a name added here is also
// converted outside math spans. Such a name must consist of plain letters, because it goes into a
// regular expression unescaped. Several names may share one text: epsilon and varepsilon both give
// "ε", and the capital var forms give the same letters as the plain capitals.
constexpr Row kGreek[] = {
    { u"alpha", u"α" },
    { u"beta", u"β" },
    { u"gamma", u"γ" },
    { u"delta", u"δ" },
    { u"epsilon", u"ε" },
    { u"varepsilon", u"ε" },
    { u"zeta", u"ζ" },
    { u"eta", u"η" },
    { u"theta", u"θ" },
    { u"vartheta", u"ϑ" },
    { u"iota", u"ι" },
    { u"kappa", u"κ" },
    { u"varkappa", u"ϰ" },
    { u"lambda", u"λ" },
    { u"mu", u"μ" },
    { u"nu", u"ν" },
    { u"xi", u"ξ" },
    { u"omicron", u"ο" },
    { u"pi", u"π" },
    { u"varpi", u"ϖ" },
    { u"rho", u"ρ" },
    { u"varrho", u"ϱ" },
    { u"sigma", u"σ" },
    { u"varsigma", u"ς" },
    { u"tau", u"τ" },
    { u"upsilon", u"υ" },
    { u"phi", u"φ" },
    { u"varphi", u"φ" },
    { u"chi", u"χ" },
    { u"psi", u"ψ" },
    { u"omega", u"ω" },
    { u"Gamma", u"Γ" },
    { u"Delta", u"Δ" },
    { u"Theta", u"Θ" },
    { u"Lambda", u"Λ" },
    { u"Xi", u"Ξ" },
    { u"Pi", u"Π" },
    { u"Sigma", u"Σ" },
    { u"Upsilon", u"Υ" },
    { u"Phi", u"Φ" },
    { u"Psi", u"Ψ" },
    { u"Omega", u"Ω" },
    { u"varGamma", u"Γ" },
    { u"varDelta", u"Δ" },
    { u"varTheta", u"Θ" },
    { u"varLambda", u"Λ" },
    { u"varXi", u"Ξ" },
    { u"varPi", u"Π" },
    { u"varSigma", u"Σ" },
    { u"varUpsilon", u"Υ" },
    { u"varPhi", u"Φ" },
    { u"varPsi", u"Ψ" },
    { u"varOmega", u"Ω" },
};

// A row here has no effect outside math spans unless its name is also listed in kStrayNames. In
// the other direction, a name listed there but missing here and in kGreek stays as typed, apart
// from sqrt. Keep texts non-empty, because strayToPlain() takes an empty value for a missing name.
constexpr Row kSymbols[] = {
    { u"times", u"×" },
    { u"cdot", u"·" },
    { u"cdotp", u"·" },
    { u"div", u"÷" },
    { u"pm", u"±" },
    { u"mp", u"∓" },
    { u"ast", u"∗" },
    { u"star", u"⋆" },
    { u"bullet", u"•" },
    { u"circ", u"∘" },
    { u"oplus", u"⊕" },
    { u"otimes", u"⊗" },
    { u"odot", u"⊙" },
    { u"le", u"≤" },
    { u"leq", u"≤" },
    { u"leqslant", u"≤" },
    { u"ge", u"≥" },
    { u"geq", u"≥" },
    { u"geqslant", u"≥" },
    { u"ne", u"≠" },
    { u"neq", u"≠" },
    { u"approx", u"≈" },
    { u"approxeq", u"≊" },
    { u"sim", u"∼" },
    { u"simeq", u"≃" },
    { u"cong", u"≅" },
    { u"equiv", u"≡" },
    { u"propto", u"∝" },
    { u"ll", u"≪" },
    { u"gg", u"≫" },
    { u"lt", u"<" },
    { u"gt", u">" },
    { u"doteq", u"≐" },
    { u"parallel", u"∥" },
    { u"perp", u"⊥" },
    { u"bot", u"⊥" },
    { u"mid", u"|" },
    { u"vert", u"|" },
    { u"lvert", u"|" },
    { u"rvert", u"|" },
    { u"nmid", u"∤" },
    { u"in", u"∈" },
    { u"notin", u"∉" },
    { u"ni", u"∋" },
    { u"subset", u"⊂" },
    { u"subseteq", u"⊆" },
    { u"supset", u"⊃" },
    { u"supseteq", u"⊇" },
    { u"cup", u"∪" },
    { u"cap", u"∩" },
    { u"setminus", u"∖" },
    { u"emptyset", u"∅" },
    { u"varnothing", u"∅" },
    { u"forall", u"∀" },
    { u"exists", u"∃" },
    { u"nexists", u"∄" },
    { u"neg", u"¬" },
    { u"lnot", u"¬" },
    { u"land", u"∧" },
    { u"wedge", u"∧" },
    { u"lor", u"∨" },
    { u"vee", u"∨" },
    { u"to", u"→" },
    { u"rightarrow", u"→" },
    { u"longrightarrow", u"→" },
    { u"xrightarrow", u"→" },
    { u"leftarrow", u"←" },
    { u"gets", u"←" },
    { u"longleftarrow", u"←" },
    { u"Rightarrow", u"⇒" },
    { u"Longrightarrow", u"⇒" },
    { u"implies", u"⇒" },
    { u"Leftarrow", u"⇐" },
    { u"Longleftarrow", u"⇐" },
    { u"impliedby", u"⇐" },
    { u"Leftrightarrow", u"⇔" },
    { u"Longleftrightarrow", u"⇔" },
    { u"iff", u"⇔" },
    { u"leftrightarrow", u"↔" },
    { u"longleftrightarrow", u"↔" },
    { u"mapsto", u"↦" },
    { u"uparrow", u"↑" },
    { u"downarrow", u"↓" },
    { u"Uparrow", u"⇑" },
    { u"Downarrow", u"⇓" },
    { u"updownarrow", u"↕" },
    { u"nearrow", u"↗" },
    { u"searrow", u"↘" },
    { u"rightleftharpoons", u"⇌" },
    { u"rightharpoonup", u"⇀" },
    { u"leftharpoonup", u"↼" },
    { u"sum", u"∑" },
    { u"prod", u"∏" },
    { u"coprod", u"∐" },
    { u"int", u"∫" },
    { u"iint", u"∬" },
    { u"iiint", u"∭" },
    { u"oint", u"∮" },
    { u"bigcup", u"⋃" },
    { u"bigcap", u"⋂" },
    { u"infty", u"∞" },
    { u"partial", u"∂" },
    { u"nabla", u"∇" },
    { u"prime", u"′" },
    { u"degree", u"°" },
    { u"textdegree", u"°" },
    { u"deg", u"°" },
    { u"angle", u"∠" },
    { u"measuredangle", u"∡" },
    { u"triangle", u"△" },
    { u"square", u"□" },
    { u"Box", u"□" },
    { u"blacksquare", u"■" },
    { u"diamond", u"⋄" },
    { u"checkmark", u"✓" },
    { u"therefore", u"∴" },
    { u"because", u"∵" },
    { u"ell", u"ℓ" },
    { u"hbar", u"ħ" },
    { u"hslash", u"ħ" },
    { u"wp", u"℘" },
    { u"aleph", u"ℵ" },
    { u"Re", u"ℜ" },
    { u"Im", u"ℑ" },
    { u"top", u"⊤" },
    { u"dagger", u"†" },
    { u"ddagger", u"‡" },
    { u"ldots", u"…" },
    { u"dots", u"…" },
    { u"dotsc", u"…" },
    { u"dotsb", u"⋯" },
    { u"cdots", u"⋯" },
    { u"vdots", u"⋮" },
    { u"ddots", u"⋱" },
    { u"colon", u":" },
    { u"backslash", u"\\" },
    { u"textbackslash", u"\\" },
    { u"Vert", u"‖" },
    { u"lVert", u"‖" },
    { u"rVert", u"‖" },
    { u"langle", u"⟨" },
    { u"rangle", u"⟩" },
    { u"lfloor", u"⌊" },
    { u"rfloor", u"⌋" },
    { u"lceil", u"⌈" },
    { u"rceil", u"⌉" },
    { u"lbrace", u"{" },
    { u"rbrace", u"}" },
    { u"lbrack", u"[" },
    { u"rbrack", u"]" },
    { u"S", u"§" },
    { u"P", u"¶" },
    { u"copyright", u"©" },
    { u"pounds", u"£" },
    { u"euro", u"€" },
    { u"yen", u"¥" },
    { u"ohm", u"Ω" },
    { u"micro", u"µ" },
    { u"quad", u"  " },
    { u"qquad", u"   " },
    { u"enspace", u" " },
    { u"thinspace", u" " },
    { u"medspace", u" " },
    { u"thickspace", u" " },
    { u"space", u" " },
    { u"nobreakspace", u" " },
};

// The key is the single character after the backslash. An empty text is a real entry and makes the
// command disappear: "\!" leaves nothing behind, whereas a character without a row would be
// returned as itself.
constexpr Row kSymbolCommands[] = {
    { u",", u" " },
    { u":", u" " },
    { u";", u" " },
    { u">", u" " },
    { u" ", u" " },
    { u"!", u"" },
    { u"/", u"" },
    { u"-", u"" },
    { u"|", u"‖" },
};

// Code points rather than QChar, so a row could also hold a letter outside the Basic Multilingual
// Plane, which needs two UTF-16 units.
struct LetterRow {
    char32_t from;
    char32_t to;
};

// Just these seven capitals are covered; "A" or a lowercase letter has no entry, so a caller has
// to handle a letter that is not found.
constexpr LetterRow kDoubleStruckLetters[] = {
    { U'R', U'ℝ' },
    { U'N', U'ℕ' },
    { U'Z', U'ℤ' },
    { U'Q', U'ℚ' },
    { U'C', U'ℂ' },
    { U'P', U'ℙ' },
    { U'H', U'ℍ' },
};

constexpr LetterRow kScriptLetters[] = {
    { U'L', U'ℒ' },
    { U'H', U'ℋ' },
    { U'F', U'ℱ' },
    { U'E', U'ℰ' },
    { U'B', U'ℬ' },
    { U'M', U'ℳ' },
    { U'R', U'ℛ' },
    { U'I', U'ℐ' },
};

// N is deduced from the array, so adding a row needs no count to be updated, and the reserve makes
// room for all rows before the first insert. If a name appears twice, the later row silently
// replaces the earlier one.
template <size_t N> QHash<QString, QString> hashOf(const Row (&rows)[N])
{
    QHash<QString, QString> h;
    h.reserve(qsizetype(N));
    for (const Row &r : rows)
        h.insert(r.name.toString(), r.text.toString());
    return h;
}

// As in hashOf(), the array size is deduced from the argument, so new rows are picked up without
// further changes.
template <size_t N> LetterMap letterMapOf(const LetterRow (&rows)[N])
{
    LetterMap m;
    for (const LetterRow &r : rows)
        m.insert(r.from, r.to);
    return m;
}

} // namespace

// The returned reference stays valid until the program shuts down, because the table is a
// function-local static. C++ runs its initialization once even when several threads make the first
// call together, and the table is const afterwards.
const QHash<QString, QString> &greekLetters()
{
    static const auto table = hashOf(kGreek);
    return table;
}

// Looking up an unknown name with value() gives an empty QString, which strayToPlain() relies on
// to move on to its next choice.
const QHash<QString, QString> &symbols()
{
    static const auto table = hashOf(kSymbols);
    return table;
}

QString symbolCommandText(const QString &character)
{
    // "%", "$", "&", "#", "_", "{" and "}" stand for themselves like any unlisted character.
    static const auto table = hashOf(kSymbolCommands);
    // The second argument is the fallback for a missing key: "%" comes back as "%", while "|"
    // finds its row and gives "‖".
    return table.value(character, character);
}

// Keys are plain code points such as U'R', which leads to U'ℝ'.
const LetterMap &doubleStruckLetters()
{
    static const auto map = letterMapOf(kDoubleStruckLetters);
    return map;
}

const LetterMap &scriptLetters()
{
    static const auto map = letterMapOf(kScriptLetters);
    return map;
}

} // namespace ivra::kit::mathtext
