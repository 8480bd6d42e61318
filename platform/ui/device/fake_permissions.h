#pragma once

#include "permissions.h"

#include <map>
#include <vector>

namespace ivra::ui {

// Answers what the test scripted (granted unless told otherwise); a request's answer becomes
// the permission's status, as on a phone.
class FakePermissions final : public Permissions {
public:
    void setStatus(Permission permission, PermissionStatus status) { m_status[permission] = status; }
    void setRequestAnswer(Permission permission, PermissionStatus answer) { m_answers[permission] = answer; }

    [[nodiscard]] PermissionStatus status(Permission permission) const override;
    QCoro::Task<PermissionStatus> request(Permission permission) override;
    [[nodiscard]] const std::vector<Permission> &requests() const { return m_requests; }

private:
    std::map<Permission, PermissionStatus> m_status;
    std::map<Permission, PermissionStatus> m_answers;
    std::vector<Permission> m_requests;
};

} // namespace ivra::ui
