#include "confirm.h"

#include "dialog_frame.h"
#include "ghost_button.h"
#include "sheet_style.h"
#include "sheet_texts.h"

#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>

#include <ui/overlay/dialogs.h>

#include <QHBoxLayout>

namespace ivra::kit {

namespace {

constexpr double kButtonHeight = 52;

QWidget *buildDialog(const IvraConfirmOptions &options)
{
    auto *buttons = new QWidget;
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto *cancel = new IvraGhostButton(buttons,
        {
            .label = options.cancelLabel.value_or(sheets::_x(QStringLiteral("cancel"))),
            .onTap = [buttons] { sheets::closeOwnRoute(buttons, Value(false)); },
            .height = kButtonHeight,
            .haptics = options.haptics,
        });
    IvraGlowButtonOptions confirm {
        .label = options.confirmLabel,
        .onTap = [buttons] { sheets::closeOwnRoute(buttons, Value(true)); },
        .height = kButtonHeight,
    };
    if (options.danger) {
        confirm.color = sheets::kDanger;
        confirm.textColor = Qt::white;
    }
    auto *button = new IvraGlowButton(buttons, kGlowButtonStyle, std::move(confirm));
    row->addWidget(cancel, 1);
    row->addWidget(button, 1);

    auto *frame = new IvraDialogFrame(nullptr,
        {
            .child = buttons,
            .title = options.title,
            .message = options.message,
            .icon = options.icon,
            .accent = options.danger ? sheets::kDanger : sheets::kAccent,
            .haptics = options.haptics,
        });
    frame->shadows().cast(button);
    return frame;
}

} // namespace

QCoro::Task<bool> ivraConfirm(QWidget *context, IvraConfirmOptions options)
{
    // Named: GCC 12 destroys the temporaries of a co_await expression twice, and the lambda's
    // copy of the texts with them.
    const ui::WidgetBuilder builder = [options] { return buildDialog(options); };
    const Value result = co_await ui::showDialog(context, builder);
    co_return result == Value(true);
}

} // namespace ivra::kit
