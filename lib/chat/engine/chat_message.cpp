/*
 * Converts a chat message to the map kept in a saved conversation and back. Short keys hold the
 * fields, and those that are unset are left out. Reading is strict about texts, where a wrong type
 * rejects the message, and lenient about flags.
 */
#include "chat_message.h"

namespace ivra::chat {

namespace {

// A missing flag or one of another type counts as false.
bool isTrue(const Value &value)
{
    return value.isBool() && value.toBool();
}

// An optional text field: absent stays absent; another kind is a damaged document.
bool readText(const ValueMap &saved, const char *key, std::optional<QString> &out)
{
    const Value *value = saved.find(QString::fromLatin1(key));
    if (!value || value->isNull())
        return true;
    if (!value->isString())
        return false;
    out = value->toString();
    return true;
}

} // namespace

ValueMap IvraChatMessage::toSaved() const
{
    // The file's data and the busy and failed states are not written, so a reopened message has
    // the file's name without its content.
    ValueMap saved { { "ai", ai }, { "t", text } };
    if (image)
        saved.insert(QStringLiteral("img"), *image);
    if (fileName)
        saved.insert(QStringLiteral("file"), *fileName);
    if (hidden)
        saved.insert(QStringLiteral("h"), true);
    if (!chips.isEmpty())
        saved.insert(QStringLiteral("chips"), Value(chips));
    return saved;
}

std::optional<IvraChatMessage> IvraChatMessage::fromSaved(const ValueMap &saved)
{
    IvraChatMessage message;
    std::optional<QString> text;
    if (!readText(saved, "t", text) || !readText(saved, "img", message.image)
        || !readText(saved, "file", message.fileName))
        return std::nullopt;
    message.ai = isTrue(saved.value(QStringLiteral("ai")));
    message.text = text.value_or(QString());
    message.hidden = isTrue(saved.value(QStringLiteral("h")));
    const Value chips = saved.value(QStringLiteral("chips")); // the list lives in it
    // A chip that is not a string is kept as its JSON text instead of being dropped.
    for (const Value &chip : chips.toList())
        message.chips << chip.toString(chip.toJsonText());
    return message;
}

} // namespace ivra::chat
