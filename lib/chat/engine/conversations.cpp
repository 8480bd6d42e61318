/*
 * Converts a chat to and from its stored Firestore document, and finds such documents by id or
 * page by page. Saving filters out unfinished messages, trims the list and stores the topic as
 * plain fields; restoring rebuilds the messages and the topic from the same keys, so both sides
 * have to agree on them. The page query relies on the "userRef" and "timeEdited" fields written
 * here. Nothing in it writes to the store: the caller gets a map or a reference to work with.
 */
#include "conversations.h"

#include <firebase/firestore/firestore.h>

namespace ivra::chat {

namespace {

constexpr qsizetype kSavedMessagesMax = 80;
const QString kCollection = QStringLiteral("conversations");

// The conversation's title: the topic's, else that of the first thing the student sent.
QString titleOf(const std::vector<const IvraChatMessage *> &visibleStudent, const std::optional<IvraChatTopic> &topic)
{
    if (topic && !topic->title().isEmpty())
        return topic->title();
    if (visibleStudent.empty())
        return ivraChatShortTitle({});
    // A first message without text is titled by its file name, and one with only a photo passes an
    // empty string on.
    const IvraChatMessage &first = *visibleStudent.front();
    return ivraChatShortTitle(first.text.isEmpty() ? first.fileName.value_or(QString()) : first.text);
}

} // namespace

std::optional<ValueMap> ivraConversationDocument(const IvraChatMessages &messages,
    const std::optional<IvraChatTopic> &topic, const DocumentReference &user, Timestamp created, Timestamp edited)
{
    std::vector<const IvraChatMessage *> kept;
    std::vector<const IvraChatMessage *> visibleStudent;
    for (const auto &message : messages) {
        // A streaming answer is incomplete and a failed one has no text, so neither is stored.
        if (message->busy || message->failed)
            continue;
        kept.push_back(message.get());
        // Hidden messages are saved but don't count as something the student sent, so an opening
        // request can't become the title.
        if (!message->ai && !message->hidden)
            visibleStudent.push_back(message.get());
    }
    // A topic alone is enough to save a chat, even before the student has written anything.
    if (visibleStudent.empty() && !topic)
        return std::nullopt;
    ValueList saved;
    // Keeps the newest 80: with 100 kept messages, from is 20. The title still comes from the
    // first visible one, even if that is cut off here.
    const size_t from = kept.size() > size_t(kSavedMessagesMax) ? kept.size() - size_t(kSavedMessagesMax) : 0;
    for (size_t i = from; i < kept.size(); ++i)
        saved.emplace_back(kept[i]->toSaved());
    return ValueMap {
        { "userRef", user },
        { "v", kConversationVersion },
        { "title", titleOf(visibleStudent, topic) },
        { "kind", topic ? topic->kind() : QString() },
        { "topicTitle", topic ? topic->title() : QString() },
        { "topicMaterial", topic ? topic->material() : QString() },
        { "timeCreated", created },
        { "timeEdited", edited },
        { "messages", std::move(saved) },
    };
}

std::optional<IvraRestoredChat> ivraRestoreConversation(const ValueMap &data)
{
    if (data.isEmpty())
        return std::nullopt;
    IvraRestoredChat chat;
    if (const Value created = data.value(QStringLiteral("timeCreated")); created.isTimestamp())
        chat.created = created.toTimestamp();
    const QString material = data.value(QStringLiteral("topicMaterial")).toString();
    // The material decides whether there is a topic, because a chat without one is saved with
    // empty strings in all three fields.
    if (!material.isEmpty())
        chat.topic = IvraChatTopic(data.value(QStringLiteral("kind")).toString(),
            data.value(QStringLiteral("topicTitle")).toString(), material);
    const Value messages = data.value(QStringLiteral("messages")); // the list lives in it
    for (const Value &stored : messages.toList()) {
        // An entry that isn't a map is skipped, while a map that fromSaved rejects makes the whole
        // restore fail.
        if (!stored.isMap())
            continue;
        std::optional<IvraChatMessage> message = IvraChatMessage::fromSaved(stored.toMap());
        if (!message)
            return std::nullopt;
        chat.messages.push_back(std::make_shared<IvraChatMessage>(std::move(*message)));
    }
    return chat;
}

firebase::DocumentRef ivraNewConversationRef(firebase::Firestore &store)
{
    return store.collection(kCollection).doc();
}

firebase::DocumentRef ivraConversationRef(firebase::Firestore &store, const QString &id)
{
    return store.collection(kCollection).doc(id);
}

QCoro::Task<Result<firebase::QuerySnapshot>> ivraConversationPage(
    firebase::Firestore *store, DocumentReference user, std::optional<firebase::DocumentSnapshot> cursor)
{
    // The query is made before the first suspension: store is not used after it.
    firebase::Query query = store->collection(kCollection)
                                .where(QStringLiteral("userRef"), Value(std::move(user)))
                                .orderBy(QStringLiteral("timeEdited"), true)
                                .limit(kHistoryPageSize);
    // The cursor is the last document of the page before, and the new page begins just after it in
    // the "timeEdited" order set above.
    if (cursor)
        query = query.startAfterDocument(std::move(*cursor));
    co_return co_await query.get();
}

} // namespace ivra::chat
