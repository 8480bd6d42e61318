#include "support/image_gap.h"
#include <ui/paint/picture_run.h>
#include <ui_kit/kit/held_shadows.h>

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace ivra::kit {
namespace {

constexpr QColor kGround(11, 18, 71);
const std::vector<BoxShadow> kShadow { { Qt::black, QPointF(0, 8), 24, 0 } };

// A page on an opaque ground holding two white cards 10 px apart, each in a wrapper as an
// entrance puts it, closer together than their shadows reach.
class Page final : public QWidget {
public:
    Page()
    {
        resize(300, 300);
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(60, 60, 60, 60);
        column->setSpacing(10);
        for (QPointer<QWidget> *card : { &upper, &lower }) {
            auto *wrapper = new QWidget;
            auto *fill = new QVBoxLayout(wrapper);
            fill->setContentsMargins(0, 0, 0, 0);
            *card = new QWidget(wrapper);
            (*card)->setAutoFillBackground(true);
            (*card)->setPalette(QPalette(Qt::white));
            fill->addWidget(*card);
            column->addWidget(wrapper);
            holder->holdShadow(*card, 12, kShadow);
        }
        holder->setGeometry(rect());
        show();
        QApplication::processEvents();
    }

    ShadowHolder *holder = new ShadowHolder(this);
    QPointer<QWidget> upper;
    QPointer<QWidget> lower;

    // The window as shown (its backing store, where the paints a change asked for land) against
    // the same window painted afresh.
    [[nodiscard]] int shownFromAfresh()
    {
        QApplication::processEvents();
        const QImage shown = screen()->grabWindow(winId()).toImage();
        return ivra::test::levelsApart(shown, grab().toImage());
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), kGround); }
};

// The holder paints both shadows under both cards: the gap between them and the ground around
// darken, and neither card's face is darkened by its neighbour's shadow.
TEST(HeldShadows, LieUnderAllTheCardsTheContainerHolds)
{
    Page page;
    const QImage shown = page.grab().toImage();
    const QRect upper = page.upper->geometry().translated(page.upper->parentWidget()->pos());
    const QRect lower = page.lower->geometry().translated(page.lower->parentWidget()->pos());
    ASSERT_EQ(lower.top() - upper.bottom() - 1, 10);
    EXPECT_EQ(shown.pixelColor(upper.center().x(), upper.bottom()), QColor(Qt::white)) << "under the lower's shadow";
    EXPECT_EQ(shown.pixelColor(lower.center().x(), lower.top()), QColor(Qt::white));
    EXPECT_LT(shown.pixelColor(lower.center().x(), lower.top() - 5).blue(), kGround.blue() - 20) << "the gap";
    EXPECT_LT(shown.pixelColor(lower.center().x(), lower.bottom() + 12).blue(), kGround.blue() - 20) << "below";
    EXPECT_LT(shown.pixelColor(upper.left() - 6, upper.center().y()).blue(), kGround.blue() - 10) << "beside";
}

// Whatever happens to a card or what holds it, the window shows what painting it afresh gives:
// the shadow goes where the card goes, and leaves nothing behind.
TEST(HeldShadows, FollowTheirCards)
{
    struct Change {
        const char *name;
        std::function<void(Page &)> act;
    };
    const QObject source;
    const Change changes[] = {
        { "moved",
            [](Page &page) { page.lower->parentWidget()->move(page.lower->parentWidget()->pos() + QPoint(30, 40)); } },
        { "resized", [](Page &page) { page.upper->resize(page.upper->width() - 50, page.upper->height() + 20); } },
        { "hidden", [](Page &page) { page.lower->hide(); } },
        { "its wrapper hidden", [](Page &page) { page.upper->parentWidget()->hide(); } },
        { "deleted", [](Page &page) { delete page.lower; } },
        { "its wrapper deleted", [](Page &page) { delete page.upper->parentWidget(); } },
        { "rising in a run",
            [&source](Page &page) {
                ui::PictureRun::setLook(page.lower->parentWidget(), &source, { .opacity = 0.5, .offset = { 0, 30 } });
            } },
        { "the run over",
            [&source](Page &page) {
                ui::PictureRun::setLook(page.lower->parentWidget(), &source, { .opacity = 0.5, .offset = { 0, 30 } });
                QApplication::processEvents();
                ui::PictureRun::setLook(page.lower->parentWidget(), &source, {});
            } },
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.name);
        Page page;
        change.act(page);
        EXPECT_LE(page.shownFromAfresh(), 1);
    }
}

} // namespace
} // namespace ivra::kit
