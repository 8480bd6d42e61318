#pragma once

#include <core/error.h>
#include <core/value.h>

#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::ui {

// A named line to the host program: the app invokes a method with arguments and gets the
// host's reply, or an Error ("missing-plugin" without a host handler, "not-implemented" for a
// method the host does not know).
class MethodChannel {
public:
    explicit MethodChannel(QString name)
        : m_name(std::move(name))
    {
    }
    virtual ~MethodChannel() = default;

    [[nodiscard]] const QString &name() const { return m_name; }
    virtual QCoro::Task<Result<Value>> invoke(QString method, Value arguments = {}) = 0;

private:
    QString m_name;
};

} // namespace ivra::ui
