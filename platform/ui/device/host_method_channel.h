#pragma once

#include "method_channel.h"

#include <functional>

namespace ivra::ui {

// The host side lives in this process: a handler answers each call at once.
class HostMethodChannel final : public MethodChannel {
public:
    using Handler = std::function<Result<Value>(const QString &method, const Value &arguments)>;

    HostMethodChannel(QString name, Handler handler);
    QCoro::Task<Result<Value>> invoke(QString method, Value arguments = {}) override;

    [[nodiscard]] static Error notImplemented(const QString &channel, const QString &method);

private:
    Handler m_handler;
};

} // namespace ivra::ui
