#pragma once

#include <firebase/remote_message.h>

#include <core/subscription.h>
#include <core/value.h>

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

class QStackedLayout;

namespace ivra::app {

// What every routed page is shown in: after its first frame it opens the page named by the
// notification whose tap launched the app, then by each one tapped while the app runs. A
// message id is handled once in the whole app, by the first handler that sees it. While a
// notification is being turned into navigation, a full-screen loading view covers the page.
class PushNotificationsHandler final : public QWidget {
    Q_OBJECT
public:
    // Takes a notification's data before the page map does; true when it opened something.
    using ReadyNotificationHandler = std::function<bool(QWidget *context, const ValueMap &data)>;

    // Takes child over.
    explicit PushNotificationsHandler(QWidget *child, QWidget *parent = nullptr);

    [[nodiscard]] QWidget *child() const { return m_child; }
    [[nodiscard]] bool isLoading() const { return m_loading; }

    // The ready notifications of generated sets and lessons plug in here; none: every
    // notification goes to the page map.
    static void setReadyNotificationHandler(ReadyNotificationHandler handler);

protected:
    void showEvent(QShowEvent *event) override;

private:
    static QCoro::Task<> handleOpenedPushNotification(QPointer<PushNotificationsHandler> self);
    static void handleMessage(QPointer<PushNotificationsHandler> self, const firebase::RemoteMessage &message);
    static QCoro::Task<> handlePushNotificationData(QPointer<PushNotificationsHandler> self, ValueMap data);
    void setLoading(bool loading);

    QWidget *m_child;
    QStackedLayout *m_stack;
    QWidget *m_loadingView;
    bool m_loading = false;
    bool m_firstFrameSeen = false;
    Subscription m_opened;
};

} // namespace ivra::app
