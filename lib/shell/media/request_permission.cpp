/*
 * Awaits the permission request and passes no result on; permissions must not be null.
 */
#include "request_permission.h"

namespace ivra::shell {

QCoro::Task<> requestPermission(ui::Permissions *permissions, ui::Permission permission)
{
    co_await permissions->request(permission);
}

} // namespace ivra::shell
