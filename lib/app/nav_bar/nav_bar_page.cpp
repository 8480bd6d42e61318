/*
 * Holds the app's tabs and switches between them on a rail or bar tap, a tab request or a widget
 * action. These lead to showCurrentTab(), which builds a tab's page on its first visit and
 * afterwards just shows or hides it, so a tab keeps its widgets while another is in front. The
 * screen width decides between rail and bottom bar. Requests made before the page was shown are
 * picked up by afterFirstFrame().
 */
#include "nav_bar_page.h"

#include "nav_bottom_bar.h"
#include "nav_rail.h"
#include "nav_style.h"
#include "nav_tabs.h"

#include <app/app_log.h>
#include <app/app_services.h>
#include <home/engine/home_widgets.h>
#include <home/engine/streak.h>
#include <i18n/localizations.h>
#include <shell/router/tab_request.h>
#include <ui_kit/framing/wide_body.h>

#include <ui/animation/ticker_mode.h>
#include <ui/device/device.h>
#include <ui/layout/media_query.h>

#include <core/detached.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace ivra::app {

NavBarPage::NavBarPage(QWidget *parent, std::optional<QString> initialPage)
    : QWidget(parent)
    , m_currentTab(initialPage.value_or(kHomeTab))
    , m_body(new QWidget(this))
    , m_stack(new QGridLayout(m_body))
    , m_rail(new NavRail(this))
    , m_bottomBar(new NavBottomBar(this))
{
    m_stack->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(m_rail);
    row->addWidget(new kit::IvraWideBody(this, m_body), 1);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(row, 1);
    column->addWidget(m_bottomBar);
    // The rail and the bar lie over the tabs: a card's shadow goes under their edges.
    m_rail->raise();
    m_bottomBar->raise();

    connect(m_rail, &NavRail::tabSelected, this, &NavBarPage::selectTab);
    connect(m_bottomBar, &NavBottomBar::tabSelected, this, &NavBarPage::selectTab);
    connect(&tabRequest(), &ChangeNotifier::changed, this, &NavBarPage::takeTabRequest);
    connect(&home::IvraHomeWidgets::pendingAction(), &ChangeNotifier::changed, this, &NavBarPage::takeWidgetAction);
    connect(&i18n::FFLocalizations::localeChanged(), &ChangeNotifier::changed, this, &NavBarPage::updateLabels);
    connect(&ui::device().lifecycle(), &ui::AppLifecycle::stateChanged, this, &NavBarPage::onLifecycle);

    showCurrentTab();
    applyScreenWidth();
}

ValueNotifier<std::optional<QString>> &NavBarPage::tabRequest()
{
    return shell::navTabRequest();
}

QString NavBarPage::openTab()
{
    return shell::openWhiteboardTab();
}

QWidget *NavBarPage::tabPage(const QString &tab) const
{
    const QPointer<QWidget> wrapper = m_offstage.value(tab);
    // A tab not visited yet has no wrapper and gives null. The page is the wrapper's one direct
    // child widget, so a search without a name finds it.
    return wrapper ? wrapper->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void NavBarPage::selectTab(int index)
{
    if (index >= 0 && index < int(navTabs().size()))
        switchTo(navTabs()[size_t(index)].name);
}

void NavBarPage::switchTo(const QString &tab)
{
    m_currentTab = tab;
    showCurrentTab();
}

void NavBarPage::showCurrentTab()
{
    // A name that is no tab, from the constructor or a tab request, falls back to home before
    // anything is built for it.
    if (navTabIndex(m_currentTab) < 0)
        m_currentTab = kHomeTab;
    if (!m_visited.contains(m_currentTab)) {
        m_visited.append(m_currentTab);
        auto *wrapper = new QWidget(m_body);
        wrapper->setObjectName(QStringLiteral("tab-") + m_currentTab);
        auto *layout = new QVBoxLayout(wrapper);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(buildTabPage(m_currentTab));
        // The wrappers share one grid cell and so lie on top of one another; the loop below leaves
        // just the current one visible.
        m_stack->addWidget(wrapper, 0, 0);
        m_offstage.insert(m_currentTab, wrapper);
    }
    for (const QString &tab : std::as_const(m_visited)) {
        QWidget *wrapper = m_offstage.value(tab);
        const bool current = tab == m_currentTab;
        // Hidden pages stay alive, so their tickers are switched off to keep animations from
        // running out of sight.
        ui::TickerMode::setEnabled(wrapper, current);
        wrapper->setVisible(current);
    }
    const int index = navTabIndex(m_currentTab);
    m_bottomBar->setCurrentIndex(index);
    updateLabels();
}

void NavBarPage::updateLabels()
{
    const QStringList labels = navTabLabels(i18n::FFLocalizations::of().languageCode());
    m_rail->setTabs(labels, navTabIndex(m_currentTab));
    m_bottomBar->setLabels(labels);
}

void NavBarPage::applyScreenWidth()
{
    const double screenWidth = ui::MediaQuery::of(this).size.width();
    // The rail replaces the bottom bar from kRailMinScreenWidth on, that width included. The width
    // measured is the media query's, not this widget's own.
    const bool wide = screenWidth >= nav::kRailMinScreenWidth;
    m_rail->setFixedWidth(screenWidth >= nav::kWideRailMinScreenWidth ? nav::kWideRailWidth : nav::kRailWidth);
    m_rail->setVisible(wide);
    m_bottomBar->setVisible(!wide);
    update();
}

void NavBarPage::takeTabRequest()
{
    const std::optional<QString> request = tabRequest().value();
    if (!request)
        return;
    // The request was copied above and is cleared before switching, so a notification raised by
    // the clearing finds no value and returns.
    tabRequest().setValue(std::nullopt);
    switchTo(*request);
}

void NavBarPage::takeWidgetAction()
{
    const std::optional<home::IvraWidgetAction> action = home::IvraHomeWidgets::pendingAction().value();
    if (!action)
        return;
    // The tutor action is the shell's own; the home tab carries out every other one.
    const bool tutor = action->action == QStringLiteral("tutor");
    // Any other action stays pending for the home tab to take; clearing it here would lose it.
    if (tutor)
        home::IvraHomeWidgets::pendingAction().setValue(std::nullopt);
    const QString target = tutor ? kWhiteboardTab : kHomeTab;
    if (target != m_currentTab)
        switchTo(target);
}

void NavBarPage::onLifecycle(ui::AppLifecycleState state)
{
    // Coming back to the foreground is marked as well as the first show, since an app left running
    // is not shown anew each day.
    if (state == ui::AppLifecycleState::Resumed)
        startDetached(home::IvraStreak::markVisit(this, homeServices()), lcApp(), QStringLiteral("Streak visit"));
}

void NavBarPage::afterFirstFrame()
{
    takeTabRequest();
    takeWidgetAction();
    startDetached(home::IvraStreak::markVisit(this, homeServices()), lcApp(), QStringLiteral("Streak visit"));
}

void NavBarPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_firstFrameSeen)
        return;
    m_firstFrameSeen = true;
    // Queued, so it runs from the event loop after this show event has been handled; the flag
    // keeps later shows from queueing it again.
    QMetaObject::invokeMethod(this, &NavBarPage::afterFirstFrame, Qt::QueuedConnection);
}

void NavBarPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    applyScreenWidth();
}

void NavBarPage::paintEvent(QPaintEvent *)
{
    // isVisibleTo() asks about the rail relative to this page, so the background follows the width
    // layout and not whether the window is on screen.
    if (!m_rail->isVisibleTo(this))
        return;
    QPainter painter(this);
    painter.fillRect(rect(), nav::kPageBackground);
}

} // namespace ivra::app
