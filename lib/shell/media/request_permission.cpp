#include "request_permission.h"

#include <ui/device/device.h>

namespace ivra::shell {

QCoro::Task<> requestPermission(ui::Permission permission)
{
    co_await ui::device().permissions().request(permission);
}

} // namespace ivra::shell
