/*
 * Shows coloured messages as snack bars through the messenger found for a context widget. Both
 * entry points build their content and hand it to showToast, which hides the current bar before
 * showing the new one. The lasting variant passes a duration of 0 and adds a close button that
 * acts on its own content only.
 */
#include "toast.h"

#include "colors.h"
#include "round_icon.h"

#include <i18n/text_pick.h>
#include <ui/overlay/messenger.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace ivra::kit {

namespace {

// A floating snack bar keeps this much room to the window's edges.
const QMargins kFloatingMargin(15, 5, 15, 10);
constexpr double kCloseSize = 30;

// Created without a parent; in the lasting toast, adding it to the row makes it a child of
// content.
QLabel *messageLabel(const QString &message)
{
    const IvraToastStyle st;
    auto *label = new QLabel(message);
    label->setWordWrap(true);
    label->setFont(i18n::ivraFont(st.textSize, st.textWeight).font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

void showToast(ui::Messenger *messenger, QWidget *content, bool error, int durationMs)
{
    const IvraToastStyle st;
    messenger->hideCurrentSnackBar();
    messenger->showSnackBar(content,
        { .durationMs = durationMs,
            .backgroundColor = error ? kRed : kGreen,
            .margin = kFloatingMargin,
            .cornerRadius = st.radius });
}

} // namespace

void ivraToast(const QWidget *context, const QString &message, bool error)
{
    ui::Messenger *messenger = ui::Messenger::of(context);
    if (!messenger)
        return;
    showToast(messenger, messageLabel(message), error, IvraToastStyle().durationMs);
}

void ivraLastingToast(const QWidget *context, const QString &message, bool error)
{
    ui::Messenger *messenger = ui::Messenger::of(context);
    if (!messenger)
        return;
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The stretch gives the message the spare width, so the button keeps its size beside a text
    // that wraps.
    row->addWidget(messageLabel(message), 1);
    // The callback holds weak pointers, which turn null if the content or the messenger is deleted
    // first.
    const QPointer<QWidget> shown(content);
    row->addWidget(new IvraRoundIcon(
                       content, kRoundIconStyle, icons::round::kClose,
                       [messenger = QPointer<ui::Messenger>(messenger), shown] {
                           // If another message has taken the place of this one, a late click must
                           // not close the newer bar.
                           if (messenger && shown && messenger->currentSnackBar() == shown)
                               messenger->hideCurrentSnackBar();
                       },
                       kCloseSize),
        0, Qt::AlignTop);
    showToast(messenger, content, error, 0);
}

} // namespace ivra::kit
