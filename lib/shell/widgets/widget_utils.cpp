#include "widget_utils.h"

#include <ui/device/device.h>

#include <QLineEdit>
#include <QUrl>
#include <QWidget>

namespace ivra::shell {

std::optional<QRect> getWidgetBoundingBox(const QWidget *widget)
{
    if (!widget || !widget->isVisible() || widget->size().isEmpty())
        return std::nullopt;
    // Both corners are mapped, so a page drawn larger by the wide-screen zoom gives its
    // rectangle as seen.
    return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->mapToGlobal(QPoint(widget->width(), widget->height())))
        .adjusted(0, 0, -1, -1);
}

Result<void> launchURL(const QString &url)
{
    const auto failure = [&url](const QString &cause) {
        return Error { .code = QStringLiteral("launch-failed"),
            .message = QStringLiteral("Could not launch ") + url + QStringLiteral(": ") + cause };
    };
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.scheme().isEmpty())
        return failure(QStringLiteral("not a valid address"));
    ui::UrlLauncher &launcher = ui::device().urlLauncher();
    if (!launcher.canLaunch(parsed))
        return failure(QStringLiteral("this kind of address is not opened by the app"));
    if (!launcher.launch(parsed))
        return failure(QStringLiteral("no application could open it"));
    return {};
}

QWidget *addWalkthrough(QWidget *widget, const QString &key, const QObject *walkthroughController)
{
    if (widget && walkthroughController)
        widget->setObjectName(key);
    return widget;
}

QString text(const QLineEdit *controller)
{
    return controller ? controller->text() : QString();
}

} // namespace ivra::shell
