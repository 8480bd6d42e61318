/*
 * Answers channel calls by running a handler in this process, without waiting on anything.
 */
#include "host_method_channel.h"

namespace ivra::ui {

HostMethodChannel::HostMethodChannel(QString name, Handler handler)
    : MethodChannel(std::move(name))
    , m_handler(std::move(handler))
{
}

QCoro::Task<Result<Value>> HostMethodChannel::invoke(QString method, Value arguments)
{
    // Calling an empty std::function would throw, so a channel without a handler answers with an
    // error.
    if (!m_handler) {
        co_return Error { QStringLiteral("missing-plugin"),
            QStringLiteral("No handler for method %1 on channel %2").arg(method, name()), {} };
    }
    co_return m_handler(method, arguments);
}

// For handlers to return on an unknown method; invoke() does not add it.
Error HostMethodChannel::notImplemented(const QString &channel, const QString &method)
{
    return Error { QStringLiteral("not-implemented"),
        QStringLiteral("Method %1 is not implemented on channel %2").arg(method, channel), {} };
}

} // namespace ivra::ui
