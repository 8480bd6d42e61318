/*
 * Collects the Tab-focusable descendants of a widget in one trip round the focus chain.
 */
#include "tab_stops.h"

#include <QWidget>

namespace ivra::ui {

QList<QWidget *> tabStopsWithin(const QWidget *root)
{
    QList<QWidget *> stops;
    // The chain is a ring through the whole window, so it leads back to root and also passes
    // widgets outside it.
    for (QWidget *w = root->nextInFocusChain(); w != root; w = w->nextInFocusChain()) {
        if (root->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus))
            stops.append(w);
    }
    return stops;
}

} // namespace ivra::ui
