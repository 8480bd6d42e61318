#pragma once

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>

namespace ivra::kit {

// A button's asynchronous action; none means the button is disabled.
using AsyncAction = std::function<QCoro::Task<>()>;

// The press handling the generated buttons share. With the indicator on, a press while the
// action runs is ignored, and loading ends when the action ends, failed or not, unless the
// button is gone by then. With it off, every press starts the action.
class LoadingAction final : public QObject {
    Q_OBJECT
public:
    LoadingAction(QObject *parent, AsyncAction action, bool showLoadingIndicator);

    void setAction(AsyncAction action) { m_action = std::move(action); }
    [[nodiscard]] bool isEnabled() const { return bool(m_action); }
    [[nodiscard]] bool isLoading() const { return m_loading; }

    void press();

Q_SIGNALS:
    void loadingChanged(bool loading);

private:
    static QCoro::Task<> run(QPointer<LoadingAction> self, AsyncAction action);
    void setLoading(bool loading);

    AsyncAction m_action;
    bool m_showLoadingIndicator;
    bool m_loading = false;
};

} // namespace ivra::kit
