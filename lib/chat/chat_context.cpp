/*
 * Binds the chat's context to the running app as a set of functions over the backend, the app
 * state and the store.
 */
#include "chat_context.h"

#include "conversations.h"

#include <backend/auth/auth_util.h>
#include <base/app_state.h>
#include <i18n/text_pick.h>

namespace ivra::chat {

IvraChatContext IvraChatContext::app(const base::FFAppState &state, firebase::Firestore &store)
{
    // state and store are captured by reference and must outlive the context; user and profile are
    // looked up at each call, so later changes are seen.
    return {
        .call =
            [](Value messages) {
                return backend::OpenAIAPIGroup::createStructuredChatCompletionCall.call(std::move(messages));
            },
        .profile =
            [&state] {
                return IvraChatProfile { ivraChatFirstName(state.userName(), backend::currentUserDisplayName()),
                    state.studentsMajor(), i18n::ivraLang() };
            },
        .user = [] { return backend::currentUserReference(); },
        .newConversation = [&store] { return ivraNewConversationRef(store); },
        .store = &store,
    };
}

} // namespace ivra::chat
