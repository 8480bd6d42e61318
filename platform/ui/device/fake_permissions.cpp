/*
 * Answers from a status map that request() updates with the scripted answers.
 */
#include "fake_permissions.h"

namespace ivra::ui {

PermissionStatus FakePermissions::status(Permission permission) const
{
    const auto it = m_status.find(permission);
    return it == m_status.end() ? PermissionStatus::Granted : it->second;
}

QCoro::Task<PermissionStatus> FakePermissions::request(Permission permission)
{
    m_requests.push_back(permission);
    const auto answer = m_answers.find(permission);
    // Without a scripted answer the status stays as it was: Denied before, Denied after.
    if (answer != m_answers.end())
        m_status[permission] = answer->second;
    co_return status(permission);
}

} // namespace ivra::ui
