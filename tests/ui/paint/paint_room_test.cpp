#include <ui/paint/hosted_paint.h>
#include <ui/paint/paint_room.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ivra::ui;

namespace {

class Patch final : public QWidget {
public:
    Patch(QWidget *parent, QColor colour, QRect geometry)
        : QWidget(parent)
        , m_colour(colour)
    {
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

// A green glow 10 px around its widget.
class Halo final : public HostedPaint {
public:
    explicit Halo(QWidget *widget)
        : HostedPaint(widget, Kind::shadow)
    {
        attach();
    }

protected:
    [[nodiscard]] QRectF reach() const override { return QRectF(widget()->rect()).adjusted(-10, -10, 10, 10); }
    void paint(QPainter &painter) const override { painter.fillRect(reach(), Qt::green); }
};

class PaintRoomTest : public ::testing::Test {
protected:
    PaintRoomTest()
    {
        window.resize(200, 200);
        backdrop->setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QColor at(int x, int y)
    {
        QCoreApplication::processEvents();
        return window.grab().toImage().pixelColor(x, y);
    }
    // A red box at (80, 80) over the backdrop, with its glow; made without a parent, it is given
    // one later, as a layout does.
    QWidget *floating(bool parentLater = false)
    {
        auto *box = new Patch(parentLater ? nullptr : &window, Qt::red, QRect(80, 80, 40, 40));
        new Halo(box);
        return box;
    }
    static int stackIndex(QWidget *w) { return int(w->parentWidget()->children().indexOf(w)); }

    Patch window { nullptr, Qt::white, QRect(0, 0, 200, 200) };
    Patch *backdrop = new Patch(&window, Qt::blue, QRect(0, 0, 200, 200));
};

// Under an opaque backdrop the parent's paint of a glow is hidden; a room under the floating
// widget paints it over what lies below, and clicks on it reach what lies below.
TEST_F(PaintRoomTest, AGlowInARoomShowsOverTheBackdropAndTakesNoClicks)
{
    QWidget *box = floating();
    window.show();
    EXPECT_EQ(at(75, 100), QColor(Qt::blue)) << "without a room the backdrop hides it";

    auto *room = new PaintRoom(box, QMargins(12, 12, 12, 12));
    EXPECT_EQ(at(75, 100), QColor(Qt::green));
    EXPECT_EQ(at(100, 100), QColor(Qt::red));
    EXPECT_EQ(at(60, 100), QColor(Qt::blue)) << "past the glow";
    EXPECT_EQ(window.childAt(75, 100), backdrop);
    EXPECT_EQ(window.childAt(100, 100), box);
    EXPECT_EQ(room->geometry(), box->geometry().marginsAdded(QMargins(12, 12, 12, 12)));
}

// The room keeps to its widget: place, visibility, stacking under siblings made later, a parent
// given later; it goes with the widget.
TEST_F(PaintRoomTest, TheRoomFollowsItsWidget)
{
    QWidget *box = floating(true);
    QPointer<PaintRoom> room = new PaintRoom(box, QMargins(12, 12, 12, 12));
    window.show();
    box->setParent(&window);
    box->show();
    EXPECT_EQ(room->parentWidget(), &window);
    EXPECT_EQ(at(75, 100), QColor(Qt::green));

    box->move(20, 20);
    EXPECT_EQ(room->geometry(), QRect(8, 8, 64, 64));
    EXPECT_EQ(at(15, 40), QColor(Qt::green));
    EXPECT_EQ(at(75, 100), QColor(Qt::blue));

    auto *later = new Patch(&window, Qt::yellow, QRect(150, 150, 10, 10));
    later->show();
    box->raise();
    EXPECT_EQ(stackIndex(room), stackIndex(box) - 1);
    EXPECT_EQ(at(15, 40), QColor(Qt::green));

    box->hide();
    EXPECT_TRUE(room->isHidden());
    EXPECT_EQ(at(15, 40), QColor(Qt::blue));
    box->show();
    EXPECT_FALSE(room->isHidden());

    delete box;
    QCoreApplication::processEvents();
    EXPECT_FALSE(room);
    EXPECT_EQ(at(15, 40), QColor(Qt::blue));
}

} // namespace
