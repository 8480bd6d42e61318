#include "json_salvage.h"

namespace ivra {

namespace {

// Walks the members of the top-level object without understanding their values: it only finds
// where each value ends, so that one bad value does not hide the ones after it.
class MemberScanner {
public:
    explicit MemberScanner(const QByteArray &text)
        : m_text(text)
    {
        if (m_text.startsWith("\xEF\xBB\xBF"))
            m_pos = 3;
    }

    void skipSpace()
    {
        while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
            ++m_pos;
    }

    bool consume(char c)
    {
        skipSpace();
        if (m_pos >= m_text.size() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }

    [[nodiscard]] bool atStringStart()
    {
        skipSpace();
        return m_pos < m_text.size() && m_text[m_pos] == '"';
    }

    // The text of the next value (a string, an array or object, or a scalar); absent when the
    // text ends inside it, since a cut-off number or word would read as a different value.
    [[nodiscard]] std::optional<QByteArray> takeValue()
    {
        skipSpace();
        const qsizetype start = m_pos;
        const qsizetype end = valueEnd(start);
        if (end < 0)
            return std::nullopt;
        m_pos = end;
        return m_text.sliced(start, end - start);
    }

private:
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    [[nodiscard]] qsizetype stringEnd(qsizetype pos) const
    {
        for (++pos; pos < m_text.size(); ++pos) {
            if (m_text[pos] == '\\')
                ++pos;
            else if (m_text[pos] == '"')
                return pos + 1;
        }
        return -1;
    }

    // Nesting is counted, not matched: a mismatched bracket makes the value unreadable, which
    // the JSON parser reports afterwards.
    [[nodiscard]] qsizetype nestedEnd(qsizetype pos) const
    {
        int depth = 0;
        while (pos < m_text.size()) {
            const char c = m_text[pos];
            if (c == '"') {
                pos = stringEnd(pos);
                if (pos < 0)
                    return -1;
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return pos + 1;
            ++pos;
        }
        return -1;
    }

    [[nodiscard]] qsizetype valueEnd(qsizetype pos) const
    {
        if (pos >= m_text.size())
            return -1;
        if (m_text[pos] == '"')
            return stringEnd(pos);
        if (m_text[pos] == '{' || m_text[pos] == '[')
            return nestedEnd(pos);
        while (pos < m_text.size()) {
            const char c = m_text[pos];
            if (c == ',' || c == '}' || c == ']' || isSpace(c))
                return pos;
            ++pos;
        }
        return -1;
    }

    const QByteArray &m_text;
    qsizetype m_pos = 0;
};

} // namespace

SalvagedObject salvageJsonObject(const QByteArray &utf8)
{
    SalvagedObject result;
    if (const std::optional<Value> parsed = Value::parseJson(utf8); parsed && parsed->isMap()) {
        result.members = parsed->toMap();
        result.whole = true;
        return result;
    }
    MemberScanner scanner(utf8);
    if (!scanner.consume('{'))
        return result;
    while (scanner.atStringStart()) {
        const std::optional<QByteArray> keyText = scanner.takeValue();
        if (!keyText || !scanner.consume(':'))
            break;
        const std::optional<Value> key = Value::parseJson(*keyText);
        const QString name = key ? key->toString() : QString::fromUtf8(keyText->sliced(1, keyText->size() - 2));
        const std::optional<QByteArray> valueText = scanner.takeValue();
        std::optional<Value> value = valueText ? Value::parseJson(*valueText) : std::nullopt;
        if (key && value)
            result.members.insert(name, std::move(*value));
        else
            result.lost.append(name);
        if (!valueText || !scanner.consume(','))
            break;
    }
    return result;
}

} // namespace ivra
