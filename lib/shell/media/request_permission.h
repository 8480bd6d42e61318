#pragma once

#include <ui/device/permissions.h>

#include <qcoro/qcorotask.h>

namespace ivra::shell {

inline constexpr ui::Permission notificationsPermission = ui::Permission::Notifications;
inline constexpr ui::Permission microphonePermission = ui::Permission::Microphone;

// Asks the system, through permissions, for permission and completes once the user has answered;
// callers read the status themselves where they need it.
QCoro::Task<> requestPermission(ui::Permissions *permissions, ui::Permission permission);

} // namespace ivra::shell
