/*
 * Opens the thinking screen as a dialog route and keeps a guarded pointer to it, through which
 * close() removes that one route.
 */
#include "thinking_dialog.h"

#include "thinking_screen.h"

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/overlay/dialogs.h>

namespace ivra::kit {

ThinkingDialog::ThinkingDialog(QWidget *context, const IvraThinkingTexts &texts, int seconds, ui::Haptics *haptics)
{
    ui::DialogOptions options = ui::DialogOptions::general();
    options.transitionMs = kTransitionMs;
    m_route = ui::openDialog(
        context, [texts, seconds, haptics] { return new IvraThinkingScreen(nullptr, texts, seconds, haptics); },
        options);
    // Kept apart from m_route, which also turns null when the route is destroyed later: close()
    // answers differently in the two cases.
    m_opened = m_route != nullptr;
}

bool ThinkingDialog::close()
{
    if (!m_opened)
        return true;
    if (!m_route || !m_route->isActive())
        return false;
    m_route->navigator()->removeRoute(m_route);
    return true;
}

} // namespace ivra::kit
