/*
 * Answers the background-time channel: "begin" and "end" succeed with an empty value, and any
 * other method name gets the channel's not-implemented result.
 */
#include "background_time_host.h"

#include "host_method_channel.h"

namespace ivra::ui {

Result<Value> backgroundTimeHost(const QString &method, const Value &arguments)
{
    Q_UNUSED(arguments);
    if (method == QLatin1String("begin") || method == QLatin1String("end"))
        return Value();
    return HostMethodChannel::notImplemented(QString::fromLatin1(kBackgroundTimeChannel), method);
}

} // namespace ivra::ui
