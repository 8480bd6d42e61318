#pragma once

#include "chat_wire.h"

#include <backend/app_handle.h>
#include <backend/cloud/proxy_call.h>

#include <firebase/firestore/document_ref.h>

#include <core/value.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace ivra {
class Clock;
}
namespace ivra::base {
class FFAppState;
}
namespace ivra::backend {
class Session;
}
namespace ivra::firebase {
class FirebaseApp;
class Firestore;
} // namespace ivra::firebase

namespace ivra::chat {

// What a chat engine reaches outside itself: where answers come from, who the student is and
// where conversations are kept. The app's are app(); a test puts fakes in their place.
struct IvraChatContext {
    // The streamed completion call.
    using Call = std::function<QCoro::Task<backend::ApiCallResponse>(Value messages)>;

    Call call;
    // The student as the requests and the greeting name them, read at each use: the name may
    // arrive while the chat is open.
    std::function<IvraChatProfile()> profile;
    // The signed-in student's document, read at each use: their conversations are saved and
    // listed, their photos uploaded under their id; none saves nothing.
    using User = std::function<std::optional<firebase::DocumentRef>()>;
    User user;
    // A new document for a conversation saved for the first time.
    std::function<firebase::DocumentRef()> newConversation;
    // Where the history lists and reopens the saved conversations.
    firebase::Firestore *store = nullptr;
    // The app whose storage keeps the photos the student attaches; none stores nothing.
    backend::AppHandle firebase;
    // What a saved conversation and an attached photo's name are timed by.
    const Clock *clock = nullptr;

    // firebase's proxy call, the profile in state and session, the conversations of session's
    // signed-in user in firebase's document store, timed by clock.
    [[nodiscard]] static IvraChatContext app(const base::FFAppState &state, firebase::FirebaseApp &firebase,
        const backend::Session &session, const Clock &clock);
};

} // namespace ivra::chat
