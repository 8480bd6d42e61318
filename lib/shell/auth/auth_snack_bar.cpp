/*
 * Wraps a widget in a callback that looks up its messenger at each call and falls back to the
 * global one.
 */
#include "auth_snack_bar.h"

#include <ui/overlay/messenger.h>

#include <QPointer>
#include <QWidget>

namespace ivra::shell {

backend::AuthNotice authSnackBar(QWidget *context)
{
    return [context = QPointer<QWidget>(context)](const QString &text) {
        ui::Messenger *messenger = context ? ui::Messenger::of(context) : nullptr;
        if (!messenger)
            messenger = ui::Messenger::global();
        // With neither messenger the text is dropped.
        if (!messenger)
            return;
        messenger->hideCurrentSnackBar();
        messenger->showSnackBar(text);
    };
}

} // namespace ivra::shell
