/*
 * Turns a JSON answer into visible text and suggested replies, even while the answer is still
 * arriving. The reader is a state machine fed piece by piece: a stack of frames tells where in the
 * JSON it stands, and a slot tells which field the current string belongs to. Its whole state
 * lives in members, so a piece may end anywhere, even inside an escape. A complete answer is
 * decoded in one go instead, and both paths share the same rules for choosing text and
 * suggestions.
 */
#include "answer_reader.h"

#include <base/ecma_regex.h>

namespace ivra::chat {

namespace {

constexpr qsizetype kSuggestionsMax = 3;
// The order matters twice: it is the order in which the fields are shown, and the slots from Title
// to Body are computed from these indexes.
constexpr std::array<QStringView, 4> kFieldKeys { u"title", u"subtitle", u"description", u"body" };

bool isSpace(QChar c)
{
    return c == u' ' || c == u'\n' || c == u'\r' || c == u'\t';
}

// A text wins even when it is empty; only without one are the fields that are not blank joined,
// with an empty line between them.
QString visibleOf(const std::optional<QString> &text, const std::array<std::optional<QString>, 4> &fields)
{
    if (text)
        return *text;
    QStringList shown;
    for (const std::optional<QString> &field : fields)
        if (field && !base::trimSpace(*field).isEmpty())
            shown << *field;
    return shown.join(QStringLiteral("\n\n"));
}

QStringList suggestionsOf(const QStringList &candidates)
{
    QStringList out;
    for (const QString &candidate : candidates) {
        const QString trimmed = base::trimSpace(candidate);
        // Drops blank candidates and those of a single character, which also hides a suggestion
        // whose first letter has just arrived.
        if (trimmed.size() > 1)
            out << trimmed;
        if (out.size() == kSuggestionsMax)
            break;
    }
    return out;
}

IvraChatReading readingOf(const Value &value)
{
    // Valid JSON that is not an object, such as a list, gives an empty reading.
    if (!value.isMap())
        return {};
    IvraChatReading reading;
    if (const Value data = value["data"]; data.isMap()) {
        const Value text = data["text"];
        std::array<std::optional<QString>, 4> fields;
        for (size_t i = 0; i < kFieldKeys.size(); ++i)
            if (const Value field = data[kFieldKeys[i].toString()]; field.isString())
                fields[i] = field.toString();
        reading.text = visibleOf(text.isString() ? std::optional(text.toString()) : std::nullopt, fields);
    }
    QStringList candidates;
    const Value suggested = value["suggested_responses"]; // the list lives in it
    for (const Value &element : suggested.toList())
        if (element.isString())
            candidates << element.toString();
    reading.suggestions = suggestionsOf(candidates);
    return reading;
}

char16_t unescaped(QChar c)
{
    switch (c.unicode()) {
    case u'n':
        return u'\n';
    case u't':
        return u'\t';
    case u'r':
        return u'\r';
    case u'b':
        return u'\b';
    case u'f':
        return u'\f';
    default:
        return c.unicode(); // '"', '\\', '/' and anything else stand for themselves
    }
}

} // namespace

// Strings are handed to consumeString; everything else moves the state machine one character at a
// time. Once Finished or Broken, further input is ignored, but what was collected before stays
// readable.
void IvraAnswerReader::feed(QStringView piece)
{
    qsizetype i = 0;
    while (i < piece.size()) {
        if (m_mode == Mode::ValueString) {
            consumeString(piece, i);
            continue;
        }
        const QChar c = piece[i];
        switch (m_mode) {
        case Mode::Finished:
        case Mode::Broken:
            return;
        case Mode::KeyString:
            if (m_escape) {
                m_key += c;
                m_escape = false;
            } else if (c == u'\\') {
                m_escape = true;
            } else if (c == u'"') {
                m_stack.back().key = m_key;
                m_mode = Mode::Colon;
            } else {
                m_key += c;
            }
            ++i;
            continue;
        case Mode::Scalar:
            // A scalar has no closing mark, so the character after it ends it. In "12}" the brace
            // is not consumed here: it is looked at again in AfterValue, where it closes the
            // object.
            if (c == u',' || c == u'}' || c == u']' || isSpace(c)) {
                m_slot = Slot::None;
                endValue();
                continue; // the character belongs to what follows the value
            }
            ++i;
            continue;
        default:
            break;
        }
        ++i;
        if (isSpace(c))
            continue;
        switch (m_mode) {
        case Mode::Start:
            if (c == u'{') {
                m_stack.push_back({ true, Role::Root, {} });
                m_mode = Mode::KeyOrEnd;
            } else {
                m_mode = Mode::Broken;
            }
            break;
        case Mode::Value:
            // Lets a list end where a value could start, as in an empty list.
            if (c == u']' && !m_stack.back().object)
                closeContainer(c);
            else
                beginValue(c);
            break;
        case Mode::KeyOrEnd:
        case Mode::Key:
            if (c == u'"') {
                m_key.clear();
                m_escape = false;
                m_mode = Mode::KeyString;
            } else if (c == u'}') {
                closeContainer(c);
            } else {
                m_mode = Mode::Broken;
            }
            break;
        case Mode::Colon:
            m_mode = c == u':' ? Mode::Value : Mode::Broken;
            break;
        case Mode::AfterValue:
            if (c == u',')
                m_mode = m_stack.back().object ? Mode::Key : Mode::Value;
            else if (c == u'}' || c == u']')
                closeContainer(c);
            else
                m_mode = Mode::Broken;
            break;
        default:
            break;
        }
    }
}

// Only strings directly inside the data object or the suggestions list get a slot; the same key
// deeper down or elsewhere is read past.
IvraAnswerReader::Slot IvraAnswerReader::slotForValue() const
{
    const Frame &top = m_stack.back();
    if (top.role == Role::Suggestions)
        return Slot::Suggestion;
    if (top.role != Role::Data)
        return Slot::None;
    if (top.key == u"text")
        return Slot::Text;
    // Relies on the slots from Title to Body being consecutive and in the order of kFieldKeys.
    for (size_t i = 0; i < kFieldKeys.size(); ++i)
        if (top.key == kFieldKeys[i])
            return Slot(int(Slot::Title) + int(i));
    return Slot::None;
}

// Null when the current string is not collected. For a suggestion, beginValue must already have
// appended the entry that last() returns.
QString *IvraAnswerReader::slotText(Slot slot)
{
    switch (slot) {
    case Slot::Text:
        return m_text ? &*m_text : nullptr;
    case Slot::Title:
    case Slot::Subtitle:
    case Slot::Description:
    case Slot::Body: {
        std::optional<QString> &field = m_fields[size_t(int(slot) - int(Slot::Title))];
        return field ? &*field : nullptr;
    }
    case Slot::Suggestion:
        return &m_suggestions.last();
    case Slot::None:
        break;
    }
    return nullptr;
}

// Called with the first character of a value, while the top frame still holds the key it belongs
// to. It resets what the value replaces, picks the slot and chooses the next mode.
void IvraAnswerReader::beginValue(QChar c)
{
    Frame &top = m_stack.back();
    const bool isString = c == u'"';
    // A repeated key replaces what its earlier value gave, as decoding keeps the last one.
    if (top.role == Role::Root && top.key == u"data") {
        m_dataIsMap = c == u'{';
        m_text.reset();
        m_fields = {};
        ++m_revision;
    } else if (top.role == Role::Root && top.key == u"suggested_responses") {
        m_suggestions.clear();
    }
    m_slot = slotForValue();
    if (m_slot == Slot::Text) {
        // Starts as an empty string rather than absent, so that slotText has something to append
        // to; a value of another kind leaves it absent.
        m_text = isString ? std::optional(QString()) : std::nullopt;
        ++m_revision;
    } else if (m_slot >= Slot::Title && m_slot <= Slot::Body) {
        m_fields[size_t(int(m_slot) - int(Slot::Title))] = isString ? std::optional(QString()) : std::nullopt;
        ++m_revision;
    } else if (m_slot == Slot::Suggestion && isString) {
        m_suggestions.append(QString());
    }
    if (isString) {
        m_escape = false;
        m_hex.clear();
        m_highSurrogate = QChar();
        m_mode = Mode::ValueString;
    } else if (c == u'{' || c == u'[') {
        const bool object = c == u'{';
        // Worked out before push_back, which may move the frames and leave top dangling.
        Role role = Role::Other;
        if (top.role == Role::Root && object && top.key == u"data")
            role = Role::Data;
        else if (top.role == Role::Root && !object && top.key == u"suggested_responses")
            role = Role::Suggestions;
        m_slot = Slot::None;
        m_stack.push_back({ object, role, {} });
        m_mode = object ? Mode::KeyOrEnd : Mode::Value;
    } else {
        m_mode = Mode::Scalar;
    }
}

void IvraAnswerReader::endValue()
{
    // An empty stack means the root object has just closed.
    m_mode = m_stack.empty() ? Mode::Finished : Mode::AfterValue;
}

void IvraAnswerReader::closeContainer(QChar c)
{
    // A brace must close an object and a bracket a list; a mismatch stops the reading.
    if (m_stack.back().object != (c == u'}')) {
        m_mode = Mode::Broken;
        return;
    }
    m_stack.pop_back();
    endValue();
}

void IvraAnswerReader::appendDecoded(QString decoded)
{
    if (QString *target = slotText(m_slot)) {
        target->append(decoded);
        if (m_slot != Slot::Suggestion)
            ++m_revision;
    }
}

void IvraAnswerReader::consumeString(QStringView piece, qsizetype &i)
{
    while (i < piece.size()) {
        const QChar c = piece[i];
        if (!m_hex.isNull()) {
            m_hex += c;
            ++i;
            if (m_hex.size() < 4)
                continue;
            bool ok = false;
            const QChar unit(char16_t(m_hex.toUShort(&ok, 16)));
            m_hex = QString();
            if (unit.isHighSurrogate()) {
                m_highSurrogate = unit; // held back until its pair comes: never shown alone
            } else if (unit.isLowSurrogate() && !m_highSurrogate.isNull()) {
                appendDecoded(QString(m_highSurrogate) + unit);
                m_highSurrogate = QChar();
            } else {
                m_highSurrogate = QChar();
                appendDecoded(QString(unit));
            }
            continue;
        }
        if (m_escape) {
            m_escape = false;
            ++i;
            if (c == u'u') {
                m_hex = QStringLiteral(""); // not null: the digits follow
                m_hex.reserve(4);
                continue;
            }
            // Anything but a low half drops the waiting high half.
            m_highSurrogate = QChar();
            appendDecoded(QString(QChar(unescaped(c))));
            continue;
        }
        if (c == u'"') {
            ++i;
            m_slot = Slot::None;
            endValue();
            return;
        }
        if (c == u'\\') {
            m_escape = true;
            ++i;
            continue;
        }
        m_highSurrogate = QChar();
        // Plain characters are appended as one run, up to the next quote or backslash.
        qsizetype end = i + 1;
        while (end < piece.size() && piece[end] != u'"' && piece[end] != u'\\')
            ++end;
        if (QString *target = slotText(m_slot)) {
            target->append(piece.sliced(i, end - i));
            // The revision counts changes to the text and the fields; a growing suggestion does
            // not raise it.
            if (m_slot != Slot::Suggestion)
                ++m_revision;
        }
        i = end;
    }
}

// May be called between pieces: it builds a fresh reading and leaves the collected state as it is.
IvraChatReading IvraAnswerReader::reading() const
{
    IvraChatReading reading;
    if (m_dataIsMap) {
        reading.text = visibleOf(m_text, m_fields);
        // A raw pair cut between pieces: its first half waits for the second.
        if (!reading.text.isEmpty() && reading.text.back().isHighSurrogate())
            reading.text.chop(1);
    }
    reading.suggestions = suggestionsOf(m_suggestions);
    return reading;
}

IvraChatReading ivraChatRead(const QString &answer)
{
    if (base::trimSpace(answer).isEmpty())
        return {};
    if (const std::optional<Value> whole = Value::parseJson(answer))
        return readingOf(*whole);
    // An answer that does not parse as a whole, for example one cut off after {"data":{"text":"Hi,
    // still yields the text "Hi".
    IvraAnswerReader reader;
    reader.feed(answer);
    return reader.reading();
}

} // namespace ivra::chat
