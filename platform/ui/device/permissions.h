#pragma once

#include <qcoro/qcorotask.h>

namespace ivra::ui {

enum class Permission { Microphone, Camera, Notifications };
enum class PermissionStatus { Granted, Denied, PermanentlyDenied };

class Permissions {
public:
    virtual ~Permissions() = default;
    [[nodiscard]] virtual PermissionStatus status(Permission permission) const = 0;
    // Asks the user where the platform does; completes with the answer.
    virtual QCoro::Task<PermissionStatus> request(Permission permission) = 0;
};

} // namespace ivra::ui
