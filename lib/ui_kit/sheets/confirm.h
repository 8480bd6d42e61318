#pragma once

#include <ui/device/haptics.h>

#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

class QWidget;

namespace ivra::kit {

struct IvraConfirmOptions {
    QString title;
    QString message;
    uint icon = 0;
    QString confirmLabel;
    std::optional<QString> cancelLabel = {}; // absent: "Cancel" in the interface language
    bool danger = false; // red accent and a red confirm button
    ui::GivenHaptics haptics; // feels the cancel button's tap; nullptr: not felt
};

// Asks a yes-or-no question in a dark dialog. True only when the confirm button was pressed;
// cancel, a tap outside or the back gesture give false.
QCoro::Task<bool> ivraConfirm(QWidget *context, IvraConfirmOptions options);

} // namespace ivra::kit
