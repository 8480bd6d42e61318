/*
 * Wraps a child widget and opens the page that an opened notification names. After the first show
 * it handles the message that started the app, then listens for those opened while it runs. Both
 * go through handleMessage, which lets a message id through once, and on to
 * handlePushNotificationData, which builds the parameters behind a loading view and pushes the
 * page. These steps are static and hold a QPointer, because the widget can be gone after a wait.
 */
#include "push_notifications_handler.h"

#include "push_page_map.h"

#include <shell/router/app_router.h>
#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/emblem.h>
#include <ui_kit/theme/theme.h>

#include <firebase/firebase_app.h>
#include <firebase/messaging.h>

#include <ui/navigation/router.h>

#include <QPainter>
#include <QScopeGuard>
#include <QSet>
#include <QStackedLayout>
#include <app/app_log.h>

namespace ivra::app {

namespace {

constexpr double kLogoWidthShare = 0.4;
const QString kInitialPageNameKey = QStringLiteral("initialPageName");

// One set for the whole app: the first handler to see a message takes it.
QSet<QString> &handledMessageIds()
{
    static QSet<QString> ids;
    return ids;
}

PushNotificationsHandler::ReadyNotificationHandler &readyNotificationHandler()
{
    static PushNotificationsHandler::ReadyNotificationHandler handler;
    return handler;
}

// The theme's primary colour with the app's logo in the middle, 40 % of the width.
class LoadingView final : public QWidget {
public:
    explicit LoadingView(QWidget *parent)
        : QWidget(parent)
        , m_logo(kit::ivraAssetPath(kit::kIvraLogoAsset))
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.fillRect(rect(), kit::FlutterFlowTheme::of().primary());
        if (m_logo.isNull())
            return;
        const QSizeF box(width() * kLogoWidthShare, height());
        // In a view of 1000 by 600 a square logo becomes 400 by 400; in a low, wide view the
        // height is the limit instead.
        const QSizeF size = QSizeF(m_logo.size()).scaled(box, Qt::KeepAspectRatio);
        p.drawPixmap(QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size), m_logo,
            QRectF(m_logo.rect()));
    }

private:
    QPixmap m_logo;
};

} // namespace

// Both views stay in the stack, so the child is hidden and not rebuilt while the loading view
// shows.
PushNotificationsHandler::PushNotificationsHandler(QWidget *child, QWidget *parent)
    : QWidget(parent)
    , m_child(child)
    , m_stack(new QStackedLayout(this))
    , m_loadingView(new LoadingView(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_child);
    m_stack->addWidget(m_loadingView);
    m_stack->setCurrentWidget(m_child);
}

void PushNotificationsHandler::setReadyNotificationHandler(ReadyNotificationHandler handler)
{
    readyNotificationHandler() = std::move(handler);
}

void PushNotificationsHandler::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Later shows stop here; otherwise the start message would be asked for again and the listener
    // set up again.
    if (std::exchange(m_firstFrameSeen, true))
        return;
    QMetaObject::invokeMethod(
        this, [this] { (void)handleOpenedPushNotification(this); }, Qt::QueuedConnection);
}

void PushNotificationsHandler::setLoading(bool loading)
{
    m_loading = loading;
    m_stack->setCurrentWidget(loading ? m_loadingView : m_child);
}

QCoro::Task<> PushNotificationsHandler::handleOpenedPushNotification(QPointer<PushNotificationsHandler> self)
{
    // Tests that build pages without a cloud project have no notifications to hand out.
    if (!firebase::FirebaseApp::isInitialized())
        co_return;
    firebase::Messaging &messaging = firebase::Messaging::instance();
    const std::optional<firebase::RemoteMessage> initial = co_await messaging.getInitialMessage();
    // Handled even when the widget is gone by now; the router then stands in as the context.
    if (initial)
        handleMessage(self, *initial);
    if (self)
        self->m_opened = messaging.onMessageOpenedApp().listen(
            [handler = self.data()](const firebase::RemoteMessage &message) { handleMessage(handler, message); });
}

void PushNotificationsHandler::handleMessage(
    QPointer<PushNotificationsHandler> self, const firebase::RemoteMessage &message)
{
    if (handledMessageIds().contains(message.messageId))
        return;
    // Taken before any waiting, so the other handlers that see it now skip it.
    handledMessageIds().insert(message.messageId);
    (void)handlePushNotificationData(std::move(self), message.data);
}

// Takes its arguments by value, because the coroutine can outlive the caller's message.
QCoro::Task<> PushNotificationsHandler::handlePushNotificationData(
    QPointer<PushNotificationsHandler> self, ValueMap data)
{
    QWidget *context = self ? static_cast<QWidget *>(self.data()) : shell::appRouter();
    // A handler that returns true has dealt with the notification, so no page is opened and no
    // loading view appears.
    if (readyNotificationHandler() && readyNotificationHandler()(context, data))
        co_return;
    if (self)
        self->setLoading(true);
    // Runs on every way out from here, failures included. It refers to the coroutine's own self,
    // which reads as null once the widget is deleted.
    const auto clearLoading = qScopeGuard([&self] {
        if (self)
            self->setLoading(false);
    });

    // The data comes from outside the app: a malformed parameter map opens the page without
    // parameters, a parameter naming a document the page must not open opens nothing.
    const ValueMap parameters = backend::getInitialParameterData(data);
    const Value pageName = data.value(kInitialPageNameKey);
    if (!pageName.isString() || pageName.toString().isEmpty()) {
        log(lcApp(), QStringLiteral("Error: the notification names no page"));
        co_return;
    }
    const QString name = pageName.toString();
    // There are two ways to fail: an empty optional ends quietly, while a failed result is logged.
    // Nothing is pushed in either case.
    std::optional<QCoro::Task<Result<backend::ParameterData>>> building = buildPushParameters(name, parameters);
    if (!building)
        co_return;
    const Result<backend::ParameterData> built = co_await std::move(*building);
    if (!built) {
        log(lcApp(), QStringLiteral("Error: ") + built.error().message);
        co_return;
    }
    // The push comes before the guard runs, so the loading view stays until the page has been
    // asked for. Without a router nothing opens.
    if (ui::Router *router = shell::routerFor(self))
        (void)router->pushNamed(name, {}, Value(built->extra()), built->pathParameters());
}

} // namespace ivra::app
