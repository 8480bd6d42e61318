#include <ui_kit/kit/slot_cover.h>

#include <QCoreApplication>
#include <QHBoxLayout>

#include <gtest/gtest.h>

namespace ivra::kit {
namespace {

// A box 60 × 40 as the layout sees it, painting past it.
class Box final : public GlowCover {
public:
    Box() { setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); }
    [[nodiscard]] QSize sizeHint() const override { return { 60, 40 }; }
    [[nodiscard]] QMarginsF reachPast(QSize) const override { return { 2.5, 5, 7, 10.2 }; }
    [[nodiscard]] QRect paintedArea() const override { return rect(); }
};

// The cover lies over its slot in room, grown by its reach (rounded out to whole pixels), with its
// box where the slot is, and follows the slot as what holds it moves, hides or shows.
TEST(SlotCover, LiesOverItsSlotGrownByItsReachAndFollowsIt)
{
    QWidget room;
    room.resize(300, 300);
    auto *holder = new QWidget(&room);
    holder->move(50, 40);
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(10, 20, 10, 20);
    auto *cover = new Box;
    auto *slot = new CoverSlot(holder, cover, &room);
    row->addWidget(slot);
    holder->adjustSize();
    room.show();
    QCoreApplication::processEvents();

    EXPECT_EQ(cover->parentWidget(), &room);
    EXPECT_EQ(slot->size(), QSize(60, 40));
    EXPECT_EQ(cover->geometry(), QRect(50 + 10 - 3, 40 + 20 - 5, 3 + 60 + 7, 5 + 40 + 11));
    EXPECT_EQ(cover->frame(), QRect(3, 5, 60, 40));

    holder->move(80, 100);
    QCoreApplication::processEvents();
    EXPECT_EQ(cover->geometry().topLeft(), QPoint(80 + 10 - 3, 100 + 20 - 5));

    // Hidden with its slot, or with a container on the way to room, and shown again with it.
    slot->hide();
    EXPECT_FALSE(cover->isVisible()) << "a hidden slot's cover stays on screen";
    slot->show();
    EXPECT_TRUE(cover->isVisible());
    holder->hide();
    EXPECT_FALSE(cover->isVisible()) << "the cover of a slot in a hidden container stays on screen";
    holder->show();
    EXPECT_TRUE(cover->isVisible());
}

} // namespace
} // namespace ivra::kit
