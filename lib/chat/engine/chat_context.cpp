#include "chat_context.h"

#include "conversations.h"

#include <backend/auth/auth_util.h>
#include <base/app_state.h>
#include <firebase/firebase_app.h>
#include <i18n/text_pick.h>

namespace ivra::chat {

IvraChatContext IvraChatContext::app(const base::FFAppState &state, firebase::FirebaseApp &firebase)
{
    firebase::Firestore &store = firebase.firestore();
    return {
        .call =
            [app = backend::AppHandle(&firebase)](Value messages) {
                return backend::OpenAIAPIGroup::createStructuredChatCompletionCall.call(app, std::move(messages));
            },
        .profile =
            [&state] {
                return IvraChatProfile { ivraChatFirstName(state.userName(), backend::currentUserDisplayName()),
                    state.studentsMajor(), i18n::ivraLang() };
            },
        .user = [] { return backend::currentUserReference(); },
        .newConversation = [&store] { return ivraNewConversationRef(store); },
        .store = &store,
        .firebase = &firebase,
    };
}

} // namespace ivra::chat
