#pragma once

#include "method_channel.h"

#include <QHash>

#include <optional>
#include <vector>

namespace ivra::ui {

// Records every call and answers null, a scripted reply per method, or a scripted error.
class FakeMethodChannel final : public MethodChannel {
public:
    struct Call {
        QString method;
        Value arguments;
    };

    using MethodChannel::MethodChannel;
    QCoro::Task<Result<Value>> invoke(QString method, Value arguments = {}) override;

    void setReply(const QString &method, Value reply) { m_replies.insert(method, std::move(reply)); }
    void setFailure(std::optional<Error> failure) { m_failure = std::move(failure); }
    [[nodiscard]] const std::vector<Call> &calls() const { return m_calls; }
    [[nodiscard]] QStringList methods() const;

private:
    std::vector<Call> m_calls;
    QHash<QString, Value> m_replies;
    std::optional<Error> m_failure;
};

} // namespace ivra::ui
