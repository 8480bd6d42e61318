#include "background_time.h"

#include <ui/device/device.h>

namespace ivra::kit {

namespace {

// The reply and any failure are of no use: the app runs on either way.
QCoro::Task<> tell(QString method)
{
    (void)co_await ui::device().backgroundTime().invoke(std::move(method));
}

} // namespace

QCoro::Task<> IvraBackgroundTime::begin()
{
    // Counted before the host answers, so the matching end is sent even when begin failed.
    if (++s_depth == 1)
        co_await tell(QStringLiteral("begin"));
}

QCoro::Task<> IvraBackgroundTime::end()
{
    if (s_depth == 0)
        co_return;
    if (--s_depth == 0)
        co_await tell(QStringLiteral("end"));
}

} // namespace ivra::kit
