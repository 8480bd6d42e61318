/*
 * Logs each call, then answers with the scripted failure or the method's reply.
 */
#include "fake_method_channel.h"

#include <QStringList>

namespace ivra::ui {

QCoro::Task<Result<Value>> FakeMethodChannel::invoke(QString method, Value arguments)
{
    m_calls.push_back({ method, std::move(arguments) });
    // One failure covers all methods and wins over a scripted reply.
    if (m_failure)
        co_return *m_failure;
    co_return m_replies.value(method);
}

QStringList FakeMethodChannel::methods() const
{
    QStringList out;
    for (const Call &call : m_calls)
        out.append(call.method);
    return out;
}

} // namespace ivra::ui
