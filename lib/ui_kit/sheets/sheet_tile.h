#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace ivra::kit {

// A white, tappable row of a sheet: a tinted icon tile, a title with an optional subtitle,
// and a chevron in the reading direction unless a trailing widget is given.
class IvraSheetTile final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        uint icon = 0;
        QString title;
        QString subtitle = {};
        std::function<void()> onTap = {};
        QColor accent;
        bool danger = false;
        QWidget *trailing = nullptr; // taken over
    };

    IvraSheetTile(QWidget *parent, Options options);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

} // namespace ivra::kit
