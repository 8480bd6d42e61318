/*
 * Opens the app's main window with a centred label, then logs the launch location and passes a
 * launch notification to the same function that handles later ones.
 */
#include "app_module.h"

#include <core/log.h>

#include <QFont>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>

namespace ivra::app {

namespace {
// Becomes null by itself when the window is deleted, so it does not dangle after a close.
QPointer<QMainWindow> g_window;
}

void appMain(const LaunchOptions &options)
{
    // Until the start-up sequence exists, one plain window shows that the module is running.
    g_window = new QMainWindow;
    // Closing deletes the window and, with it, the label it owns.
    g_window->setAttribute(Qt::WA_DeleteOnClose);
    g_window->setWindowTitle(QStringLiteral("IvraAI"));
    auto *label = new QLabel(QStringLiteral("IvraAI"), g_window);
    label->setAlignment(Qt::AlignCenter);
    QFont font(QStringLiteral("Outfit"));
    font.setPixelSize(32);
    font.setWeight(QFont::DemiBold);
    label->setFont(font);
    g_window->setCentralWidget(label);
    g_window->resize(430, 932);
    g_window->show();
    if (!options.initialLocation.isEmpty())
        log(QStringLiteral("Launch location: ") + options.initialLocation);
    if (!options.initialNotification.isEmpty())
        openNotification(options.initialNotification);
}

void openLink(const QString &url)
{
    log(QStringLiteral("Opened link: ") + url);
}

void openNotification(const QString &json)
{
    Q_UNUSED(json);
    // Only the event is logged; the payload stays out of the log.
    log(QStringLiteral("Opened notification"));
}

} // namespace ivra::app
