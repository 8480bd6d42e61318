#include "toast.h"

#include "colors.h"

#include <i18n/text_pick.h>
#include <ui/overlay/messenger.h>

#include <QLabel>

namespace ivra::kit {

namespace {

// A floating snack bar keeps this much room to the window's edges.
const QMargins kFloatingMargin(15, 5, 15, 10);

} // namespace

void ivraToast(const QWidget *context, const QString &message, bool error)
{
    ui::Messenger *messenger = ui::Messenger::of(context);
    if (!messenger)
        return;
    const IvraToastStyle st;
    auto *label = new QLabel(message);
    label->setWordWrap(true);
    label->setFont(i18n::ivraFont(st.textSize, st.textWeight).font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    messenger->hideCurrentSnackBar();
    messenger->showSnackBar(label,
        { .durationMs = st.durationMs,
            .backgroundColor = error ? kRed : kGreen,
            .margin = kFloatingMargin,
            .cornerRadius = st.radius });
}

} // namespace ivra::kit
