/*
 * Wires a chat context to the running app: answers come from the completion call, and the profile,
 * user and new documents are looked up through callbacks each time they are needed.
 */
#include "chat_context.h"

#include "conversations.h"

#include <backend/auth/session.h>
#include <base/app_state.h>
#include <firebase/firebase_app.h>
#include <i18n/text_pick.h>

namespace ivra::chat {

IvraChatContext IvraChatContext::app(
    const base::FFAppState &state, firebase::FirebaseApp &firebase, const backend::Session &session, const Clock &clock)
{
    firebase::Firestore &store = firebase.firestore();
    // The callbacks hold state, session and the store by reference, and clock is kept as a
    // pointer, so these objects must outlive the context and its copies.
    return {
        .call =
            [app = backend::AppHandle(&firebase)](Value messages) {
                return backend::OpenAIAPIGroup::createStructuredChatCompletionCall.call(app, std::move(messages));
            },
        .profile =
            [&state, &session] {
                return IvraChatProfile { ivraChatFirstName(state.userName(), session.displayName()),
                    state.studentsMajor(), i18n::ivraLang() };
            },
        .user = [&session] { return session.reference(); },
        .newConversation = [&store] { return ivraNewConversationRef(store); },
        .store = &store,
        .firebase = &firebase,
        .clock = &clock,
    };
}

} // namespace ivra::chat
