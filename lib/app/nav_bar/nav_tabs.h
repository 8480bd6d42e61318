#pragma once

#include <QString>
#include <QStringList>

#include <array>

class QWidget;

namespace ivra::app {

inline const QString kRecordingsTab = QStringLiteral("recordinglist");
inline const QString kLibraryTab = QStringLiteral("quizzpage2");
inline const QString kHomeTab = QStringLiteral("dashboard");
inline const QString kWhiteboardTab = QStringLiteral("whiteboard");

// One tab of the shell with its Material icon code points.
struct NavTab {
    QString name;
    uint railSelectedIcon;
    uint railIcon;
    uint barSelectedIcon;
    uint barIcon;
};

// The four tabs in bar and rail order.
[[nodiscard]] const std::array<NavTab, 4> &navTabs();
// The tab's position; -1 for a name that is no tab.
[[nodiscard]] int navTabIndex(const QString &name);

// The four labels in tab order for an interface locale's text form ("zh_Hant"); English for
// any locale without its own.
[[nodiscard]] QStringList navTabLabels(const QString &localeText);

// A new page for the tab, as the shell shows it (the recordings list in its in-shell form). The
// router shows the home and library pages alone too.
[[nodiscard]] QWidget *buildTabPage(const QString &tab);

} // namespace ivra::app
