#pragma once

#include "chat_wire.h"

#include <firebase/firestore/document_ref.h>
#include <firebase/firestore/document_snapshot.h>
#include <firebase/firestore/query_snapshot.h>

#include <core/error.h>
#include <core/value.h>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::chat {

// The saved conversations: one document per chat in "conversations", written whole after every
// answer and listed, newest first, in the history sheet.

inline constexpr qint64 kConversationVersion = 2;
inline constexpr qsizetype kHistoryPageSize = 20;
inline constexpr qsizetype kHistoryReadMax = 60;

// The document of a conversation; absent when there is nothing to save (no visible student
// message and no topic).
[[nodiscard]] std::optional<ValueMap> ivraConversationDocument(const IvraChatMessages &messages,
    const std::optional<IvraChatTopic> &topic, const DocumentReference &user, Timestamp created, Timestamp edited);

// A conversation read back into a chat.
struct IvraRestoredChat {
    std::optional<Timestamp> created; // absent when not stored as a timestamp
    std::optional<IvraChatTopic> topic; // absent without material
    IvraChatMessages messages;
};
// Absent when the document has no data or holds a message of the wrong kind.
[[nodiscard]] std::optional<IvraRestoredChat> ivraRestoreConversation(const ValueMap &data);

// A new document in store's "conversations", its id made by the store.
[[nodiscard]] firebase::DocumentRef ivraNewConversationRef(firebase::Firestore &store);
[[nodiscard]] firebase::DocumentRef ivraConversationRef(firebase::Firestore &store, const QString &id);

// One page of the student's conversations by "timeEdited" descending, after cursor when given.
[[nodiscard]] QCoro::Task<Result<firebase::QuerySnapshot>> ivraConversationPage(
    firebase::Firestore *store, DocumentReference user, std::optional<firebase::DocumentSnapshot> cursor);

} // namespace ivra::chat
