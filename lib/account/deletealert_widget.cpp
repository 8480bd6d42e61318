/*
 * Asks the last question before the account is deleted and runs the deletion from its own button.
 * The dialog stays open and busy while the request runs. A refusal closes it with the error code
 * as its result, by which the settings page decides whether to offer signing in again.
 */
#include "deletealert_widget.h"

#include "account_texts.h"
#include "settings_actions.h"

#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/sheets/dialog_frame.h>
#include <ui_kit/sheets/ghost_button.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/device/device.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QPointer>

namespace ivra::account {

namespace {
constexpr double kButtonHeight = 52;
}

DeletealertWidget::DeletealertWidget(AccountServices services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // Both buttons get the same stretch and the same height, so neither answer stands out by its
    // size.
    row->addWidget(new kit::IvraGhostButton(this,
                       { .label = deletion::_x(QStringLiteral("cancel")),
                           .onTap = [this] { kit::sheets::closeOwnRoute(this); },
                           .height = kButtonHeight,
                           .haptics = &m_services.home.device.haptics() }),
        1);
    m_delete = new kit::IvraGlowButton(this, kit::kGlowButtonStyle,
        { .label = deletion::_x(QStringLiteral("delete")),
            .onTap = [this] { (void)remove(); },
            .height = kButtonHeight,
            .color = kit::sheets::kDanger,
            .textColor = Qt::white });
    row->addWidget(m_delete, 1);
}

QWidget *deleteAlertDialog(AccountServices services)
{
    // The dialog frame wraps the two buttons and adds title, message and icon. The question is
    // kept in a variable because the frame needs its delete button for the shadow below.
    auto *question = new DeletealertWidget(services);
    auto *frame = new kit::IvraDialogFrame(nullptr,
        { .child = question,
            .title = deletion::_x(QStringLiteral("title")),
            .message = deletion::_x(QStringLiteral("sub")),
            .icon = icons::round::kDeleteOutline,
            .accent = kit::sheets::kDanger,
            .haptics = &services.home.device.haptics() });
    frame->shadows().cast(question->deleteButton());
    return frame;
}

void DeletealertWidget::setBusy(bool busy)
{
    // Flag and loading state change together: the flag stops a second remove(), the button shows
    // the wait.
    m_busy = busy;
    m_delete->setLoading(busy);
}

QCoro::Task<> DeletealertWidget::remove()
{
    if (m_busy)
        co_return;
    // Set before the first wait, so a second tap that arrives during the request finds m_busy true
    // and returns.
    setBusy(true);
    m_services.home.device.haptics().lightImpact();
    QPointer self(this);
    // Named and moved in: GCC 12 destroys temporaries of a co_await expression twice.
    QPointer<QWidget> context = self.data();
    const Result<void> deleted = co_await deleteAccount(m_services, std::move(context));
    // A success has already taken the app to the signed-out start, closing this dialog.
    if (!self || deleted)
        co_return;
    self->setBusy(false);
    // Reached only after a failure, as error() has meaning only then. The code travels as the
    // dialog's result to AccountsettingWidget::deleteAccount().
    kit::sheets::closeOwnRoute(self, Value(deleted.error().code));
}

} // namespace ivra::account
