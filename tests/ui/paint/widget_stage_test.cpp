#include <ui/paint/underlay.h>
#include <ui/paint/widget_stage.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ivra::ui;

namespace {

// A plain widget filled with one colour.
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

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), m_colour); }

private:
    QColor m_colour;
};

// A blue band 10 px wide around its widget.
class Band final : public Underlay {
public:
    explicit Band(QWidget *target)
        : Underlay(target, QMargins(10, 10, 10, 10))
    {
    }

protected:
    void paintUnder(QPainter &painter, const QRectF &) override { painter.fillRect(rect(), Qt::blue); }
};

class WidgetStageTest : public ::testing::Test {
protected:
    WidgetStageTest()
    {
        window.resize(200, 200);
        window.show();
    }
    QColor at(int x, int y) { return window.grab().toImage().pixelColor(x, y); }

    Swatch window { nullptr, Qt::white, QRect(0, 0, 200, 200) };
};

bool near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2
        && std::abs(a.blue() - b.blue()) <= 2;
}

// A route fading at half opacity over white, holding a card that enters scaled down, holding a
// shadowed badge: three looks nested inside each other, the way a dialog's badge sits in its
// entering card in its fading route. Each shows, and nothing warns (the test main fails on Qt
// warnings such as colliding painters).
TEST_F(WidgetStageTest, NestedStagesPaintEachLevelOnce)
{
    auto *route = new Swatch(&window, Qt::black, QRect(0, 0, 200, 200));
    auto *card = new Swatch(route, Qt::red, QRect(50, 50, 100, 100));
    auto *badge = new Swatch(card, Qt::green, QRect(40, 40, 20, 20));
    new Band(badge);
    WidgetStage::of(card)->setLook(card, { .scale = 0.5 });
    WidgetStage::of(route)->setLook(route, { .opacity = 0.5 });
    route->show();

    const QImage image = window.grab().toImage();
    EXPECT_TRUE(near(image.pixelColor(10, 10), QColor(127, 127, 127))) << "black route at half over white";
    EXPECT_TRUE(near(image.pixelColor(60, 60), QColor(127, 127, 127))) << "the card shrank towards its centre";
    EXPECT_TRUE(near(image.pixelColor(80, 80), QColor(255, 127, 127))) << "red card at half";
    EXPECT_TRUE(near(image.pixelColor(93, 93), QColor(127, 127, 255))) << "blue band under the badge, scaled";
    EXPECT_TRUE(near(image.pixelColor(100, 100), QColor(127, 255, 127))) << "green badge in the middle";

    WidgetStage::of(route)->setLook(route, {});
    WidgetStage::of(card)->setLook(card, {});
    EXPECT_TRUE(route->updatesEnabled() && card->updatesEnabled()) << "at rest each paints itself";
    EXPECT_EQ(at(60, 60), QColor(Qt::red));
    EXPECT_EQ(at(100, 100), QColor(Qt::green));
}

// A run shows the picture taken as it began, so a page that changes while it fades costs no
// new picture per change; a new size takes one, and at rest the widget shows as it is now.
TEST_F(WidgetStageTest, SourcesCombineAndARunKeepsItsFirstPicture)
{
    auto *box = new Swatch(&window, Qt::red, QRect(50, 50, 100, 100));
    auto *inner = new Swatch(box, Qt::red, QRect(0, 0, 100, 100));
    box->show();
    QObject fade;
    QObject press;
    WidgetStage *stage = WidgetStage::of(box);
    stage->setLook(&fade, { .opacity = 0.5 });
    stage->setLook(&press, { .opacity = 0.5, .scale = 0.5 });
    EXPECT_DOUBLE_EQ(stage->look().opacity, 0.25);
    EXPECT_DOUBLE_EQ(stage->look().scale, 0.5);
    EXPECT_TRUE(near(at(100, 100), QColor(255, 191, 191)));
    EXPECT_EQ(at(60, 60), QColor(Qt::white));

    inner->setColour(Qt::blue);
    inner->setEnabled(false);
    EXPECT_TRUE(near(at(100, 100), QColor(255, 191, 191)));
    box->resize(100, 90);
    EXPECT_TRUE(near(at(100, 100), QColor(191, 191, 255))) << "a new size takes a new picture";

    stage->setLook(&press, {});
    EXPECT_DOUBLE_EQ(stage->look().scale, 1.0);
    EXPECT_TRUE(stage->isActive()) << "the fade still holds it";
    {
        QObject gone;
        stage->setLook(&gone, { .turns = 0.25 });
    }
    EXPECT_DOUBLE_EQ(stage->look().turns, 0.0) << "a destroyed source drops out";
    stage->setLook(&fade, {});
    EXPECT_FALSE(stage->isActive());
    EXPECT_EQ(at(100, 100), QColor(Qt::blue));
}

TEST_F(WidgetStageTest, FollowsAWidgetThatGetsItsParentLater)
{
    auto *box = new Swatch(nullptr, Qt::red, QRect(0, 0, 100, 100));
    WidgetStage::of(box)->setLook(box, { .opacity = 0.5 });
    box->setParent(&window);
    box->move(50, 50);
    box->show();
    EXPECT_EQ(WidgetStage::find(box)->parentWidget(), &window);
    EXPECT_TRUE(near(at(100, 100), QColor(255, 127, 127)));
    EXPECT_EQ(at(20, 20), QColor(Qt::white));
    delete box;
    EXPECT_EQ(at(100, 100), QColor(Qt::white));
}

} // namespace
