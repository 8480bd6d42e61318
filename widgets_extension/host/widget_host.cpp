/*
 * Keeps the desktop's widgets: for each placement show() makes a slot, which follows the timeline,
 * and a window, which draws it. The host owns both, the windows through m_windows and the slots as
 * its QObject children. Adding, removing or dragging a widget ends in save(), which writes the
 * whole list anew from the slots, so a slot's position must be current before that. Reload notices
 * go from the watcher to the slots of the named kind, and each slot then tells its window.
 */
#include "widget_host.h"
#include "widgets_log.h"

#include <core/clock.h>
#include <model/palette.h>
#include <model/texts.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QSystemTrayIcon>

#include <algorithm>

namespace ivra::widgets {

namespace {

constexpr int kWindowGap = 16;
constexpr int kPreviewHeight = 48;

// The key is passed as its own fallback, so a text that is not found shows as its key.
QString text(const char *key)
{
    return ivraLocalizedString(QString::fromLatin1(key), QString::fromLatin1(key));
}

QString widgetTitle(const IvraWidgetKind &kind, IvraFamily family)
{
    const QString name = ivraLocalizedString(kind.nameKey, kind.nameKey);
    if (kind.families.size() == 1)
        return name;
    // A family named small is looked up as family_small. The joined string is a temporary that
    // lives until the end of this statement, long enough for c_str().
    return QStringLiteral("%1 (%2)").arg(name, text(("family_" + ivraFamilyName(family).toStdString()).c_str()));
}

// The tray's picture: the flame on the widgets' indigo.
QIcon trayIcon()
{
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(IvraPalette::indigo());
    painter.drawEllipse(QRectF(2, 2, 60, 60));
    ivraDrawSymbol(painter, QRectF(8, 8, 48, 48), IvraSymbol::flame, 40, IvraPalette::amber());
    return QIcon(pixmap);
}

QIcon preview(IvraKindId kind, IvraFamily family, const QDateTime &now)
{
    IvraRenderRequest request { .kind = kind, .family = family };
    request.entry = IvraProvider::snapshot({ .isPreview = true }, now);
    // Twice the menu's height in pixels: a design height of 160 would give 48 / 160 * 2 = 0.6, so
    // an image 96 pixels high that counts as 48 at a ratio of 2.
    request.scale = qreal(kPreviewHeight) / ivraDesignSize(family).height() * 2;
    QImage image = ivraRender(request).image;
    // Sharp on a screen of twice the density, the menu's icon size on others.
    image.setDevicePixelRatio(2);
    return QIcon(QPixmap::fromImage(image));
}

// The placements file keeps no more widgets: one past them would show now and be dropped at
// the next start.
bool roomForAnother(qsizetype shown)
{
    if (shown < kMaxPlacements)
        return true;
    log(lcWidgets(), QStringLiteral("widgets: %1 widgets are on the desktop, no more is added").arg(kMaxPlacements));
    return false;
}

} // namespace

void ivraOpenThroughHost(const QUrl &url)
{
    // The host beside this program (installed or in the build tree), else the one on PATH.
    const QString dir = QCoreApplication::applicationDirPath();
    // The environment's choice wins: the steps below look further only while program is empty, so
    // the first executable candidate also ends the search.
    QString program = qEnvironmentVariable("IVRA_HOST_PROGRAM");
    for (const QString &candidate : { dir + QStringLiteral("/ivra"), dir + QStringLiteral("/../host/ivra") }) {
        if (program.isEmpty() && QFileInfo(candidate).isExecutable())
            program = candidate;
    }
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("ivra"));
    // The link is passed as one argument with no shell in between, so its & and ? need no quoting.
    if (program.isEmpty() || !QProcess::startDetached(program, { url.toString(QUrl::FullyEncoded) }))
        log(lcWidgets(), QStringLiteral("widgets: cannot start the app's host program ivra"));
}

WidgetHost::WidgetHost(QString placementsPath, LinkOpener openLink, qreal scale, QObject *parent)
    : QObject(parent)
    , m_placementsPath(std::move(placementsPath))
    , m_openLink(std::move(openLink))
    , m_scale(scale)
    , m_watcher(this)
{
    connect(&m_watcher, &ReloadWatcher::reloadRequested, this, &WidgetHost::reloadKind);
}

// Defined here because the header only forward-declares QMenu, and destroying m_trayMenu needs the
// whole type.
WidgetHost::~WidgetHost() = default;

QList<WidgetWindow *> WidgetHost::windows() const
{
    QList<WidgetWindow *> out;
    for (const auto &window : m_windows)
        out << window.get();
    return out;
}

void WidgetHost::start(const std::optional<IvraPlacement> &asked)
{
    // The counters are remembered before any slot loads its timeline, so a payload written in
    // between brings a reload instead of being missed.
    m_watcher.start();
    // A first start asked for one widget shows that one, not the default ones.
    QList<IvraPlacement> placements;
    // Without a file, loading would give the default widgets, so a first start with asked skips
    // it.
    if (!asked || QFileInfo::exists(m_placementsPath))
        placements = ivraLoadPlacements(m_placementsPath);
    if (asked && roomForAnother(placements.size()))
        placements << *asked;
    for (const IvraPlacement &placement : placements)
        show(placement);
    setUpTray();
    // Stores the places show() has just picked, so the next start puts the widgets back there.
    save();
}

WidgetWindow *WidgetHost::show(const IvraPlacement &placement)
{
    auto *slot = new WidgetSlot(placement, this);
    auto *window = new WidgetWindow(slot, m_scale);
    // The window is not in m_windows yet, so freePosition() does not count it as its own
    // neighbour.
    window->move(placement.position.value_or(freePosition(window->size())));
    m_windows.emplace_back(window);
    // The slot gets the place really used, also when the placement had none, as save() reads it
    // from the slot.
    slot->setPosition(window->pos());
    connect(window, &WidgetWindow::linkActivated, this, [this](const QUrl &url) { m_openLink(url); });
    connect(window, &WidgetWindow::moved, this, [this, window](const QPoint &position) {
        window->widgetSlot()->setPosition(position);
        save();
    });
    connect(window, &WidgetWindow::menuRequested, this,
        [this, window](const QPoint &globalPos) { showMenu(window, globalPos); });
    window->show();
    return window;
}

void WidgetHost::addWidget(IvraKindId kind, IvraFamily family)
{
    if (!roomForAnother(qsizetype(m_windows.size())))
        return;
    show({ kind, family, std::nullopt });
    save();
}

void WidgetHost::removeWidget(WidgetWindow *window)
{
    // A window that is not in the list, such as one already removed, is left alone.
    const auto owned = std::ranges::find(m_windows, window, &std::unique_ptr<WidgetWindow>::get);
    if (owned == m_windows.end())
        return;
    window->hide();
    // The window may be asking from its own menu: it goes, with its slot, once that returns.
    if (WidgetSlot *slot = window->widgetSlot())
        slot->deleteLater();
    // release() empties the pointer, so erase() does not delete the window at once, and save()
    // then writes the list without it.
    owned->release()->deleteLater();
    m_windows.erase(owned);
    save();
}

void WidgetHost::save()
{
    QList<IvraPlacement> placements;
    for (const auto &window : m_windows) {
        if (window->widgetSlot())
            placements << window->widgetSlot()->placement();
    }
    if (!ivraSavePlacements(m_placementsPath, placements))
        log(lcWidgets(), QStringLiteral("widgets: placements not saved to ") + m_placementsPath);
}

void WidgetHost::reloadKind(const QString &kind)
{
    for (const auto &window : m_windows) {
        if (window->widgetSlot() && window->widgetSlot()->kind().kind == kind)
            window->widgetSlot()->reload();
    }
}

QPoint WidgetHost::freePosition(const QSize &size) const
{
    // Down the right edge of the screen from the top; when a column is full, the next one to
    // its left. The first gap where the widget touches no other one wins.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    const auto blocker = [this](const QRect &place) -> const WidgetWindow * {
        // Widened by the gap on each side, so a place counts as taken when a window is nearer than
        // 16 pixels.
        const QRect spaced = place.adjusted(-kWindowGap, -kWindowGap, kWindowGap, kWindowGap);
        for (const auto &window : m_windows) {
            if (window->geometry().intersects(spaced))
                return window.get();
        }
        return nullptr;
    };
    // With an area of 1280 by 800 and a widget of 160 by 160, right() is 1279 and the first column
    // is at x = 1279 - 16 - 160 = 1103. The places there have y = 16, 192, 368 and 544; the next,
    // 720, would end past the limit of 783.
    for (int x = area.right() - kWindowGap - size.width(); x >= area.left() + kWindowGap;) {
        int nextColumn = x;
        for (int y = area.top() + kWindowGap; y + size.height() <= area.bottom() - kWindowGap;) {
            const WidgetWindow *taken = blocker(QRect(QPoint(x, y), size));
            if (!taken)
                return { x, y };
            // Jumps just below the blocking window: one at y = 16 that is 160 high has bottom()
            // 175, so y becomes 192. Each jump moves down by at least a pixel, so the loop ends.
            y = taken->geometry().bottom() + 1 + kWindowGap;
            // Keeps the leftmost column any blocker asks for: one at x = 1103 gives 1103 - 16 -
            // 160 = 927. A blocker reaches into the widened place, so this is less than x and the
            // outer loop moves on.
            nextColumn = std::min(nextColumn, taken->geometry().left() - kWindowGap - size.width());
        }
        if (nextColumn == x)
            break; // the screen is shorter than the widget
        x = nextColumn;
    }
    // A full screen: the top right corner, over the others.
    return { area.right() - kWindowGap - size.width(), area.top() + kWindowGap };
}

void WidgetHost::fillMenu(QMenu *menu, WidgetWindow *window)
{
    QMenu *add = menu->addMenu(text("menu_add"));
    // The gallery: each choice shows its preview, the sample while nobody is signed in.
    add->setStyleSheet(QStringLiteral("QMenu { icon-size: %1px; }").arg(kPreviewHeight));
    const QDateTime now = clock().now();
    for (const IvraWidgetKind &kind : ivraWidgetKinds()) {
        for (IvraFamily family : kind.families) {
            // id and family are captured by value, because the action runs after this loop has
            // ended.
            QAction *action = add->addAction(
                widgetTitle(kind, family), this, [this, id = kind.id, family] { addWidget(id, family); });
            action->setIcon(preview(kind.id, family, now));
        }
    }
    if (window) {
        // The QPointer turns null if the window is deleted while the menu is open, and the action
        // then does nothing.
        menu->addAction(text("menu_remove"), this, [this, window = QPointer(window)] {
            if (window)
                removeWidget(window);
        });
    }
    menu->addSeparator();
    menu->addAction(text("menu_quit"), this, &WidgetHost::quitRequested);
}

void WidgetHost::showMenu(WidgetWindow *window, const QPoint &globalPos)
{
    // Has no parent, and popup() returns at once, so the menu must delete itself when it closes.
    auto *menu = new QMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fillMenu(menu, window);
    menu->popup(globalPos);
}

void WidgetHost::setUpTray()
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    // The tray icon does not take ownership of its context menu, so the host keeps it. It is
    // filled once and belongs to no window, hence no remove entry; a window's menu is built anew
    // at each opening.
    m_trayMenu = std::make_unique<QMenu>();
    fillMenu(m_trayMenu.get(), nullptr);
    m_tray = new QSystemTrayIcon(trayIcon(), this);
    m_tray->setToolTip(QStringLiteral("IvraAI"));
    m_tray->setContextMenu(m_trayMenu.get());
    m_tray->show();
}

} // namespace ivra::widgets
