#include "background_time.h"

#include <ui/device/method_channel.h>

namespace ivra::kit {

namespace {

// The reply and any failure are of no use: the app runs on either way.
QCoro::Task<> tell(ui::MethodChannel *host, QString method)
{
    (void)co_await host->invoke(std::move(method));
}

} // namespace

QCoro::Task<> IvraBackgroundTime::begin(ui::MethodChannel *host)
{
    // Counted before the host answers, so the matching end is sent even when begin failed.
    if (++s_depth == 1)
        co_await tell(host, QStringLiteral("begin"));
}

QCoro::Task<> IvraBackgroundTime::end(ui::MethodChannel *host)
{
    if (s_depth == 0)
        co_return;
    if (--s_depth == 0)
        co_await tell(host, QStringLiteral("end"));
}

} // namespace ivra::kit
