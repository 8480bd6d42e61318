/*
 * Turns a chat into the message list of an AI request, and writes the English prompts that go with
 * it. ivraChatWire puts the persona first, then the topic if there is one, then the recent
 * history, passing each message to a helper that shapes it by role. The persona text asks for a
 * JSON answer, and earlier answers are sent back in that same JSON shape, so the two have to
 * change together. Nothing is kept between calls: a request depends only on the arguments.
 */
#include "chat_wire.h"

#include "chat_texts.h"

#include <base/ecma_regex.h>

#include <QRegularExpression>

namespace ivra::chat {

namespace {

constexpr qsizetype kFirstNameMax = 20;
// Both limits count messages of the filtered history, not of the whole chat, and the recent ones
// are the tail of the same window. kRecentMax therefore has an effect only while it is below
// kHistoryMax.
constexpr qsizetype kHistoryMax = 18;
constexpr qsizetype kRecentMax = 6;
const QString kQuote = QStringLiteral("\"");

ValueMap textPart(const QString &text)
{
    return ValueMap { { "type", "text" }, { "text", text } };
}

ValueMap systemMessage(const QString &text)
{
    return ValueMap { { "role", "system" }, { "content", ValueList { textPart(text) } } };
}

// The tutor's earlier answer, in the shape it was asked to answer in.
ValueMap assistantMessage(const IvraChatMessage &message)
{
    // The keys repeat what ivraChatPersona asks for: the reply in data.text and the follow-ups in
    // suggested_responses. The map is then sent as JSON text inside a text part, not as a nested
    // object, because that is how the tutor's answer is written.
    const Value answer = ValueMap { { "type", "TextMessage" },
        { "data", ValueMap { { "type", "TextMessage" }, { "text", message.text } } },
        { "suggested_responses", Value(message.chips) } };
    return ValueMap { { "role", "assistant" }, { "content", ValueList { textPart(answer.toJsonText()) } } };
}

// Needs message.fileName to be set, which userMessage checks before the call. A file is sent in
// full only if it is recent and its data is still in memory; otherwise a short note with its name
// takes its place, so the tutor still knows it was there.
ValueMap filePart(const IvraChatMessage &message, bool recent)
{
    const QString &name = *message.fileName;
    // Being recent isn't enough: a message read back from storage has no file data, so it gets the
    // note even when it is the newest one.
    if (recent && message.fileData) {
        if (message.fileData->startsWith(QStringLiteral("data:application/pdf")))
            return ValueMap { { "type", "file" },
                { "file", ValueMap { { "filename", name }, { "file_data", *message.fileData } } } };
        return textPart(QStringLiteral("File ") + kQuote + name + kQuote + QStringLiteral(":\n") + *message.fileData);
    }
    return textPart(
        QStringLiteral("[The student attached the file ") + kQuote + name + kQuote + QStringLiteral(" earlier.]"));
}

// The student's message as parts; absent when it has none.
std::optional<ValueMap> userMessage(const IvraChatMessage &message, bool recent)
{
    ValueList parts;
    if (message.fileName)
        parts.emplace_back(filePart(message, recent));
    if (!message.text.isEmpty())
        parts.emplace_back(textPart(message.text));
    if (message.image)
        parts.emplace_back(
            ValueMap { { "type", "image_url" }, { "image_url", ValueMap { { "url", *message.image } } } });
    // A message without file, text and image would otherwise go out with an empty content list;
    // the caller skips it instead.
    if (parts.empty())
        return std::nullopt;
    return ValueMap { { "role", "user" }, { "content", std::move(parts) } };
}

} // namespace

QString ivraChatFirstName(const QString &userName, const QString &displayName)
{
    static const QRegularExpression spaces = base::ecmaRegex(u"\\s+");
    QString name = base::trimSpace(userName);
    if (name.isEmpty())
        name = base::trimSpace(displayName);
    if (name.isEmpty() || name.contains(u'@'))
        return {};
    // The name is already trimmed and not empty, so a gap can't be at its start and the first word
    // has at least one character: "Anna Maria" becomes "Anna".
    const QRegularExpressionMatch gap = spaces.match(name);
    return ivraCutText(gap.hasMatch() ? name.left(gap.capturedStart()) : name, kFirstNameMax);
}

QString ivraChatKindWord(const QString &kind)
{
    if (kind == QStringLiteral("flashcards"))
        return QStringLiteral("flashcard set");
    if (kind == QStringLiteral("recording"))
        return QStringLiteral("lecture recording");
    if (kind == QStringLiteral("quiz"))
        return QStringLiteral("quiz");
    return QStringLiteral("solved question");
}

QString ivraChatOpening(const IvraChatTopic &topic, const QString &firstName)
{
    const QString kind = ivraChatKindWord(topic.kind());
    return QStringLiteral("(The student just tapped ") + kQuote + QStringLiteral("Ask IvraAI") + kQuote
        + QStringLiteral(" on this ") + kind + QStringLiteral(". Start the conversation: greet ")
        + (firstName.isEmpty() ? QStringLiteral("them") : firstName)
        + QStringLiteral(" in a few words, say in one or two sentences what this ") + kind
        + QStringLiteral(" is about and what matters most in it, then ask what they would like help with. At most 60 "
                         "words.)");
}

QString ivraChatPersona(const IvraChatProfile &profile)
{
    QString text = QStringLiteral("You are IvraAI, the friendly AI tutor in the IvraAI study app. You explain clearly "
                                  "and warmly, like a great private tutor, and you never make things up. ");
    if (!profile.firstName.isEmpty())
        text += QStringLiteral("The student is called ") + profile.firstName + QStringLiteral(". ");
    const QString major = base::trimSpace(profile.major);
    // These two settings name no subject, so the sentence is left out. The match is exact, after
    // trimming.
    if (!major.isEmpty() && major != QStringLiteral("Welcome") && major != QStringLiteral("Other"))
        text += QStringLiteral("They study ") + major + QStringLiteral(". ");
    text += QStringLiteral("Write every reply in ") + ivraChatLanguageName(profile.language);
    text += QStringLiteral(
                ", unless the student writes to you in another language; then use theirs. Keep replies short and easy "
                "to read: at most about 8 sentences, short paragraphs or numbered steps, **bold** for key terms. "
                "Write maths in LaTeX between $ signs. No tables and no code blocks unless asked. When the student "
                "sends a photo or a file, read it carefully and use it. Answer in the JSON format you were given: "
                "type ")
        + kQuote + QStringLiteral("TextMessage") + kQuote
        + QStringLiteral(", with your whole reply in data.text. In suggested_responses give exactly 3 short follow-ups "
                         "the student might tap next, written as the student would say them, at most 5 words each, "
                         "in the language of your reply.");
    return text;
}

QString ivraChatContext(const IvraChatTopic &topic)
{
    QString text = QStringLiteral("The student opened this chat from a ") + ivraChatKindWord(topic.kind())
        + QStringLiteral(" in IvraAI");
    if (!topic.title().isEmpty())
        text += QStringLiteral(": ") + kQuote + topic.title() + kQuote;
    return text + QStringLiteral(". Their questions are about it unless they say otherwise. Here it is:\n<<<\n")
        + topic.material() + QStringLiteral("\n>>>");
}

Value ivraChatWire(
    const IvraChatMessages &messages, const std::optional<IvraChatTopic> &topic, const IvraChatProfile &profile)
{
    ValueList wire { systemMessage(ivraChatPersona(profile)) };
    if (topic)
        wire.emplace_back(systemMessage(ivraChatContext(*topic)));
    std::vector<const IvraChatMessage *> history;
    // The bound is i + 1 < size and not i < size - 1, because the size is unsigned and size - 1
    // would wrap to a huge number for an empty chat.
    for (size_t i = 0; i + 1 < messages.size(); ++i) {
        const IvraChatMessage &m = *messages[i];
        // Failed messages and tutor messages without text are dropped before counting, so they
        // don't use up places in the window.
        if (!m.failed && (!m.ai || !m.text.isEmpty()))
            history.push_back(&m);
    }
    // With 25 usable messages, from is 7 and indexes 7 to 24 are sent; with 18 or fewer, from is
    // 0.
    const size_t from = history.size() > size_t(kHistoryMax) ? history.size() - size_t(kHistoryMax) : 0;
    for (size_t i = from; i < history.size(); ++i) {
        const IvraChatMessage &m = *history[i];
        // With 25 messages this holds from index 19 on, since 25 - 19 is 6.
        const bool recent = history.size() - i <= size_t(kRecentMax);
        if (m.ai)
            wire.emplace_back(assistantMessage(m));
        else if (std::optional<ValueMap> user = userMessage(m, recent))
            wire.emplace_back(std::move(*user));
    }
    return wire;
}

} // namespace ivra::chat
