/*
 * Cuts lines of code into tokens with one regular expression per language family. codeStyleOf
 * picks the family from the language name, or from the listing's text when there is no name.
 * codeSpans then runs that family's pattern over a line and reads the token kind from the capture
 * group that matched. Nothing is carried from line to line, so a block comment is recognised only
 * when it opens and closes on the same line.
 */
#include "code_syntax.h"

#include <QRegularExpression>
#include <QSet>

#include <array>

namespace ivra::whiteboard::figures {

namespace {

// The string alternatives: double, single and back quotes with backslash escapes.
const QString kDouble = QStringLiteral(R"("(?:[^"\\]|\\.)*")");
const QString kSingle = QStringLiteral(R"('(?:[^'\\]|\\.)*')");
const QString kBack = QStringLiteral(R"(`(?:[^`\\]|\\.)*`)");
const QString kQuotes = kDouble + u'|' + kSingle + u'|' + kBack;
// These are groups 3 to 6: word, number, white space and any other single character. The last one
// lets the match go on past characters that fit nothing else, such as a quote that is never
// closed.
const QString kTail = QStringLiteral(R"(|([A-Za-z_][A-Za-z0-9_]*)|(\d+(?:\.\d+)?)|(\s+)|(.))");

// Puts the comment in group 1 and the strings in group 2, the numbers codeSpans relies on. The
// parts passed in must therefore use only non-capturing groups. The leftmost match wins, so in "a
// // b" with its quotes the slashes belong to the string.
QRegularExpression pattern(const QString &comment, const QString &strings, const QString &tail = kTail)
{
    return QRegularExpression(u'(' + comment + QStringLiteral(")|(") + strings + u')' + tail);
}

const QRegularExpression &familyPattern(CodeFamily family)
{
    // Indexed by the value of CodeFamily, so the entries must stay in the enum's order. They are
    // built once, on the first call.
    static const std::array<QRegularExpression, 6> patterns {
        // web
        pattern(QStringLiteral(R"(/\*.*?\*/|<!--.*?-->)"), kDouble),
        // shell: "#" starts a comment only at the line start or after white space
        pattern(QStringLiteral(R"((?:^|\s)#.*$)"), kDouble + u'|' + kSingle,
            QStringLiteral(R"(|([A-Za-z_][A-Za-z0-9_]*)|(\d+(?:\.\d+)?)|(\s+(?=\s#)|\s+)|(.))")),
        // sql
        pattern(QStringLiteral(R"(/\*.*?\*/|--.*$)"), kQuotes),
        // hash
        pattern(QStringLiteral(R"(#.*$)"), kQuotes),
        // slash
        pattern(QStringLiteral(R"(/\*.*?\*/|//.*$)"), kQuotes),
        // other
        pattern(
            QStringLiteral(
                R"(/\*.*?\*/|#(?!include\b|define\b|ifdef\b|ifndef\b|endif\b|pragma\b|import\b|if\b|else\b|elif\b|undef\b).*$|//.*$|--\s.*$)"),
            kQuotes),
    };
    return patterns[size_t(family)];
}

// One matching line anywhere in the listing is enough, since the multiline option lets ^ and $
// match at line ends. The for, if and while forms need a closing colon, which keeps C-like loops
// and conditions out.
const QRegularExpression &looksPython()
{
    static const QRegularExpression re(
        QStringLiteral(
            R"(^\s*(def |elif |print\(|import |from \w+ import |for \w+ in .*:\s*$|if .*:\s*$|while .*:\s*$))"),
        QRegularExpression::MultilineOption);
    return re;
}

// Compared with case intact: "None" is a keyword here and "none" is not.
const QSet<QString> &generalKeywords()
{
    static const QSet<QString> words { "def", "return", "if", "elif", "else", "for", "while", "in", "not", "and", "or",
        "import", "from", "as", "class", "try", "except", "finally", "with", "lambda", "pass", "break", "continue",
        "None", "True", "False", "print", "function", "var", "let", "const", "new", "this", "null", "undefined", "true",
        "false", "typeof", "switch", "case", "default", "do", "void", "int", "float", "double", "char", "bool",
        "boolean", "string", "String", "public", "private", "protected", "static", "final", "delete", "struct", "enum",
        "using", "namespace", "include", "long", "short", "unsigned", "auto", "async", "await", "yield", "throw",
        "throws", "catch", "extends", "implements", "interface", "package", "export", "fun", "val", "func", "fn",
        "self", "super", "nil", "foreach", "global", "assert", "raise", "is", "instanceof", "abstract", "override",
        "sizeof" };
    return words;
}

const QSet<QString> &sqlKeywords()
{
    static const QSet<QString> words { "select", "from", "where", "insert", "into", "values", "update", "set", "delete",
        "join", "inner", "left", "right", "outer", "on", "group", "order", "by", "having", "limit", "offset", "create",
        "table", "drop", "alter", "distinct", "union", "all", "desc", "asc", "as", "and", "or", "not", "null", "in",
        "like", "between", "is", "primary", "key", "true", "false", "int", "varchar", "text", "date" };
    return words;
}

// SQL words count in any case within SQL, and in capitals elsewhere: "SELECT" inside a Python
// listing is a keyword, "select" is not. The general words apply to SQL as well.
bool isKeyword(const QString &word, CodeFamily family)
{
    if (generalKeywords().contains(word))
        return true;
    const bool upper = word.size() > 1 && word == word.toUpper();
    return (family == CodeFamily::sql || upper) && sqlKeywords().contains(word.toLower());
}

struct FamilyRow {
    CodeFamily family;
    std::initializer_list<const char *> names;
};

// codeStyleOf addresses these rows by position, and the positions differ from the enum's values
// because SQL has no row. Names must be in lower case, as the language is lowercased before the
// comparison.
const FamilyRow kFamilies[] = {
    { CodeFamily::web, { "html", "xml", "css", "json", "markdown", "md", "svg" } },
    { CodeFamily::shell, { "bash", "shell", "sh", "zsh", "yaml", "yml", "powershell", "dockerfile" } },
    { CodeFamily::hash, { "python", "python3", "py", "ruby", "rb", "r", "perl", "julia", "elixir" } },
    { CodeFamily::slash,
        { "c", "c++", "cpp", "cc", "java", "javascript", "js", "typescript", "ts", "jsx", "tsx", "c#", "cs", "csharp",
            "go", "golang", "rust", "rs", "swift", "kotlin", "kt", "dart", "php", "scala", "objective-c", "arduino" } },
};

bool named(const FamilyRow &row, const QString &name)
{
    for (const char *n : row.names) {
        if (name == QLatin1String(n))
            return true;
    }
    return false;
}

} // namespace

// The tests run from specific to general. SQL is found by substring, so "PostgreSQL" and "mysql"
// both match. The Python test is made only for an empty name: an unknown name goes to the other
// family whatever the text looks like.
CodeStyle codeStyleOf(const QString &language, const QString &listing)
{
    const QString name = language.toLower();
    static const QStringList kPlain { "output", "text", "plain", "terminal", "console", "result" };
    if (kPlain.contains(name))
        return { CodeFamily::other, true };
    if (named(kFamilies[0], name))
        return { CodeFamily::web };
    if (named(kFamilies[1], name))
        return { CodeFamily::shell };
    if (name.contains(QLatin1String("sql")))
        return { CodeFamily::sql };
    if (named(kFamilies[2], name) || (name.isEmpty() && looksPython().match(listing).hasMatch()))
        return { CodeFamily::hash };
    if (named(kFamilies[3], name))
        return { CodeFamily::slash };
    return { CodeFamily::other };
}

std::vector<CodeSpan> codeSpans(const QString &line, CodeStyle style)
{
    std::vector<CodeSpan> out;
    // In markup and shell text the keyword list would colour ordinary words such as "for" or "in",
    // so words there stay plain.
    const bool keywords = style.family != CodeFamily::web && style.family != CodeFamily::shell;
    auto matches = familyPattern(style.family).globalMatch(line);
    while (matches.hasNext()) {
        const QRegularExpressionMatch m = matches.next();
        if (m.capturedLength() == 0)
            continue;
        CodeToken token = CodeToken::other;
        // At most one of these groups has a length, because they are alternatives. In the hash
        // family, "x = 10 # n" gives seven spans, with 10 as a number and "# n" as the comment.
        if (m.capturedLength(1) > 0)
            token = CodeToken::comment;
        else if (m.capturedLength(2) > 0)
            token = CodeToken::string;
        else if (m.capturedLength(3) > 0 && keywords && isKeyword(m.captured(3), style.family))
            token = CodeToken::keyword;
        else if (m.capturedLength(4) > 0)
            token = CodeToken::number;
        // A plain style still returns the spans, with their kind set to other.
        out.push_back({ m.capturedStart(), m.capturedLength(), style.plain ? CodeToken::other : token });
    }
    return out;
}

} // namespace ivra::whiteboard::figures
