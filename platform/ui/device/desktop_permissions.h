#pragma once

#include "permissions.h"

#include <functional>

namespace ivra::ui {

// A desktop asks nobody: everything is granted, except a microphone or camera that the
// machine does not have.
class DesktopPermissions final : public Permissions {
public:
    using DeviceProbe = std::function<bool(Permission)>; // whether the hardware is present
    explicit DesktopPermissions(DeviceProbe probe = &hasDevice);

    [[nodiscard]] PermissionStatus status(Permission permission) const override;
    QCoro::Task<PermissionStatus> request(Permission permission) override;

    [[nodiscard]] static bool hasDevice(Permission permission);

private:
    DeviceProbe m_probe;
};

} // namespace ivra::ui
