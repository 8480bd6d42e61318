/*
 * Pulls the newly streamed piece of the tutor's answer out of one JSON event, without building the
 * decoded value. ivraChatDelta runs a scanner once over the text; value, container and string move
 * one shared position forward, while a stack of open levels tells where in the document that
 * position is. Text is stored only at the wanted path, yet the rest is still checked down to the
 * last character. A false from any step ends the scan, so position and stack needn't be restored
 * after a failure.
 */
#include "stream_delta.h"

#include <core/value.h>

#include <QStringView>

#include <vector>

namespace ivra::chat {

namespace {

// A strict JSON scanner over the event's text as it is (no conversion, no value built) that
// keeps the text at choices[0].delta.content. Whatever is not JSON gives nothing, as decoding
// would fail; a repeated key's last value wins, as a decoded map keeps it.
class DeltaScanner {
public:
    // Only a view is held, so the text has to outlive the scanner. A scanner serves one scan, as
    // the position isn't reset.
    explicit DeltaScanner(QStringView text)
        : m_text(text)
    {
    }

    std::optional<QString> scan()
    {
        skipSpace();
        if (!value())
            return std::nullopt;
        skipSpace();
        // Exactly one JSON value may stand in the text, with space around it: "{} x" is refused
        // even though its first part is valid.
        if (m_at != m_text.size())
            return std::nullopt;
        return m_content;
    }

private:
    // One open map or list. The levels from the outermost to the innermost spell the path of the
    // value being read.
    struct Level {
        bool object;
        qsizetype index = 0; // of the current element, in a list
        QString key; // of the current member, in a map
    };

    // True at the content itself and at the values that enclose it, apart from the root. For
    // {"choices":[{"delta":{"content":"Hi"}}]} the stack at "Hi" has four levels: key "choices",
    // index 0, key "delta", key "content". The depth checks stand before the lookups so that no
    // level beyond the stack is read.
    [[nodiscard]] bool onPath() const
    {
        const size_t depth = m_levels.size();
        const auto is = [this](size_t i, bool object, QStringView key) {
            const Level &level = m_levels[i];
            return level.object == object && (object ? level.key == key : level.index == 0);
        };
        return depth >= 1 && depth <= 4 && is(0, true, u"choices") && (depth < 2 || is(1, false, {}))
            && (depth < 3 || is(2, true, u"delta")) && (depth < 4 || is(3, true, u"content"));
    }

    void skipSpace()
    {
        while (m_at < m_text.size()) {
            const char16_t c = m_text[m_at].unicode();
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r')
                return;
            ++m_at;
        }
    }
    // Gives 0 at the end of the text. No JSON token starts with 0, so callers need no separate
    // check for the end.
    [[nodiscard]] char16_t peek() const { return m_at < m_text.size() ? m_text[m_at].unicode() : 0; }
    bool literal(QStringView word)
    {
        if (m_text.sliced(m_at).startsWith(word)) {
            m_at += word.size();
            return true;
        }
        return false;
    }

    bool value()
    {
        // A new value on the path replaces what an earlier one gave.
        const bool onTheWay = onPath();
        const bool atContent = onTheWay && m_levels.size() == 4;
        // Enclosing values reset the content too: a second "delta" that is {} or null wipes the
        // text found in the first. A sibling such as "role" is off the path and leaves it alone.
        if (onTheWay)
            m_content.reset();
        switch (peek()) {
        case u'{':
            return container(true);
        case u'[':
            return container(false);
        case u'"': {
            QString text;
            // Strings elsewhere are checked but not decoded, which spares building text that would
            // be thrown away.
            if (!string(atContent ? &text : nullptr))
                return false;
            if (atContent)
                m_content = std::move(text);
            return true;
        }
        case u't':
            return literal(u"true");
        case u'f':
            return literal(u"false");
        case u'n':
            return literal(u"null");
        default:
            return number();
        }
    }

    bool container(bool object)
    {
        // value and container call each other, so this limit also bounds the depth of the
        // recursion.
        if (m_levels.size() >= size_t(Value::kMaxJsonDepth))
            return false;
        ++m_at;
        m_levels.push_back({ object });
        const char16_t close = object ? u'}' : u']';
        skipSpace();
        if (peek() == close) {
            ++m_at;
            m_levels.pop_back();
            return true;
        }
        while (true) {
            if (object) {
                skipSpace();
                QString key;
                if (peek() != u'"' || !string(&key))
                    return false;
                m_levels.back().key = std::move(key);
                skipSpace();
                if (peek() != u':')
                    return false;
                ++m_at;
            }
            skipSpace();
            if (!value())
                return false;
            skipSpace();
            const char16_t next = peek();
            // At the end of the text this steps one past it, which does no harm because next is
            // then 0 and the scan fails below.
            ++m_at;
            if (next == close)
                break;
            if (next != u',')
                return false;
            // Moves on to the next list element, so content in choices[1] is off the path. After a
            // comma another member or element must follow, which is why "[1,]" fails.
            ++m_levels.back().index;
        }
        m_levels.pop_back();
        return true;
    }

    // A string at m_at; decoded into out when given.
    bool string(QString *out)
    {
        ++m_at;
        while (m_at < m_text.size()) {
            const qsizetype start = m_at;
            while (m_at < m_text.size()) {
                const char16_t c = m_text[m_at].unicode();
                if (c == u'"' || c == u'\\' || c < 0x20)
                    break;
                ++m_at;
            }
            // Plain characters are added as a whole run, up to the next quote, backslash or
            // control character.
            if (out)
                out->append(m_text.sliced(start, m_at - start));
            const char16_t c = peek();
            if (c == u'"') {
                ++m_at;
                return true;
            }
            if (c != u'\\')
                return false; // a raw control character, or the end
            ++m_at;
            if (!escape(out))
                return false;
        }
        return false;
    }

    bool escape(QString *out)
    {
        const char16_t c = peek();
        ++m_at;
        char16_t unit = 0;
        switch (c) {
        case u'"':
        case u'\\':
        case u'/':
            unit = c;
            break;
        case u'b':
            unit = u'\b';
            break;
        case u'f':
            unit = u'\f';
            break;
        case u'n':
            unit = u'\n';
            break;
        case u'r':
            unit = u'\r';
            break;
        case u't':
            unit = u'\t';
            break;
        case u'u': {
            std::optional<char16_t> first = hex();
            // A low surrogate can't come first, since it is only the second half of a pair.
            if (!first || QChar::isLowSurrogate(*first))
                return false;
            if (QChar::isHighSurrogate(*first)) {
                // Only a whole pair is a character.
                if (!literal(u"\\u"))
                    return false;
                const std::optional<char16_t> second = hex();
                if (!second || !QChar::isLowSurrogate(*second))
                    return false;
                if (out)
                    out->append(QChar(*first)).append(QChar(*second));
                return true;
            }
            unit = *first;
            break;
        }
        default:
            return false;
        }
        if (out)
            out->append(QChar(unit));
        return true;
    }

    std::optional<char16_t> hex()
    {
        // Fewer than four characters left can't be a full escape, and the check keeps the loop
        // inside the text.
        if (m_at + 4 > m_text.size())
            return std::nullopt;
        char16_t unit = 0;
        for (qsizetype i = 0; i < 4; ++i) {
            const char16_t c = m_text[m_at + i].unicode();
            const int digit = c >= u'0' && c <= u'9' ? c - u'0'
                : c >= u'a' && c <= u'f'             ? c - u'a' + 10
                : c >= u'A' && c <= u'F'             ? c - u'A' + 10
                                                     : -1;
            if (digit < 0)
                return std::nullopt;
            // Four digits fit 16 bits exactly: "00e9" runs through 0, 0, 14 and 233, which is é.
            unit = char16_t(unit * 16 + digit);
        }
        m_at += 4;
        return unit;
    }

    // -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
    bool number()
    {
        const auto digits = [this] {
            const qsizetype start = m_at;
            while (peek() >= u'0' && peek() <= u'9')
                ++m_at;
            return m_at > start;
        };
        if (peek() == u'-')
            ++m_at;
        // A leading 0 stands alone. For "01" the scan stops after the 0, and the caller then fails
        // on the 1 that is left.
        if (peek() == u'0')
            ++m_at;
        else if (!digits())
            return false;
        if (peek() == u'.') {
            ++m_at;
            if (!digits())
                return false;
        }
        if (peek() == u'e' || peek() == u'E') {
            ++m_at;
            if (peek() == u'+' || peek() == u'-')
                ++m_at;
            if (!digits())
                return false;
        }
        return true;
    }

    QStringView m_text;
    qsizetype m_at = 0;
    std::vector<Level> m_levels;
    std::optional<QString> m_content;
};

} // namespace

QString ivraChatDelta(const QString &data)
{
    // Broken JSON, an event without content and an empty content all give an empty string, so the
    // caller can append the result without a check.
    return DeltaScanner(data).scan().value_or(QString());
}

} // namespace ivra::chat
