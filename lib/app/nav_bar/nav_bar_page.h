#pragma once

#include <core/change_notifier.h>

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

class QGridLayout;

namespace ivra::ui {
enum class AppLifecycleState;
}

namespace ivra::app {

class NavBottomBar;
class NavRail;

// The screen a signed-in user lives in: four tabs with a rail on wide screens and a bottom bar
// on narrow ones. Each tab is built on first visit and then kept off stage with its animations
// paused.
class NavBarPage final : public QWidget {
    Q_OBJECT
public:
    explicit NavBarPage(QWidget *parent = nullptr, std::optional<QString> initialPage = std::nullopt);

    // Any code may ask for a tab here; the open shell takes the request and clears it, a shell
    // opened later takes it after its first frame.
    [[nodiscard]] static ValueNotifier<std::optional<QString>> &tabRequest();
    // Asks for the whiteboard tab.
    static QString openTab();

    [[nodiscard]] const QString &currentTab() const { return m_currentTab; }
    // The tab's live page; null when it is not built.
    [[nodiscard]] QWidget *tabPage(const QString &tab) const;
    // Tabs built and kept, in the order first visited.
    [[nodiscard]] const QStringList &visitedTabs() const { return m_visited; }
    [[nodiscard]] NavRail *rail() const { return m_rail; }
    [[nodiscard]] NavBottomBar *bottomBar() const { return m_bottomBar; }

    void selectTab(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void switchTo(const QString &tab);
    void showCurrentTab();
    void applyScreenWidth();
    void updateLabels();
    void takeTabRequest();
    void takeWidgetAction();
    void onLifecycle(ui::AppLifecycleState state);
    void afterFirstFrame();

    QString m_currentTab;
    QStringList m_visited;
    QHash<QString, QPointer<QWidget>> m_offstage; // "tab-" wrappers of the kept tabs
    QWidget *m_body;
    QGridLayout *m_stack;
    NavRail *m_rail;
    NavBottomBar *m_bottomBar;
    bool m_firstFrameSeen = false;
};

} // namespace ivra::app
