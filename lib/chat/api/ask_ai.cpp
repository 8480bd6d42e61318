/*
 * Hands a topic to the chat page through one static slot.
 */
#include "ask_ai.h"

#include <shell/router/app_router.h>

#include <ui/device/haptics.h>
#include <ui/navigation/router.h>

namespace ivra::chat {

std::optional<IvraChatTopic> IvraAskAI::pending;

void IvraAskAI::open(QWidget *context, ui::Haptics &haptics, IvraChatTopic topic)
{
    haptics.lightImpact();
    // Stored before the push, so the page being opened can already take it; without a router it
    // stays pending.
    pending = std::move(topic);
    if (ui::Router *router = shell::routerFor(context))
        (void)router->pushNamed(QStringLiteral("chat"));
}

std::optional<IvraChatTopic> IvraAskAI::take()
{
    return std::exchange(pending, std::nullopt);
}

} // namespace ivra::chat
