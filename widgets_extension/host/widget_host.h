#pragma once

#include "placements.h"
#include "reload_watcher.h"
#include "widget_slot.h"
#include "widget_window.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QMenu;
class QSystemTrayIcon;

namespace ivra::widgets {

// The program's own small widget host: one window per placed widget, a tray icon (or each
// window's menu) to add and remove widgets, reloads on the app's notice.
class WidgetHost final : public QObject {
    Q_OBJECT
public:
    using LinkOpener = std::function<void(const QUrl &)>;

    WidgetHost(QString placementsPath, LinkOpener openLink, qreal scale = 1, QObject *parent = nullptr);
    ~WidgetHost() override;

    // Shows the saved widgets and starts following the app's reload notices. asked is added to
    // them; a first start asked for one widget shows that one instead of the default ones.
    void start(const std::optional<IvraPlacement> &asked = std::nullopt);

    void addWidget(IvraKindId kind, IvraFamily family);
    void removeWidget(WidgetWindow *window);

    [[nodiscard]] QList<WidgetWindow *> windows() const;
    [[nodiscard]] ReloadWatcher &watcher() { return m_watcher; }

Q_SIGNALS:
    void quitRequested();

private:
    WidgetWindow *show(const IvraPlacement &placement);
    void save();
    void reloadKind(const QString &kind);
    [[nodiscard]] QPoint freePosition(const QSize &size) const;
    void fillMenu(QMenu *menu, WidgetWindow *window);
    void showMenu(WidgetWindow *window, const QPoint &globalPos);
    void setUpTray();

    QString m_placementsPath;
    LinkOpener m_openLink;
    qreal m_scale = 1;
    ReloadWatcher m_watcher;
    // Top-level windows, so owned here rather than by a parent.
    std::vector<std::unique_ptr<WidgetWindow>> m_windows;
    std::unique_ptr<QMenu> m_trayMenu;
    QSystemTrayIcon *m_tray = nullptr;
};

// Opens a link through the app's host program, which hands it to the running app or starts it.
void ivraOpenThroughHost(const QUrl &url);

} // namespace ivra::widgets
