#pragma once

#include <QScrollArea>

namespace ivra::whiteboard {

class WhiteboardController;

// The board in a vertical scroll view that eases down after the pen: each repaint tick moves
// 12 % of the way towards keeping the lowest ink drawn at 55 % of the view's height. It never
// scrolls up by itself; a scroll away from the bottom stops following, back to it resumes.
class WbBoardView final : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int kTopPadding = 12; // the least room above the board
    static constexpr int kBottomRoom = 60;
    static constexpr double kFocusShare = 0.55;
    static constexpr double kEase = 0.12;
    static constexpr int kBottomSlack = 24;

    WbBoardView(QWidget *parent, WhiteboardController &controller);

    [[nodiscard]] bool following() const { return m_follow; }
    void setFollowing(bool follow) { m_follow = follow; }
    // Sizes the board to its content; called on every controller notification.
    void syncHeight();
    // Jumps so that the part starting at this screen y shows 48 px above the bottom edge.
    void revealPartAt(double partTop, double scale);
    void jumpTo(int offset);
    // Room above the board, so that what floats over its top (the playback pill) covers no ink.
    void setTopPadding(int padding);
    [[nodiscard]] int topPadding() const { return m_topPadding; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void followPen();
    void userScrolled();

    WhiteboardController &m_c;
    QWidget *m_canvas;
    bool m_follow = true;
    bool m_moving = false; // the view moves itself; not the student
    int m_topPadding = kTopPadding;
};

} // namespace ivra::whiteboard
