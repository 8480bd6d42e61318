#include <ui_kit/kit/glow_cover.h>

#include <QCoreApplication>
#include <QHBoxLayout>

#include <gtest/gtest.h>

namespace ivra::kit {
namespace {

// A box 60 × 40 as the layout sees it, painting past it.
class Box final : public GlowCover {
public:
    using GlowCover::GlowCover;
    [[nodiscard]] QSize sizeHint() const override { return { 60, 40 }; }
    [[nodiscard]] QMarginsF reachPast(QSize) const override { return { 2.5, 5, 7, 10.2 }; }
    [[nodiscard]] QRect paintedArea() const override { return rect(); }
};

// A layout places a cover by its box: the cover lies over it grown by its reach (rounded out to
// whole pixels), aligned as a widget would be, and a hidden one takes no place. A container with
// room lays out the box in its room, and its own box keeps its place in what holds it.
TEST(GlowCover, LiesOverTheBoxALayoutGivesItGrownByItsReach)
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
    auto *cover = new Box(holder);
    cover->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QWidgetItem *item = cover->layoutItem();
    item->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *filler = new QWidget(holder);
    row->addWidget(filler, 1);
    row->addItem(item);
    window.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(holder->geometry(), QRect(50 - 10, 40 - 20, 300 + 20, 220 + 40));
    EXPECT_EQ(cover->frame(), QRect(3, 5, 60, 40));
    EXPECT_EQ(cover->geometry(), QRect(10 + 300 - 60 - 3, 20 + 90 - 5, 3 + 60 + 7, 5 + 40 + 11));
    EXPECT_EQ(item->geometry(), QRect(10 + 240, 20 + 90, 60, 40));

    cover->hide();
    QCoreApplication::processEvents();
    EXPECT_EQ(filler->width(), 300) << "a hidden cover takes no place";
}

} // namespace
} // namespace ivra::kit
