/*
 * Shows the board on a canvas inside a scroll area and keeps the newest ink in sight. On a repaint
 * notification the canvas is sized first, because that sets the scroll bar's maximum, and only
 * then does followPen move the bar. m_moving marks the view's own changes, so that userScrolled
 * lets only the other ones decide whether following goes on.
 */
#include "board_view.h"

#include <whiteboard/engine/render/board_painter.h>
#include <whiteboard/player/whiteboard_controller.h>

#include <ui_kit/kit/scroll_area.h>

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard {

namespace {

class BoardCanvas final : public QWidget {
public:
    // Only stores the reference to the view, which is still under construction when this runs.
    BoardCanvas(const WbBoardView &view, const WhiteboardController &controller)
        : m_view(view)
        , m_painter(controller)
    {
        setAttribute(Qt::WA_TranslucentBackground);
        setAccessibleName(QStringLiteral("Whiteboard"));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int top = m_view.topPadding();
        p.translate(0, top);
        m_painter.paint(p, QSizeF(width(), height() - top));
    }

private:
    const WbBoardView &m_view;
    BoardPainter m_painter;
};

} // namespace

WbBoardView::WbBoardView(QWidget *parent, WhiteboardController &controller)
    : QScrollArea(parent)
    , m_c(controller)
    , m_canvas(new BoardCanvas(*this, controller))
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(false);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    kit::useKitScrollBars(this, kit::kScrollBarOnLight);
    setWidget(m_canvas);
    m_canvas->setAutoFillBackground(false);
    connect(&m_c.repaint(), &ChangeNotifier::changed, this, [this] {
        syncHeight();
        m_canvas->update();
        followPen();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &WbBoardView::userScrolled);
}

void WbBoardView::syncHeight()
{
    const int w = viewport()->width();
    // Only padding beyond the least 12 px is added: a height of 900 with padding 40 gives 900 + 40
    // - 12 + 60 = 988. The viewport's height is the lower limit.
    const int h
        = std::max(int(std::ceil(m_c.board().heightUpTo(m_c.currentStep()))) + m_topPadding - kTopPadding + kBottomRoom,
            viewport()->height());
    if (m_canvas->size() == QSize(w, h))
        return;
    // A shorter board clamps the offset; that is no scroll of the student's.
    m_moving = true;
    m_canvas->resize(w, h);
    m_moving = false;
}

void WbBoardView::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    syncHeight();
}

void WbBoardView::followPen()
{
    if (!m_follow)
        return;
    QScrollBar *bar = verticalScrollBar();
    // With focusY 1000, padding 12 and a viewport of 800 the target is 1000 + 12 - 440 = 572.
    const double target = std::clamp(
        m_c.playback().focusY() + m_topPadding - kFocusShare * viewport()->height(), 0.0, double(bar->maximum()));
    const double offset = bar->value();
    // From offset 372 towards 572 the step is 200 * 0.12 = 24. Near the target the product rounds
    // to 0, so at least one pixel is moved.
    if (target > offset + 1)
        jumpTo(int(offset + std::max(1.0, std::round((target - offset) * kEase))));
}

void WbBoardView::revealPartAt(double partTop, double scale)
{
    const double target = partTop + 40 * scale + m_topPadding + 48 - viewport()->height();
    // Must come before the clamp, which reads the bar's maximum for the current step.
    syncHeight();
    jumpTo(int(std::clamp(target, 0.0, double(verticalScrollBar()->maximum()))));
}

void WbBoardView::setTopPadding(int padding)
{
    padding = std::max(int(kTopPadding), padding);
    if (padding == m_topPadding)
        return;
    m_topPadding = padding;
    m_canvas->update();
    syncHeight();
}

void WbBoardView::jumpTo(int offset)
{
    // Keeps userScrolled from taking this jump for the student's, so m_follow stays as it was.
    m_moving = true;
    verticalScrollBar()->setValue(offset);
    m_moving = false;
}

void WbBoardView::userScrolled()
{
    if (m_moving)
        return;
    const QScrollBar *bar = verticalScrollBar();
    // With a maximum of 500, stopping at 476 keeps or resumes following and 475 ends it.
    m_follow = bar->value() >= bar->maximum() - kBottomSlack;
}

} // namespace ivra::whiteboard
