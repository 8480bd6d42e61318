#include <ui/paint/picture_run.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ivra::ui;

namespace {

// A plain widget filled with one colour, counting its paints.
class Swatch final : public QWidget {
public:
    Swatch(QWidget *parent, QColor colour, QRect geometry)
        : QWidget(parent)
        , m_colour(colour)
    {
        setGeometry(geometry);
    }
    void setColour(QColor colour)
    {
        m_colour = colour;
        update();
    }
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), m_colour);
    }

private:
    QColor m_colour;
};

class PictureRunTest : public ::testing::Test {
protected:
    PictureRunTest()
    {
        window.resize(200, 200);
        window.show();
    }
    QColor at(int x, int y)
    {
        QCoreApplication::processEvents();
        return window.grab().toImage().pixelColor(x, y);
    }

    Swatch window { nullptr, Qt::white, QRect(0, 0, 200, 200) };
};

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
        && std::abs(a.blue() - b.blue()) <= 2;
}

// A route fading at half opacity over white, holding a card that entered scaled down, holding a
// badge: the route's picture holds the card's as it stood. Each shows once, an opaque child lets
// the white through, and nothing warns (the test main fails on Qt warnings such as colliding
// painters). At rest every widget paints itself again and its children keep updating.
TEST_F(PictureRunTest, NestedRunsPaintEachLevelOnce)
{
    auto *route = new Swatch(&window, Qt::black, QRect(0, 0, 200, 200));
    auto *card = new Swatch(route, Qt::red, QRect(50, 50, 100, 100));
    auto *badge = new Swatch(card, Qt::green, QRect(40, 40, 20, 20));
    auto *opaque = new Swatch(route, Qt::blue, QRect(0, 0, 20, 20));
    opaque->setAttribute(Qt::WA_OpaquePaintEvent);
    route->show();
    QCoreApplication::processEvents();
    PictureRun::setLook(card, card, { .scale = 0.5 });
    PictureRun::setLook(route, route, { .opacity = 0.5 });
    badge->paints = 0;

    const QImage image = (QCoreApplication::processEvents(), window.grab().toImage());
    EXPECT_TRUE(near(image.pixelColor(30, 30), QColor(127, 127, 127))) << "black route at half over white";
    EXPECT_TRUE(near(image.pixelColor(10, 10), QColor(127, 127, 255))) << "its opaque child at half over white";
    EXPECT_TRUE(near(image.pixelColor(60, 60), QColor(127, 127, 127))) << "the card shrank towards its centre";
    EXPECT_TRUE(near(image.pixelColor(80, 80), QColor(255, 127, 127))) << "red card at half";
    EXPECT_TRUE(near(image.pixelColor(100, 100), QColor(127, 255, 127))) << "green badge in the middle";
    EXPECT_EQ(badge->paints, 0) << "painted from the pictures, not again";

    PictureRun::setLook(route, route, {});
    PictureRun::setLook(card, card, {});
    EXPECT_EQ(at(60, 60), QColor(Qt::red));
    EXPECT_EQ(at(100, 100), QColor(Qt::green));
    EXPECT_EQ(at(10, 10), QColor(Qt::blue));
    EXPECT_TRUE(opaque->testAttribute(Qt::WA_OpaquePaintEvent)) << "as opaque as before";
    badge->setColour(Qt::yellow);
    EXPECT_EQ(at(100, 100), QColor(Qt::yellow)) << "a child updates as before the run";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(route->findChildren<PictureRun *>().isEmpty()) << "at rest nothing is held";
    EXPECT_EQ(window.findChildren<QWidget *>().size(), 4) << "nothing is left beside them";
}

// A run inside a running one shows over the outer picture with each look it takes, faded with the
// outer one as one, and cut where the widgets between cut it: an entrance inside an entering page
// plays while the page enters. The outer picture leaves the inner widget out and is taken again
// only as the inner run starts and settles, not per look. An opaque widget at rest inside the
// running one leaves no hole.
TEST_F(PictureRunTest, ARunInsideARunningOneShowsEachOfItsLooks)
{
    auto *route = new Swatch(&window, Qt::black, QRect(0, 0, 200, 200));
    auto *pane = new QWidget(route);
    pane->setGeometry(0, 0, 120, 200);
    auto *card = new Swatch(pane, Qt::red, QRect(50, 50, 100, 100));
    card->setAttribute(Qt::WA_OpaquePaintEvent);
    route->show();
    QCoreApplication::processEvents();
    PictureRun::setLook(route, route, { .opacity = 0.5 });
    route->paints = 0;
    PictureRun::setLook(card, card, { .opacity = 0 });
    EXPECT_TRUE(near(at(100, 100), QColor(127, 127, 127))) << "the card not in sight yet";
    PictureRun::setLook(card, card, { .scale = 0.5 });
    EXPECT_TRUE(near(at(100, 100), QColor(255, 127, 127))) << "the card at half with the route";
    EXPECT_TRUE(near(at(60, 60), QColor(127, 127, 127))) << "shrunk towards its centre";
    PictureRun::setLook(card, card, { .opacity = 0.5, .scale = 0.5 });
    EXPECT_TRUE(near(at(100, 100), QColor(191, 127, 127))) << "the card at half, faded with the route as one";
    PictureRun::setLook(card, card, { .offset = QPointF(30, 0) });
    EXPECT_TRUE(near(at(110, 100), QColor(255, 127, 127))) << "moved";
    EXPECT_TRUE(near(at(130, 100), QColor(127, 127, 127))) << "cut at the pane's edge";
    EXPECT_EQ(route->paints, 1) << "the route's picture taken again as the card's run started";

    PictureRun::setLook(card, card, {});
    EXPECT_TRUE(near(at(60, 60), QColor(255, 127, 127))) << "at rest, whole";
    EXPECT_TRUE(near(at(20, 20), QColor(127, 127, 127))) << "the rest of the route as it was";
    EXPECT_EQ(route->paints, 2) << "and once more as it settled";

    PictureRun::setLook(card, card, { .opacity = 0.25 });
    PictureRun::setLook(route, route, {});
    EXPECT_TRUE(near(at(60, 60), QColor(64, 0, 0))) << "its own look once the route rests";
}

// Three runs nested, started from the inside out: the outermost shows the two inside it, each once
// and moved with the one around it; one settling between leaves the innermost shown once.
TEST_F(PictureRunTest, RunsNestedThreeDeepShowEachOnce)
{
    auto *route = new Swatch(&window, Qt::black, QRect(0, 0, 200, 200));
    auto *card = new Swatch(route, Qt::red, QRect(50, 50, 100, 100));
    auto *badge = new Swatch(card, Qt::green, QRect(40, 40, 20, 20));
    route->show();
    QCoreApplication::processEvents();
    PictureRun::setLook(badge, badge, { .opacity = 0.5 });
    PictureRun::setLook(card, card, { .offset = QPointF(10, 0) });
    PictureRun::setLook(route, route, { .opacity = 0.5 });
    EXPECT_TRUE(near(at(110, 100), QColor(191, 191, 127))) << "the badge at half on the moved card, all at half";
    PictureRun::setLook(card, card, {});
    EXPECT_TRUE(near(at(100, 100), QColor(191, 191, 127))) << "the badge once, where the card rests";
    PictureRun::setLook(route, route, {});
    EXPECT_TRUE(near(at(100, 100), QColor(127, 127, 0)));
    PictureRun::setLook(badge, badge, {});
    EXPECT_EQ(at(100, 100), QColor(Qt::green));
}

// A page fading in from nothing, as the first page does at the app's first frame, takes no
// picture while it is out of sight: its first frame paints none of it.
TEST_F(PictureRunTest, APictureWaitsUntilTheRunComesInSight)
{
    auto *page = new Swatch(&window, Qt::black, QRect(0, 0, 200, 200));
    auto *card = new Swatch(page, Qt::red, QRect(50, 50, 100, 100));
    page->hide();
    PictureRun::setLook(page, page, { .opacity = 0 });
    page->show();
    EXPECT_EQ(at(100, 100), QColor(Qt::white));
    EXPECT_EQ(card->paints, 0) << "no picture of what is out of sight";

    PictureRun::setLook(page, page, { .opacity = 0.5 });
    EXPECT_TRUE(near(at(100, 100), QColor(255, 127, 127)));
    EXPECT_EQ(card->paints, 1) << "taken once, as it came in sight";
    PictureRun::setLook(page, page, { .opacity = 0.75 });
    EXPECT_TRUE(near(at(20, 20), QColor(64, 64, 64)));
    EXPECT_EQ(card->paints, 1) << "the same picture at the next look";
}

// A run shows the picture taken as it began, so a page that changes while it fades costs no new
// picture per change; a new size takes one, and at rest the widget shows as it is now.
TEST_F(PictureRunTest, SourcesCombineAndARunKeepsItsFirstPicture)
{
    auto *box = new Swatch(&window, Qt::red, QRect(50, 50, 100, 100));
    auto *inner = new Swatch(box, Qt::red, QRect(0, 0, 100, 100));
    box->show();
    QCoreApplication::processEvents();
    QObject fade;
    QObject press;
    PictureRun::setLook(box, &fade, { .opacity = 0.5 });
    PictureRun::setLook(box, &press, { .opacity = 0.5, .scale = 0.5 });
    EXPECT_DOUBLE_EQ(PictureRun::lookOf(box).opacity, 0.25);
    EXPECT_DOUBLE_EQ(PictureRun::lookOf(box).scale, 0.5);
    EXPECT_TRUE(near(at(100, 100), QColor(255, 191, 191)));
    EXPECT_EQ(at(60, 60), QColor(Qt::white));

    inner->setColour(Qt::blue);
    EXPECT_TRUE(near(at(100, 100), QColor(255, 191, 191)));
    box->resize(100, 90);
    EXPECT_TRUE(near(at(100, 100), QColor(191, 191, 255))) << "a new size takes a new picture";

    PictureRun::setLook(box, &press, {});
    EXPECT_DOUBLE_EQ(PictureRun::lookOf(box).scale, 1.0);
    {
        QObject gone;
        PictureRun::setLook(box, &gone, { .turns = 0.25 });
    }
    EXPECT_DOUBLE_EQ(PictureRun::lookOf(box).turns, 0.0) << "a destroyed source drops out";
    PictureRun::setLook(box, &fade, {});
    EXPECT_TRUE(PictureRun::lookOf(box).isRest());
    EXPECT_EQ(at(100, 100), QColor(Qt::blue));
}

// A run that starts before its widget is shown takes its picture as it shows; a child added while
// it runs waits for the rest; one taken elsewhere paints again, as opaque as before; a widget
// deleted while it runs takes its run along and nothing warns.
TEST_F(PictureRunTest, FollowsItsWidgetShownLaterAndDeleted)
{
    auto *box = new Swatch(&window, Qt::red, QRect(50, 50, 100, 100));
    auto *child = new Swatch(box, Qt::green, QRect(0, 0, 20, 20));
    child->setAttribute(Qt::WA_OpaquePaintEvent);
    box->hide();
    PictureRun::setLook(box, box, { .opacity = 0.5 });
    box->show();
    EXPECT_TRUE(near(at(100, 100), QColor(255, 127, 127)));
    EXPECT_TRUE(near(at(55, 55), QColor(127, 255, 127)));

    (new Swatch(box, Qt::blue, QRect(80, 80, 20, 20)))->show();
    EXPECT_TRUE(near(at(140, 140), QColor(255, 127, 127))) << "the added child waits";

    child->setParent(&window);
    child->move(0, 0);
    child->show();
    EXPECT_EQ(at(5, 5), QColor(Qt::green));
    EXPECT_TRUE(child->testAttribute(Qt::WA_OpaquePaintEvent));

    box->move(60, 50);
    EXPECT_TRUE(near(at(155, 100), QColor(255, 127, 127))) << "the picture follows its widget";
    EXPECT_EQ(at(55, 100), QColor(Qt::white));

    QPointer<PictureRun> run = box->findChild<PictureRun *>();
    delete box;
    EXPECT_FALSE(run);
    EXPECT_EQ(at(100, 100), QColor(Qt::white));
    EXPECT_EQ(window.findChildren<QWidget *>().size(), 1) << "only the child taken elsewhere";
}

// What a widget's owner sets as it shows inside a running one stays so at rest: a scroll area turns
// its content's fill on as it takes it, its owner turns it off again at once, and a run inside the
// content shows with it meanwhile.
TEST_F(PictureRunTest, WhatOwnersSetAsTheirWidgetsShowStaysAtRest)
{
    auto *route = new Swatch(&window, Qt::black, QRect(0, 0, 200, 200));
    auto *area = new QScrollArea(route);
    area->setGeometry(route->rect());
    route->show();
    QCoreApplication::processEvents();
    PictureRun::setLook(route, route, { .opacity = 0.5 });
    auto *content = new QWidget;
    auto *card = new Swatch(content, Qt::red, QRect(0, 0, 50, 50));
    PictureRun::setLook(card, card, { .opacity = 0.5 });
    area->setWidget(content);
    content->setAutoFillBackground(false);
    QCoreApplication::processEvents();
    PictureRun::setLook(card, card, {});
    PictureRun::setLook(route, route, {});
    EXPECT_FALSE(content->autoFillBackground());
}

// A run that starts while the window's updates are off (a test running the clock unpainted) takes
// its picture whole, with the children Qt's own render would leave out then.
TEST_F(PictureRunTest, ARunStartedWithUpdatesOffShowsOnceTheyAreBack)
{
    auto *box = new Swatch(&window, Qt::red, QRect(50, 50, 100, 100));
    new Swatch(box, Qt::green, QRect(25, 25, 50, 50));
    box->show();
    QCoreApplication::processEvents();
    window.setUpdatesEnabled(false);
    PictureRun::setLook(box, box, { .scale = 0.96 });
    window.setUpdatesEnabled(true);
    EXPECT_EQ(at(100, 100), QColor(Qt::green));
    EXPECT_EQ(at(60, 100), QColor(Qt::red));
}

// Keys stay with a running widget; the pointer passes it by to what lies under it.
TEST_F(PictureRunTest, ARunningWidgetKeepsItsFocus)
{
    auto *box = new Swatch(&window, Qt::red, QRect(50, 50, 100, 100));
    auto *field = new Swatch(box, Qt::green, QRect(0, 0, 20, 20));
    field->setFocusPolicy(Qt::StrongFocus);
    box->show();
    field->setFocus();
    PictureRun::setLook(box, box, { .opacity = 0.5 });
    QCoreApplication::processEvents();
    EXPECT_EQ(window.focusWidget(), field);
    EXPECT_EQ(window.childAt(60, 60), nullptr);
    PictureRun::setLook(box, box, {});
    EXPECT_EQ(window.childAt(60, 60), field);
}

// The picture is painted in the widget's rectangle: what reaches past it (a pop, a rise) is cut
// there, and nothing of it is left around once it rests.
TEST_F(PictureRunTest, ALookIsPaintedWithinItsWidget)
{
    const QRect place(80, 80, 40, 40);
    auto *box = new Swatch(&window, Qt::red, place);
    box->show();
    QCoreApplication::processEvents();
    for (const RunLook &look : { RunLook { .scale = 1.5 }, RunLook { .offset = QPointF(0, 20) } }) {
        PictureRun::setLook(box, box, look);
        EXPECT_EQ(at(100, 100), QColor(Qt::red));
        EXPECT_EQ(at(75, 100), QColor(Qt::white)) << "past its left edge";
        EXPECT_EQ(at(100, 125), QColor(Qt::white)) << "past its bottom edge";
        PictureRun::setLook(box, box, {});
        EXPECT_EQ(at(100, 100), QColor(Qt::red));
    }
}

} // namespace
