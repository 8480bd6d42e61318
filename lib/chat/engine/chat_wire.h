#pragma once

#include "chat_message.h"

#include <chat/engine/api/chat_topic.h>

#include <core/value.h>

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace ivra::chat {

using IvraChatMessages = std::vector<std::shared_ptr<IvraChatMessage>>;

// Who the tutor talks to, read when a request is built.
struct IvraChatProfile {
    QString firstName; // empty when unknown
    QString major; // the studentsMajor setting
    QString language; // the interface language code of ivraLang ("en", "ar", ...)
};

// The first word of the user name, else of the display name, cut to 20 characters; empty when
// both are blank or the name is an e-mail address.
[[nodiscard]] QString ivraChatFirstName(const QString &userName, const QString &displayName);

// "flashcard set", "lecture recording", "quiz", or "solved question" for any other kind.
[[nodiscard]] QString ivraChatKindWord(const QString &kind);

// The hidden request that opens a chat about a topic.
[[nodiscard]] QString ivraChatOpening(const IvraChatTopic &topic, const QString &firstName);

// The system texts: who the tutor is and how it answers; what the topic is.
[[nodiscard]] QString ivraChatPersona(const IvraChatProfile &profile);
[[nodiscard]] QString ivraChatContext(const IvraChatTopic &topic);

// The request's message list for the last message of messages (the one being answered, left
// out): the persona, the topic, then the last 18 usable messages, files in full only in the
// last 6 of them.
[[nodiscard]] Value ivraChatWire(
    const IvraChatMessages &messages, const std::optional<IvraChatTopic> &topic, const IvraChatProfile &profile);

} // namespace ivra::chat
