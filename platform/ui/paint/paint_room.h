#pragma once

#include <QMargins>
#include <QWidget>

namespace ivra::ui {

// A see-through layer just under a widget that floats over others (an add button over a list),
// reaching margins past it, where what the widget casts or pops past its edges is painted over
// what lies under both. It takes no input, so the widget keeps its own size and what lies under
// its glow stays clickable. It follows the widget's place, visibility, stacking and parent, and
// goes with it.
class PaintRoom final : public QWidget {
    Q_OBJECT
public:
    PaintRoom(QWidget *floating, QMargins margins);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QWidget *m_floating;
    QMargins m_margins;
};

} // namespace ivra::ui
