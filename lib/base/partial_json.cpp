/*
 * Repairs cut-off JSON text and decodes it, falling back to pattern matching when the repair is
 * not enough. parsePartialJson closes what is open, cuts an unfinished tail and tries the strict
 * decoder. If that refuses, the first character picks parsePartialObject or parsePartialArray,
 * which collect the pieces they recognise. Those two and parseValue call one another, and each
 * step works on a shorter piece, so the recursion ends.
 */
#include "partial_json.h"

#include "ecma_regex.h"

#include <QRegularExpression>

#include <vector>

namespace ivra::base {

namespace {

// An integer, or a decimal number with optional fraction and exponent; anything else is no number.
std::optional<Value> parseNumber(const QString &text)
{
    static const QRegularExpression integer(QStringLiteral("^[+-]?[0-9]+\\z"));
    static const QRegularExpression decimal(
        QStringLiteral("^[+-]?(?:[0-9]+\\.?[0-9]*|\\.[0-9]+)(?:[eE][+-]?[0-9]+)?\\z"));
    bool ok = false;
    // Integers are tried first so that "12" stays an integer. One too large for qint64 fails here
    // and is read below as a double.
    if (integer.match(text).hasMatch()) {
        const qint64 whole = text.toLongLong(&ok);
        if (ok)
            return Value(whole);
    }
    if (decimal.match(text).hasMatch()) {
        const double number = text.toDouble(&ok);
        if (ok)
            return Value(number);
    }
    return std::nullopt;
}

} // namespace

std::optional<Value> parsePartialJson(const QString &input)
{
    static const QRegularExpression trailingComma = ecmaRegex(u",\\s*(?=[}\\]])");
    QString text = input;
    text.remove(trailingComma);

    qsizetype first = 0;
    while (first < text.size() && isTrimSpace(text[first].unicode()))
        ++first;
    // Text that does not open with a bracket is taken as the inside of an object. Empty input
    // becomes "{" as well.
    if (first == text.size() || (text[first] != u'{' && text[first] != u'['))
        text.prepend(u'{');

    bool inString = false;
    // The brackets still unclosed, outermost first.
    std::vector<char16_t> open;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'"') {
            if (i == 0 || text[i - 1] != u'\\')
                inString = !inString;
        } else if (inString) {
            // Brackets inside a string are text and must not be counted.
            continue;
        } else if (c == u'{' || c == u'[') {
            open.push_back(c);
        } else if (!open.empty() && ((c == u'}' && open.back() == u'{') || (c == u']' && open.back() == u'['))) {
            // A closing bracket that does not fit the innermost open one is passed over, and the
            // open one is still closed below.
            open.pop_back();
        }
    }
    if (inString)
        text += u'"';

    // The last member may be unfinished: drop it with the comma before it.
    const qsizetype colon = text.lastIndexOf(u':');
    // {"a":1,"b":tr is cut to {"a":1 because its last colon follows its last comma. In {"a":[1,2
    // the comma comes later, so nothing is cut and both numbers survive.
    const qsizetype comma = text.lastIndexOf(u',');
    if (colon > comma)
        text.truncate(comma >= 0 ? comma : colon);

    qsizetype last = text.size() - 1;
    while (last >= 0 && isTrimSpace(text[last].unicode()))
        --last;
    char16_t tail = last >= 0 ? text[last].unicode() : 0;
    // Closes from the innermost bracket outwards, with filler where a bracket or comma would
    // otherwise be followed by nothing: {"a":1, becomes {"a":1,"incomplete": null} and [1, becomes
    // [1,null]. The filler reaches the caller as ordinary data.
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (*it == u'{') {
            if (tail == u'{' || tail == u':' || tail == u',')
                text += QStringLiteral("\"incomplete\": null");
            text += u'}';
            // The enclosing bracket now ends in a finished member and needs no filler.
            tail = u'}';
        } else {
            if (tail == u'[' || tail == u',')
                text += QStringLiteral("null");
            text += u']';
            tail = u']';
        }
    }

    if (auto decoded = Value::parseJson(text))
        return decoded;
    if (text.startsWith(u'{'))
        return Value(parsePartialObject(text));
    if (text.startsWith(u'['))
        return Value(parsePartialArray(text));
    return std::nullopt;
}

ValueMap parsePartialObject(const QString &text)
{
    // A value runs up to the next comma or closing brace. From {"a":1,"b"} this takes a = 1 and
    // passes over b, which has no colon.
    static const QRegularExpression member = ecmaRegex(u"\"([^\"]+)\"\\s*:\\s*([^,}]+)");
    ValueMap map;
    for (auto it = member.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        map.insert(match.captured(1), parseValue(trimSpace(match.capturedView(2))));
    }
    return map;
}

ValueList parsePartialArray(const QString &text)
{
    // An element is a run without commas or brackets, or one whole object or list with no bracket
    // of its own kind inside.
    static const QRegularExpression element = ecmaRegex(u"(?:[^,\\[\\]{}]+|\\{[^{}]*\\}|\\[[^\\[\\]]*\\])");
    ValueList list;
    if (text.size() < 2)
        return list;
    // Takes off the outer brackets; the size check above makes sure there are two characters to
    // take.
    const QString inner = text.mid(1, text.size() - 2);
    for (auto it = element.globalMatch(inner); it.hasNext();)
        list.push_back(parseValue(trimSpace(it.next().capturedView(0))));
    return list;
}

Value parseValue(const QString &text)
{
    if (text.startsWith(u'{') && text.endsWith(u'}'))
        return parsePartialObject(text);
    if (text.startsWith(u'[') && text.endsWith(u']'))
        return parsePartialArray(text);
    // A lone quote both starts and ends the text, hence the size check; it gives empty text.
    if (text.startsWith(u'"') && text.endsWith(u'"'))
        return text.size() >= 2 ? text.mid(1, text.size() - 2) : QString();
    if (text == u"true")
        return true;
    if (text == u"false")
        return false;
    if (text == u"null")
        return Value();
    if (auto number = parseNumber(text))
        return *number;
    // Whatever is not recognised, such as a cut-off "tru", is kept as text.
    return text;
}

} // namespace ivra::base
