#include <ui/paint/hosted_paint.h>
#include <ui/paint/picture_run.h>
#include <ui/paint/shadow_room.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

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

// A route fading at half opacity over white, holding a card that enters scaled down, holding a
// badge: looks nested inside each other, the way a dialog's badge sits in its entering card in
// its fading route. Each shows once, an opaque child lets the white through, and nothing warns
// (the test main fails on Qt warnings such as colliding painters).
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
    EXPECT_TRUE(route->updatesEnabled() && card->updatesEnabled() && badge->updatesEnabled());
    EXPECT_TRUE(opaque->testAttribute(Qt::WA_OpaquePaintEvent)) << "at rest each is as it was";
    EXPECT_EQ(at(60, 60), QColor(Qt::red));
    EXPECT_EQ(at(100, 100), QColor(Qt::green));
    EXPECT_EQ(at(10, 10), QColor(Qt::blue));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(route->findChildren<PictureRun *>().isEmpty()) << "at rest nothing is held";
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

// A run that starts before its widget is shown takes its picture as it shows; a child taken
// elsewhere while its parent runs paints again; a widget deleted while it runs takes its run
// along and nothing warns.
TEST_F(PictureRunTest, FollowsItsWidgetShownLaterAndDeleted)
{
    auto *box = new Swatch(&window, Qt::red, QRect(50, 50, 100, 100));
    auto *child = new Swatch(box, Qt::green, QRect(0, 0, 20, 20));
    box->hide();
    PictureRun::setLook(box, box, { .opacity = 0.5 });
    box->show();
    EXPECT_TRUE(near(at(100, 100), QColor(255, 127, 127)));
    EXPECT_TRUE(near(at(55, 55), QColor(127, 255, 127)));

    child->setParent(&window);
    child->move(0, 0);
    child->show();
    EXPECT_TRUE(child->updatesEnabled());
    EXPECT_EQ(at(5, 5), QColor(Qt::green));

    QPointer<PictureRun> run = box->findChild<PictureRun *>();
    delete box;
    EXPECT_FALSE(run);
    EXPECT_EQ(at(100, 100), QColor(Qt::white));
}

// A container of its own class, which paints nothing unless told.
class Frame final : public QWidget {
public:
    using QWidget::QWidget;
};

// A look that reaches past its widget (a pop, a rise) is painted by an ancestor with room, the
// way a shadow is: its parent, or above containers that paint no background the nearest one with
// room. A container with a background cuts it; under an opaque background only a background that
// holds paints from above shows it. At rest the widget paints itself again and nothing is held.
TEST_F(PictureRunTest, ALookThatReachesPastItsWidgetIsPaintedWhereThereIsRoom)
{
    const QRect place(80, 80, 40, 40);
    const auto holder = [&](QWidget *stage, bool paints) {
        auto *frame = new Frame(stage);
        frame->setGeometry(place);
        if (paints)
            markPaintsBackground(frame);
        return frame;
    };
    const auto backdrop = [](QWidget *stage, bool holds) {
        auto *floor = new Swatch(stage, Qt::blue, stage->rect());
        floor->setAttribute(Qt::WA_OpaquePaintEvent);
        if (holds)
            holdPaintsFromAbove(floor);
        return stage;
    };
    const RunLook pop { .scale = 1.5 };
    const RunLook rise { .offset = QPointF(0, 20) };
    struct Case {
        const char *name;
        std::function<QWidget *(QWidget *stage)> parentOf;
        RunLook look;
        QPoint past; // outside the widget, inside its look
        QColor seen;
        QColor atRest;
    };
    const Case cases[] = {
        { "its parent has room", [](QWidget *stage) { return stage; }, pop, { 75, 100 }, Qt::red, Qt::white },
        { "a plain container lets it through",
            [&](QWidget *stage) {
                auto *plain = new QWidget(stage);
                plain->setGeometry(place);
                return plain;
            },
            pop, { 75, 100 }, Qt::red, Qt::white },
        { "a container with a background cuts it", [&](QWidget *stage) { return holder(stage, true); }, pop,
            { 75, 100 }, Qt::white, Qt::white },
        { "one of its own class without one lets it through", [&](QWidget *stage) { return holder(stage, false); }, pop,
            { 75, 100 }, Qt::red, Qt::white },
        { "a rise", [&](QWidget *stage) { return holder(stage, false); }, rise, { 100, 135 }, Qt::red, Qt::white },
        { "a backdrop hides what the parent would paint", [&](QWidget *stage) { return backdrop(stage, false); }, pop,
            { 75, 100 }, Qt::blue, Qt::blue },
        { "a backdrop that holds it paints it", [&](QWidget *stage) { return backdrop(stage, true); }, pop, { 75, 100 },
            Qt::red, Qt::blue },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *stage = new QWidget(&window);
        stage->setGeometry(window.rect());
        QWidget *parent = c.parentOf(stage);
        auto *box = new Swatch(parent, Qt::red, place.translated(-parent->mapTo(&window, QPoint())));
        stage->show();
        QCoreApplication::processEvents();
        PictureRun::setLook(box, box, c.look);
        EXPECT_EQ(at(c.past.x(), c.past.y()), c.seen);
        EXPECT_EQ(at(100, 100), QColor(Qt::red));
        PictureRun::setLook(box, box, {});
        EXPECT_EQ(at(c.past.x(), c.past.y()), c.atRest);
        EXPECT_TRUE(box->findChildren<HostedPaint *>().isEmpty()) << "at rest nothing is held";
        delete stage;
    }
}

} // namespace
