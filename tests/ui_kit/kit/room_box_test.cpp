#include <ui_kit/kit/room_box.h>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace ivra::kit {
namespace {

// A box 60 × 40 as the layout sees it, painting past it.
class Box final : public RoomWidget {
public:
    using RoomWidget::RoomWidget;
    [[nodiscard]] QSize sizeHint() const override { return { 60, 40 }; }
    [[nodiscard]] QMarginsF reachPast(QSize) const override { return { 2.5, 5, 7, 10.2 }; }
    [[nodiscard]] QRect paintedArea() const override { return rect(); }
};

// A layout places a widget that keeps room by its box: it lies over it grown by its reach (rounded out to
// whole pixels), aligned as a widget would be, and a hidden one takes no place. A container with
// room lays out the box in its room, and its own box keeps its place in what holds it.
TEST(RoomWidget, LiesOverTheBoxALayoutGivesItGrownByItsReach)
{
    QWidget window;
    window.resize(400, 300);
    auto *outer = new QHBoxLayout(&window);
    outer->setContentsMargins(50, 40, 50, 40);
    outer->setSpacing(0);
    auto *holder = new RoomBox(&window, QMargins(10, 20, 10, 20));
    outer->addItem(holder->layoutItem());
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto *glowing = new Box(holder);
    glowing->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QWidgetItem *item = glowing->layoutItem();
    item->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *filler = new QWidget(holder);
    row->addWidget(filler, 1);
    row->addItem(item);
    window.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(holder->geometry(), QRect(50 - 10, 40 - 20, 300 + 20, 220 + 40));
    EXPECT_EQ(glowing->frame(), QRect(3, 5, 60, 40));
    EXPECT_EQ(glowing->geometry(), QRect(10 + 300 - 60 - 3, 20 + 90 - 5, 3 + 60 + 7, 5 + 40 + 11));
    EXPECT_EQ(item->geometry(), QRect(10 + 240, 20 + 90, 60, 40));

    glowing->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(filler->width(), 300) << "a hidden one takes no place";
}

// Content whose height follows its width, as wrapped text's does.
class Wrapping final : public QWidget {
public:
    using QWidget::QWidget;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override { return 12000 / width; }
    [[nodiscard]] QSize sizeHint() const override { return { 100, 120 }; }
};

// A box with its own shadow lies over its box grown by the shadow's reach, and its box is as tall
// as its content needs at its width: the room counts for neither.
TEST(ShadowBox, AShadowedBoxIsLaidOutByItsContentAlone)
{
    QWidget window;
    window.resize(400, 600);
    auto *column = new QVBoxLayout(&window);
    column->setContentsMargins(50, 50, 50, 50);
    const BoxDecoration look { .color = Qt::white, .radius = 8, .shadows = { { Qt::black, QPointF(0, 4), 10, 0 } } };
    auto *box = new ShadowBox(&window, look);
    auto *inside = new QVBoxLayout(box);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(new Wrapping(box));
    column->addItem(box->layoutItem());
    column->addStretch(1);
    window.show();
    QCoreApplication::processEvents();

    const QMargins room = roundedOut(shadowExtent(look.shadows));
    EXPECT_EQ(box->frame(), QRect(QPoint(room.left(), room.top()), QSize(300, 40)));
    EXPECT_EQ(box->geometry(), QRect(50, 50, 300, 40).marginsAdded(room));
}

// Its room holds the whole shadow: painted alone, the shadow shows right past the box on every side
// and has faded out by the room's edge, so nothing holding the room cuts it.
TEST(ShadowBox, AShadowedBoxsRoomHoldsItsWholeShadow)
{
    const BoxDecoration look = ivraCard(20);
    ShadowBox box(nullptr, look);
    box.placeBox(QRect(0, 0, 200, 120));
    QImage painted(box.size(), QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::transparent);
    box.render(&painted, {}, {}, QWidget::DrawChildren);
    const QRect inner = box.frame();
    const QPoint centre = inner.center();
    struct Side {
        const char *name;
        QPoint pastBox; // the first pixel past the box
        QPoint roomEdge; // the last pixel of the room
    };
    const Side sides[] = {
        { "left", { inner.left() - 1, centre.y() }, { 0, centre.y() } },
        { "right", { inner.right() + 1, centre.y() }, { painted.width() - 1, centre.y() } },
        { "top", { centre.x(), inner.top() - 1 }, { centre.x(), 0 } },
        { "bottom", { centre.x(), inner.bottom() + 1 }, { centre.x(), painted.height() - 1 } },
    };
    for (const Side &side : sides) {
        SCOPED_TRACE(side.name);
        EXPECT_GT(qAlpha(painted.pixel(side.pastBox)), 4);
        EXPECT_LE(qAlpha(painted.pixel(side.roomEdge)), 1);
    }
}

} // namespace
} // namespace ivra::kit
