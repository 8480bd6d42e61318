// Turns an expression as a student (or the tutor) types it into the evaluator's plain syntax.
#include "expr.h"

#include <QRegularExpression>

namespace ivra::whiteboard {

namespace {

// The limit counts the mapped text after a prefix such as "y =" is cut off, so a superscript 2
// weighs four characters here, as "^(2)".
constexpr qsizetype kMaxExprLength = 200;

// The digit or sign a superscript character stands for, or 0.
char superscriptOf(char32_t c)
{
    switch (c) {
    case 0x2070:
        return '0';
    case 0x00B9:
        return '1';
    case 0x00B2:
        return '2';
    case 0x00B3:
        return '3';
    case 0x207B:
        return '-';
    case 0x207A:
        return '+';
    default:
        // Superscripts 4 to 9 are consecutive code points, so 0x2077 gives '4' + 3, which is '7';
        // 1, 2 and 3 lie elsewhere and need their own cases. The 0 for no match differs from the
        // character '0'.
        return c >= 0x2074 && c <= 0x2079 ? char('4' + (c - 0x2074)) : 0;
    }
}

void writeCodePoint(QString &out, char32_t c)
{
    switch (c) {
    case 0x2212:
    case 0x2013:
    case 0x2014:
        out += u'-';
        return;
    case 0x00D7:
    case 0x00B7:
    case 0x22C5:
    case 0x2219:
        out += u'*';
        return;
    case 0x00F7:
    case 0x2215:
        out += u'/';
        return;
    case 0x03C0:
        out += u"pi";
        return;
    case 0x03B8:
        out += u'x';
        return;
    case 0x221A:
        out += u"sqrt";
        return;
    case 0x221B:
        out += u"cbrt";
        return;
    case 0x221E:
        out += u"inf";
        return;
    case 0x066B:
        out += u'.';
        return;
    // Dropping the underscore turns "log_2(x)" into "log2(x)", the form in which the parser reads
    // a number before the bracket as the base.
    case u'_':
        return;
    default:
        break;
    }
    if (c >= 0x0660 && c <= 0x0669) {
        out += QChar(u'0' + (c - 0x0660));
        return;
    }
    if (c >= 0x06F0 && c <= 0x06F9) {
        out += QChar(u'0' + (c - 0x06F0));
        return;
    }
    // The tokenizer knows only lower-case words, so "SIN(X)" has to arrive as "sin(x)"; "Y ="
    // matches its prefix for the same reason.
    const char32_t lower = QChar::toLower(c);
    out += QString::fromUcs4(&lower, 1);
}

// Neighbouring superscripts are gathered and written as one bracketed exponent, so a superscript
// minus and 2 after x give "x^(-2)". The brackets also keep a following plain digit out of the
// exponent.
QString mapCharacters(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    QString pending;
    const auto flush = [&] {
        if (!pending.isEmpty()) {
            out += QStringLiteral("^(") + pending + u')';
            pending.clear();
        }
    };
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (const char s = superscriptOf(c)) {
            pending += QLatin1Char(s);
            continue;
        }
        flush();
        writeCodePoint(out, c);
    }
    // An exponent at the very end has no later character to flush it.
    flush();
    return out;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// "2,5" is a decimal comma; matches do not overlap, so "1,2,3" becomes "1.2,3".
QString decimalCommas(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (i + 2 < text.size() && isAsciiDigit(text[i]) && text[i + 1] == u',' && isAsciiDigit(text[i + 2])) {
            out += text[i];
            out += u'.';
            out += text[i + 2];
            i += 3;
        } else {
            out += text[i++];
        }
    }
    return out;
}

QString withoutSpaces(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

} // namespace

std::optional<NormalizedExpr> normalizeExpr(const QString &source)
{
    // Characters are mapped first, so that a comma between Arabic digits is already between ASCII
    // ones when decimal commas are sought.
    QString text = decimalCommas(mapCharacters(source.trimmed()));
    // Splitting at the last sign refuses a text with two of them: the left side then still holds a
    // "=", which neither accepted form allows.
    const qsizetype eq = text.lastIndexOf(u'=');
    if (eq >= 0) {
        const QString left = withoutSpaces(text.left(eq));
        const QString right = text.mid(eq + 1);
        static const QRegularExpression plainNumber(QStringLiteral("^\\s*-?\\s*[0-9.]+\\s*$"));
        static const QRegularExpression functionName(QStringLiteral("^(y|[a-z]\\([a-z]\\))$"));
        if (left == u"x" && plainNumber.match(right).hasMatch()) {
            bool ok = false;
            const double c = withoutSpaces(right).toDouble(&ok);
            if (!ok)
                return std::nullopt;
            return NormalizedExpr { std::nullopt, c };
        }
        if (!functionName.match(left).hasMatch())
            return std::nullopt;
        text = right;
    }
    if (text.isEmpty() || text.size() > kMaxExprLength)
        return std::nullopt;
    return NormalizedExpr { text, std::nullopt };
}

} // namespace ivra::whiteboard
