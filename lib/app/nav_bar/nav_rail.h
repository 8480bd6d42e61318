#pragma once

#include "nav_style.h"
#include "nav_tab_buttons.h"

#include <QPixmap>
#include <QStringList>
#include <QWidget>

namespace ivra::app {

// The tab shell's left rail on wide screens: the app's logo and name over one entry per tab.
class NavRail final : public QWidget {
    Q_OBJECT
public:
    explicit NavRail(QWidget *parent);

    // Stores, names the entries' buttons after the labels and repaints.
    void setTabs(const QStringList &labels, int currentIndex);
    [[nodiscard]] int currentIndex() const { return m_current; }
    [[nodiscard]] const QStringList &labels() const { return m_labels; }
    // The entry's tappable box, in this widget's coordinates.
    [[nodiscard]] QRectF entryRect(int index) const;
    // The entry's button: Tab reaches it, Enter, Space or a tap selects the tab.
    [[nodiscard]] kit::IvraPressable *entryButton(int index) const { return m_buttons.at(index); }

Q_SIGNALS:
    void tabSelected(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] double contentTop() const;
    [[nodiscard]] double entryHeight() const;
    [[nodiscard]] QFont labelFont(bool selected) const;
    void paintHeader(QPainter &painter, double top) const;
    void paintEntry(QPainter &painter, int index) const;
    void placeButtons();

    nav::RailStyle m_st;
    QStringList m_labels;
    int m_current = -1;
    QPixmap m_logo;
    NavTabButtons m_buttons;
};

} // namespace ivra::app
