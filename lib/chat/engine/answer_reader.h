#pragma once

#include <core/value.h>

#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <vector>

namespace ivra::chat {

// What the student sees of an answer: the reply text and up to three suggestions.
struct IvraChatReading {
    QString text;
    QStringList suggestions;
    friend bool operator==(const IvraChatReading &, const IvraChatReading &) = default;
};

// Reads a structured answer {"type", "data": {"text"}, "suggested_responses"} while it streams,
// one piece at a time: the text so far is what a cut-off answer says with its open string and
// brackets closed and its last member kept. Each piece is scanned once, so a long reply costs
// its length, not its length times its number of pieces.
class IvraAnswerReader {
public:
    void feed(QStringView piece);

    [[nodiscard]] IvraChatReading reading() const;
    // Changes whenever the visible text may have changed.
    [[nodiscard]] quint64 revision() const { return m_revision; }

private:
    enum class Mode {
        Start,
        Value,
        KeyOrEnd,
        Key,
        Colon,
        AfterValue,
        KeyString,
        ValueString,
        Scalar,
        Finished,
        Broken
    };
    enum class Role { Root, Data, Suggestions, Other };
    enum class Slot { None, Text, Title, Subtitle, Description, Body, Suggestion };
    struct Frame {
        bool object;
        Role role;
        QString key;
    };

    void beginValue(QChar c);
    void endValue();
    [[nodiscard]] Slot slotForValue() const;
    [[nodiscard]] QString *slotText(Slot slot);
    void consumeString(QStringView piece, qsizetype &i);
    void appendDecoded(QString decoded);
    void closeContainer(QChar c);

    Mode m_mode = Mode::Start;
    std::vector<Frame> m_stack;
    QString m_key; // the key being read
    Slot m_slot = Slot::None; // where the string or scalar being read goes
    bool m_escape = false;
    QString m_hex; // the digits of a \u escape so far
    QChar m_highSurrogate; // an escaped high surrogate waiting for its pair

    // What has been read, as the complete value would hold it.
    bool m_dataIsMap = false;
    std::optional<QString> m_text; // data.text, when it is a text
    std::array<std::optional<QString>, 4> m_fields; // data.title, subtitle, description, body
    QStringList m_suggestions;
    quint64 m_revision = 0;
};

// The whole answer read at once: decoded as JSON, or read as a cut-off answer when it is not.
[[nodiscard]] IvraChatReading ivraChatRead(const QString &answer);

} // namespace ivra::chat
