/*
 * Checks which ancestor hosts an Underlay, where it is stacked and what it paints. A glow that
 * fits stays in its target's parent; one that does not climbs through bare containers and lies
 * directly under the branch that holds its target. The tests build on the fixture's window, column
 * and button, attach a BlueBand, then change geometry, parents, visibility or WidgetStage looks
 * and read the result from the widget tree and from grabbed pixels.
 */
#include <ui/paint/underlay.h>
#include <ui/paint/widget_stage.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

using namespace ivra::ui;

namespace {

// A widget filled with one colour.
class Tile final : public QWidget {
public:
    Tile(QWidget *parent, QColor colour, QRect geometry)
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

// A blue band 10 px wide around its widget.
class BlueBand final : public Underlay {
public:
    explicit BlueBand(QWidget *target)
        : Underlay(target, QMargins(10, 10, 10, 10))
    {
    }

protected:
    // Fills the whole rectangle, the part behind the target too; the target is stacked above and
    // covers the middle, so only the band around it shows.
    void paintUnder(QPainter &painter, const QRectF &) override { painter.fillRect(rect(), Qt::blue); }
};

// Half opacity may round to 127 or 128, so channels may differ by 2.
bool closeTo(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
        && std::abs(a.blue() - b.blue()) <= 2;
}

// A white window holding a bare column at (50, 50, 100, 100) with a green button across its whole
// width at y 40: the button's band reaches 10 px past the column's left and right edges.
class UnderlayTest : public ::testing::Test {
protected:
    UnderlayTest()
    {
        window.resize(200, 200);
        window.show();
    }
    // Grabs without processing events first, so the tests expect a change to have taken effect
    // without a turn of the event loop.
    QColor at(int x, int y) { return window.grab().toImage().pixelColor(x, y); }
    // Qt keeps children in stacking order, lowest first, so an index one less means directly
    // beneath. The widget must have a parent.
    int stackIndex(const QWidget *widget) { return int(widget->parentWidget()->children().indexOf(widget)); }

    // The order of these members matters: each is built with the one before it as its parent. The
    // window owns the other two and deletes them with itself, so a test may delete the button but
    // need not.
    Tile window { nullptr, Qt::white, QRect(0, 0, 200, 200) };
    QWidget *column = new QWidget(&window);
    Tile *button = new Tile(column, Qt::green, QRect(0, 40, 100, 20));
    // Puts the button at x 50..149 and y 90..109 in window coordinates, and so its band at x
    // 40..159 and y 80..119. The pixel positions in the tests follow from these.
    void showColumn()
    {
        column->setGeometry(50, 50, 100, 100);
        column->show();
    }
};

TEST_F(UnderlayTest, AGlowThatDoesNotFitItsColumnPaintsPastItUnderTheColumn)
{
    auto *below = new Tile(&window, Qt::yellow, QRect(0, 0, 20, 20));
    // Places the yellow tile right beneath the column, so the band has to come in between the two
    // rather than go to the bottom of the stack.
    below->stackUnder(column);
    showColumn();
    auto *band = new BlueBand(button);

    EXPECT_EQ(band->parentWidget(), &window);
    EXPECT_EQ(stackIndex(band), stackIndex(column) - 1) << "directly under the column, above what lies below it";
    EXPECT_EQ(stackIndex(below), stackIndex(band) - 1);
    EXPECT_EQ(Underlay::of(button), std::vector<Underlay *> { band });
    EXPECT_EQ(at(45, 100), QColor(Qt::blue)) << "left of the column";
    EXPECT_EQ(at(154, 100), QColor(Qt::blue)) << "right of the column";
    EXPECT_EQ(at(100, 85), QColor(Qt::blue)) << "above the button, inside the column";
    EXPECT_EQ(at(100, 100), QColor(Qt::green));
    EXPECT_EQ(at(35, 100), QColor(Qt::white)) << "no further than its reach";
}

TEST_F(UnderlayTest, AGlowThatFitsStaysInItsParent)
{
    // The band now needs x 10..89 and y 30..69 of the column's 100 by 100, so it has room there
    // and need not climb.
    button->setGeometry(20, 40, 60, 20);
    showColumn();
    auto *band = new BlueBand(button);
    EXPECT_EQ(band->parentWidget(), column);
    EXPECT_EQ(stackIndex(band), stackIndex(button) - 1);
    EXPECT_EQ(at(65, 100), QColor(Qt::blue));
}

TEST_F(UnderlayTest, AContainerClassLetThroughIsClimbedLikeABareOne)
{
    // Adds nothing to QWidget, yet is a class of its own; letThrough below is what opens it to the
    // climb.
    class Holder final : public QWidget {
    public:
        using QWidget::QWidget;
    };
    auto *holder = new Holder(column);
    holder->setGeometry(0, 40, 100, 20);
    holder->show();
    // Changing the parent hides a widget, so the button has to be placed and shown again.
    button->setParent(holder);
    button->setGeometry(0, 0, 100, 20);
    button->show();
    showColumn();
    Underlay::letThrough(holder);
    auto *band = new BlueBand(button);
    EXPECT_EQ(band->parentWidget(), &window);
    EXPECT_EQ(at(45, 100), QColor(Qt::blue));
}

TEST_F(UnderlayTest, FollowsTheWidgetsBetweenItsTargetAndItsHost)
{
    auto *inner = new QWidget(column); // a second bare level, as in nested layouts
    inner->setGeometry(0, 0, 100, 100);
    inner->show();
    button->setParent(inner);
    button->show();
    showColumn();
    // The button fills the width of both inner and column, so the band fits in neither and climbs
    // two levels.
    auto *band = new BlueBand(button);
    ASSERT_EQ(band->parentWidget(), &window);

    // The button moves to x 20..119 and its band to x 10..129, though neither the button's own
    // geometry nor its parent's has changed.
    column->move(20, 50); // a scroll or a layout moving an outer container
    EXPECT_EQ(at(15, 100), QColor(Qt::blue));
    EXPECT_EQ(at(125, 100), QColor(Qt::blue));
    EXPECT_EQ(at(135, 100), QColor(Qt::white));

    // The band is the window's child, so Qt does not hide it along with inner; it has to follow
    // the ancestors of its target itself.
    inner->hide();
    EXPECT_FALSE(band->isVisible());
    EXPECT_EQ(at(15, 100), QColor(Qt::white));
    inner->show();
    EXPECT_TRUE(band->isVisible());

    column->resize(200, 150); // now there is room inside the column
    inner->resize(200, 150);
    // With the button at x 20 in a level 200 wide, the band takes x 10..129 and y 30..69 and fits
    // again, so it comes back down to the nearest parent.
    button->move(20, 40);
    EXPECT_EQ(band->parentWidget(), inner);
    EXPECT_EQ(at(35, 100), QColor(Qt::blue));

    button->setParent(column); // reparented: found where it went
    // At the column's top left corner and across its full width, the band sticks out on three
    // sides. It starts at y 40 in the window, so (30, 45) lies above the column, which begins at y
    // 50.
    button->setGeometry(0, 0, 200, 20);
    button->show();
    EXPECT_EQ(band->parentWidget(), &window);
    EXPECT_EQ(stackIndex(band), stackIndex(column) - 1);
    EXPECT_EQ(at(30, 45), QColor(Qt::blue));
}

// Containers that paint, that fade their content as one picture or that scroll keep the glow inside.
TEST_F(UnderlayTest, StopsAtAContainerThatPaintsFadesOrScrolls)
{
    const struct {
        const char *name;
        // Returns the widget that will be the target's direct parent, which need not be a direct
        // child of the window.
        std::function<QWidget *(QWidget *)> make;
    } containers[] = {
        { "painting subclass", [](QWidget *parent) { return new Tile(parent, Qt::white, QRect()); } },
        { "filled background",
            [](QWidget *parent) {
                auto *w = new QWidget(parent);
                w->setAutoFillBackground(true);
                return w;
            } },
        { "opaque paint",
            [](QWidget *parent) {
                auto *w = new QWidget(parent);
                w->setAttribute(Qt::WA_OpaquePaintEvent);
                return w;
            } },
        { "style sheet",
            [](QWidget *parent) {
                auto *w = new QWidget(parent);
                w->setStyleSheet("background: transparent;");
                return w;
            } },
        { "fading",
            [](QWidget *parent) {
                auto *w = new QWidget(parent);
                WidgetStage::of(w)->setLook(parent, { .opacity = 0.5 });
                return w;
            } },
        { "see-through scroll viewport",
            [](QWidget *parent) -> QWidget * {
                auto *area = new QScrollArea(parent);
                area->setFrameShape(QFrame::NoFrame);
                // With its fill off and no frame around it, the viewport has no background of its
                // own, so this row tests scrolling alone.
                area->viewport()->setAutoFillBackground(false);
                return area->viewport();
            } },
    };
    for (const auto &row : containers) {
        QWidget *box = row.make(&window);
        // For the scroll area, box is the viewport, which the area lays out itself; size,
        // visibility and deletion therefore go to the area.
        QWidget *outer = box->parentWidget() == &window ? box : box->parentWidget();
        outer->setGeometry(50, 50, 100, 100);
        outer->show();
        // Takes the same place as the fixture's button, so the band sticks out 10 px left and
        // right and would climb if the container were bare.
        auto *target = new Tile(box, Qt::green, QRect(0, 40, 100, 20));
        target->show();
        auto *band = new BlueBand(target);
        EXPECT_EQ(band->parentWidget(), box) << row.name;
        EXPECT_EQ(Underlay::of(target), std::vector<Underlay *> { band }) << row.name;
        // Takes the target along, so the next row starts without this one's widgets.
        delete outer;
    }
}

TEST_F(UnderlayTest, AContainerFadingTakesTheGlowInsideUntilItRests)
{
    showColumn();
    auto *band = new BlueBand(button);
    WidgetStage *stage = WidgetStage::of(column);
    EXPECT_EQ(band->parentWidget(), &window) << "a stage at rest does not hold it";
    stage->setLook(column, { .opacity = 0.5 });
    EXPECT_EQ(band->parentWidget(), column);
    // Blue at half over white is (127, 127, 255); a band painted outside the column's picture
    // would stay fully blue here.
    EXPECT_TRUE(closeTo(at(100, 85), QColor(127, 127, 255))) << "faded with the column";
    EXPECT_EQ(at(45, 100), QColor(Qt::white)) << "cut at the column while it fades";
    stage->setLook(column, {});
    EXPECT_EQ(band->parentWidget(), &window);
    EXPECT_EQ(at(45, 100), QColor(Qt::blue));
}

TEST_F(UnderlayTest, TheTargetsOwnStageFadesAGlowHostedHigherWhole)
{
    showColumn();
    new BlueBand(button);
    WidgetStage::of(button)->setLook(button, { .opacity = 0.5 });
    EXPECT_TRUE(closeTo(at(100, 85), QColor(127, 127, 255))) << "band at half inside the column";
    EXPECT_TRUE(closeTo(at(45, 100), QColor(127, 127, 255))) << "and past it: the stage lives beside the band";
    // Green at half over white, with no trace of the band behind it: target and band fade as one
    // picture. Fading each by itself would let blue through and give about (64, 191, 127).
    EXPECT_TRUE(closeTo(at(100, 100), QColor(127, 255, 127)));
    EXPECT_EQ(WidgetStage::find(button)->parentWidget(), &window);
    WidgetStage::of(button)->setLook(button, {});
    EXPECT_EQ(at(45, 100), QColor(Qt::blue)) << "painted by itself again at rest";
}

TEST_F(UnderlayTest, GoesWithItsTarget)
{
    showColumn();
    QPointer<BlueBand> band = new BlueBand(button);
    delete button;
    // Runs any pending deleteLater calls, so the check holds whether the band is deleted at once
    // or later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(band.isNull());
    EXPECT_EQ(at(45, 100), QColor(Qt::white));
    column->move(0, 0); // nothing left listening to the column
}

} // namespace
