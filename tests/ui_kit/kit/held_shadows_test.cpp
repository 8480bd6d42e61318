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

constexpr QColor kGround(200, 200, 200);
const std::vector<BoxShadow> kShadow { { Qt::black, QPointF(0, 6), 20, 0 } };

// A white box, as a card paints itself over its shadow.
class WhiteBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::white); }
};

// Two boxes 10 px apart, closer than their shadows reach, the second inside a wrapper (as an
// entrance holds a list's card), both casting their shadows on the container.
struct TwoBoxes {
    QWidget window;
    ShadowHolder *holder = new ShadowHolder(&window);
    QPointer<WhiteBox> first = new WhiteBox(holder);
    QPointer<QWidget> wrapper = new QWidget(holder);
    QPointer<WhiteBox> second = new WhiteBox(wrapper);

    TwoBoxes()
    {
        window.resize(320, 220);
        QPalette ground = window.palette();
        ground.setColor(QPalette::Window, kGround);
        window.setPalette(ground);
        window.setAutoFillBackground(true);
        holder->setGeometry(window.rect());
        first->setGeometry(40, 60, 100, 80);
        wrapper->setGeometry(150, 60, 100, 80);
        auto *column = new QVBoxLayout(wrapper);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(second);
        for (QWidget *box : { static_cast<QWidget *>(first), static_cast<QWidget *>(second) })
            holder->shadows().cast(box, 0, kShadow);
        window.show();
        QApplication::processEvents(); // exposed, so paints reach its backing store
    }

    [[nodiscard]] QImage shown() const { return window.screen()->grabWindow(window.winId()).toImage(); }
    [[nodiscard]] QImage afresh() const { return const_cast<QWidget &>(window).grab().toImage(); }
};

// Every shadow lies under every box: the gap between them and the ground around are shaded, and
// neither box carries its neighbour's shadow over its edge.
TEST(HeldShadows, LieUnderEveryBox)
{
    TwoBoxes page;
    const QImage picture = page.afresh();
    EXPECT_LT(qRed(picture.pixel(145, 100)), kGround.red() - 20) << "the gap is shaded";
    EXPECT_EQ(picture.pixel(138, 100), QColor(Qt::white).rgb()) << "the first box's edge by the second";
    EXPECT_EQ(picture.pixel(152, 100), QColor(Qt::white).rgb()) << "the second box's edge by the first";
    EXPECT_LT(qRed(picture.pixel(200, 150)), kGround.red() - 20) << "below the wrapped box";
    EXPECT_LT(qRed(picture.pixel(34, 100)), kGround.red() - 10) << "beside the first box";
}

// What the window shows stays what painting it afresh gives, whatever a box or a widget between it
// and the container does: the container repaints where a shadow went and where it came.
TEST(HeldShadows, FollowTheirBoxes)
{
    TwoBoxes page;
    const QObject source;
    auto *late = new WhiteBox;
    struct Step {
        const char *name;
        std::function<void()> act;
    };
    const Step steps[] = {
        { "box moved", [&] { page.first->move(30, 40); } },
        { "box resized", [&] { page.first->resize(70, 60); } },
        { "shadow changed",
            [&] {
                page.holder->shadows().setShadows(page.first, { { Qt::black, {}, 40, 6 } });
            } },
        { "wrapper moved", [&] { page.wrapper->move(170, 90); } },
        { "box hidden", [&] { page.second->hide(); } },
        { "box shown", [&] { page.second->show(); } },
        { "wrapper hidden", [&] { page.wrapper->hide(); } },
        { "wrapper shown", [&] { page.wrapper->show(); } },
        { "wrapper entering",
            [&] { ui::PictureRun::setLook(page.wrapper, &source, { .opacity = 0.5, .offset = QPointF(0, 14) }); } },
        { "wrapper at rest", [&] { ui::PictureRun::setLook(page.wrapper, &source, {}); } },
        // As an entrance wraps a card once it is listed: the new way up is followed.
        { "box rewrapped, the new wrapper moved",
            [&] {
                auto *entrance = new QWidget(page.holder);
                entrance->setGeometry(page.first->geometry());
                page.first->setParent(entrance);
                page.first->move(0, 0);
                page.first->show();
                entrance->show();
                QApplication::processEvents();
                entrance->move(entrance->pos() + QPoint(0, 30));
            } },
        { "box destroyed", [&] { delete page.first; } },
        { "wrapper destroyed", [&] { delete page.wrapper; } },
        // Cast before it is put in the container, as a page builds a card before its layout.
        { "box cast, then placed",
            [&] {
                page.holder->shadows().cast(late, 0, kShadow);
                late->setParent(page.holder);
                late->setGeometry(100, 50, 90, 70);
                late->show();
            } },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        QApplication::processEvents();
        EXPECT_LE(ivra::test::levelsApart(page.shown(), page.afresh()), 2);
    }
    EXPECT_LT(qRed(page.afresh().pixel(145, 126)), kGround.red() - 20) << "the late box's shadow";
}

// A box that glows past itself, its glow growing when it says so.
class GrowingGlow final : public QWidget, public Casting {
public:
    explicit GrowingGlow(QWidget *parent)
        : QWidget(parent)
        , Casting(static_cast<QWidget &>(*this))
    {
    }
    void setGlow(double blur)
    {
        m_blur = blur;
        castChanged();
    }
    [[nodiscard]] QRect castArea() const override { return rect().marginsAdded(roundedOut(shadowExtent({ glow() }))); }
    void paintCast(QPainter &p, const QRegion &) override { paintBoxShadows(p, QRectF(rect()), 6, { glow() }); }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::white); }

private:
    [[nodiscard]] BoxShadow glow() const { return { QColor(0, 0, 160), {}, m_blur, 2 }; }
    double m_blur = 8;
};

// A card that paints a glowing box's glow over its face and passes on what reaches past it.
class GlowCard final : public QWidget {
public:
    explicit GlowCard(QWidget *parent)
        : QWidget(parent)
    {
    }
    HeldShadows *shadows = new HeldShadows(this);

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(120, 200, 120));
        shadows->paint(painter, event->region());
    }
};

// What the window shows stays what painting it afresh gives as a box's glow changes and as the box
// or the card holding it moves: the card repaints what lies over it, and the container what the
// card passes on past its edge.
TEST(HeldShadows, FollowWhatBoxesCastThroughTheCardsThatHoldThem)
{
    TwoBoxes page;
    auto *card = new GlowCard(page.holder);
    card->setGeometry(60, 160, 200, 50);
    auto *glowing = new GrowingGlow(card);
    glowing->setGeometry(10, 30, 60, 16); // its glow reaches past the card's bottom and left
    card->shadows->cast(glowing);
    page.holder->shadows().cast(card->shadows);
    card->show();
    QApplication::processEvents();
    struct Step {
        const char *name;
        std::function<void()> act;
    };
    const Step steps[] = {
        { "glow grown", [&] { glowing->setGlow(24); } },
        { "glow shrunk", [&] { glowing->setGlow(4); } },
        { "glow grown again", [&] { glowing->setGlow(18); } },
        { "box moved to the card's edge", [&] { glowing->move(140, 4); } },
        { "card moved", [&] { card->move(40, 140); } },
        { "card hidden", [&] { card->hide(); } },
        { "card shown", [&] { card->show(); } },
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        QApplication::processEvents();
        EXPECT_LE(ivra::test::levelsApart(page.shown(), page.afresh()), 2);
    }
    const QImage afresh = page.afresh();
    const QPoint pastCard = card->geometry().topRight() + QPoint(3, glowing->geometry().center().y());
    EXPECT_LT(qRed(afresh.pixel(pastCard)), kGround.red() - 20) << "the glow past the card's edge";
}

// A box casts its shadow through the look of a run between it and the container: the shadow fades,
// moves and shrinks with the card's entrance, on screen as afresh, and none shows while the card is
// wholly faded or its shadow clear.
TEST(HeldShadows, TakeTheLooksOnTheWay)
{
    TwoBoxes page;
    const QObject source;
    const QRect resting = page.holder->shadows().areas()[1];
    const int restingShade = kGround.red() - qRed(page.shown().pixel(200, 150));
    ui::PictureRun::setLook(page.wrapper, &source, { .opacity = 0.5, .offset = QPointF(0, 14) });
    QApplication::processEvents();
    EXPECT_EQ(page.holder->shadows().areas()[1], resting.translated(0, 14));
    for (const QImage &picture : { page.shown(), page.afresh() })
        EXPECT_NEAR(kGround.red() - qRed(picture.pixel(200, 150 + 14)), restingShade / 2.0, 2) << "half as dark";
    ui::PictureRun::setLook(page.wrapper, &source, { .scale = 0.5 });
    const QRect shrunk = page.holder->shadows().areas()[1];
    const QPointF centre = QRectF(page.wrapper->geometry()).center();
    const QRectF halfway((QPointF(resting.topLeft()) + centre) / 2, (QPointF(resting.bottomRight()) + centre) / 2);
    EXPECT_LE((QRectF(shrunk).center() - halfway.center()).manhattanLength(), 2) << "towards the wrapper's centre";
    EXPECT_NEAR(shrunk.width(), halfway.width(), 3) << "half as wide";
    ui::PictureRun::setLook(page.wrapper, &source, { .opacity = 0 });
    EXPECT_TRUE(page.holder->shadows().areas()[1].isEmpty());
    page.holder->shadows().setShadows(page.first, { { Qt::transparent, {}, 20, 0 } });
    EXPECT_TRUE(page.holder->shadows().areas()[0].isEmpty());
}

} // namespace
} // namespace ivra::kit
