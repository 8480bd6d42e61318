#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/ground_layer.h>
#include <ui_kit/kit/live_layer.h>

#include <core/clock.h>
#include <ui/animation/animation_controller.h>

#include "support/image_gap.h"

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

using namespace ivra::kit;
using ivra::test::levelsApart;

namespace {

// A ground that changes between two colours at every step, repainted through its layer.
class LayerGround final : public QWidget {
public:
    explicit LayerGround(QWidget *parent)
        : QWidget(parent)
        , layer(this, [this](QPainter &p, const QRegion &region) { fill(p, region); })
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void step(const QRegion &region)
    {
        color = color == kDark ? kLight : kDark;
        layer.repaint(region);
    }

    static inline const QColor kDark = QColor(20, 30, 90);
    static inline const QColor kLight = QColor(40, 60, 140);
    QColor color = kDark;
    GroundLayer layer;
    int paints = 0; // asked by Qt

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QPainter p(this);
        if (!layer.servedPaint(p, event->region()))
            fill(p, event->region());
    }

private:
    void fill(QPainter &p, const QRegion &region) const
    {
        for (const QRect &part : region)
            p.fillRect(part, color);
    }
};

// A label that counts its paints.
class PaintCountingLabel final : public QLabel {
public:
    using QLabel::QLabel;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QLabel::paintEvent(event);
    }
};

// What the window shows (its backing store) and what painting it afresh gives.
QImage onScreen(QWidget &window)
{
    return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage paintedAfresh(QWidget &window)
{
    return window.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

struct LayeredPage {
    QWidget window;
    LayerGround *ground = new LayerGround(&window);
    PaintCountingLabel *label = new PaintCountingLabel(QStringLiteral("Ivra"), &window);
    QWidget *opaque = new QWidget(&window);

    LayeredPage()
    {
        window.resize(200, 120);
        ground->setGeometry(window.rect());
        label->setGeometry(10, 10, 120, 40);
        label->setStyleSheet(QStringLiteral("color: white; background: rgba(255, 255, 255, 40)"));
        opaque->setGeometry(10, 70, 80, 40);
        opaque->setAutoFillBackground(true);
        opaque->setPalette(QPalette(Qt::white));
        window.show();
        QApplication::processEvents();
    }

    // Frames of the ground, each followed by the loop's turn.
    void steps(int count)
    {
        for (int i = 0; i < count; ++i) {
            ground->step(window.rect());
            QApplication::processEvents();
        }
    }
};

// A widget over the ground that moves a translucent square through its live layer.
class LiveSquare final : public QWidget {
public:
    explicit LiveSquare(QWidget *parent)
        : QWidget(parent)
        , live(this, [this](QPainter &p, const QRegion &region) {
            ++straightPaints;
            paintSquare(p, region);
        })
    {
    }

    void moveTo(int x)
    {
        const QRect was = square();
        m_x = x;
        live.repaint({ was.united(square()) });
    }

    [[nodiscard]] QRect square() const { return { m_x, 10, 12, 12 }; }

    static inline const QColor kColor = QColor(255, 255, 255, 160);
    int paints = 0;
    int straightPaints = 0;
    LiveLayer live;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (live.servedPaint())
            return;
        ++paints;
        QPainter p(this);
        paintSquare(p, event->region());
    }

private:
    void paintSquare(QPainter &p, const QRegion &region) const
    {
        for (const QRect &part : region)
            p.fillRect(part & square(), kColor);
    }

    int m_x = 0;
};

// The page with a live widget beside the label.
struct LivePage : LayeredPage {
    LiveSquare *live = new LiveSquare(&window);

    LivePage()
    {
        live->setGeometry(130, 10, 60, 50);
        live->show();
        QApplication::processEvents();
    }

    [[nodiscard]] QPoint squareCentre() const { return live->mapTo(&window, live->square().center()); }
};

// How far a shown pixel lies from top blended over ground, in levels of its most different channel.
int gapFromBlend(QRgb shown, const QColor &top, const QColor &ground)
{
    const auto mix = [&](int t, int g) { return (t * top.alpha() + g * (255 - top.alpha()) + 127) / 255; };
    return std::max({ std::abs(qRed(shown) - mix(top.red(), ground.red())),
        std::abs(qGreen(shown) - mix(top.green(), ground.green())),
        std::abs(qBlue(shown) - mix(top.blue(), ground.blue())) });
}

} // namespace

// Steps after which nothing above counts as recently changed: more than two stretches.
constexpr int kSettled = 3 * GroundLayer::kStretchFrames;

TEST(GroundLayerTest, TheGroundRepaintsUnderWidgetsThatDoNotPaintAgain)
{
    LayeredPage page;
    // Showing painted everything; while that is recent Qt repaints, then a step takes the picture
    // of what lies above, and after that steps only paint it.
    page.steps(kSettled);
    const int paints = page.label->paints;
    page.steps(5);
    EXPECT_EQ(page.label->paints, paints);
    EXPECT_EQ(onScreen(page.window).pixel(195, 5), page.ground->color.rgb());
    EXPECT_LE(levelsApart(onScreen(page.window), paintedAfresh(page.window)), 2);
}

TEST(GroundLayerTest, WhatChangesAboveShowsOnceItRestsAgain)
{
    LayeredPage page;
    page.steps(kSettled);
    // Set from code, with no event the layer could hear of; an opaque widget changes too. Qt
    // repaints them for a while, then the steps paint the picture again, which must show them.
    page.label->setText(QStringLiteral("Ivra AI"));
    page.opaque->setPalette(QPalette(Qt::yellow));
    QApplication::processEvents();
    page.steps(kSettled);
    EXPECT_EQ(onScreen(page.window).pixel(20, 80), QColor(Qt::yellow).rgb());
    EXPECT_LE(levelsApart(onScreen(page.window), paintedAfresh(page.window)), 2);
}

TEST(GroundLayerTest, AskedForAPaintWhereTheWindowCannotBePaintedStraight)
{
    LayeredPage page;
    // Updates switched off on an ancestor: a stage paints the ground, which must not paint itself.
    page.window.setUpdatesEnabled(false);
    const QImage before = onScreen(page.window);
    page.ground->step(page.window.rect());
    EXPECT_EQ(levelsApart(onScreen(page.window), before), 0);
    page.window.setUpdatesEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(onScreen(page.window).pixel(195, 5), page.ground->color.rgb());
}

TEST(LiveLayerTest, MovesStraightOverTheGroundAndStaysOutOfThePictureAbove)
{
    LivePage page;
    page.steps(kSettled);
    const int labelPaints = page.label->paints;
    const int livePaints = page.live->paints;
    // The square's moves and the ground's steps under it, in turn: the ground's frames paint the
    // square where it is now, not where a picture of the page saw it.
    for (int x = 4; x <= 40; x += 4) {
        page.live->moveTo(x);
        page.steps(1);
    }
    EXPECT_EQ(page.label->paints, labelPaints);
    EXPECT_EQ(page.live->paints, livePaints);
    const QImage shown = onScreen(page.window);
    EXPECT_LE(gapFromBlend(shown.pixel(page.squareCentre()), LiveSquare::kColor, page.ground->color), 1);
    EXPECT_EQ(shown.pixel(page.live->mapTo(&page.window, QPoint(2, 12))), page.ground->color.rgb())
        << "where the square was";
    EXPECT_LE(levelsApart(shown, paintedAfresh(page.window)), 2);
}

TEST(LiveLayerTest, RepaintedByQtWhereTheWindowCannotBePaintedStraight)
{
    LivePage page;
    page.steps(kSettled);
    page.window.setUpdatesEnabled(false);
    const QImage before = onScreen(page.window);
    page.live->moveTo(30);
    EXPECT_EQ(levelsApart(onScreen(page.window), before), 0);
    page.window.setUpdatesEnabled(true);
    QApplication::processEvents();
    const QImage shown = onScreen(page.window);
    EXPECT_LE(gapFromBlend(shown.pixel(page.squareCentre()), LiveSquare::kColor, page.ground->color), 1);
    EXPECT_LE(levelsApart(shown, paintedAfresh(page.window)), 2);
}

TEST(LiveLayerTest, LeftToQtUnderWhatIsStackedAboveIt)
{
    LivePage page;
    // A sheet's barrier over the whole page: the layer would paint the square over it.
    auto *barrier = new QLabel(&page.window);
    barrier->setGeometry(page.window.rect());
    barrier->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 120)"));
    barrier->show();
    page.steps(kSettled);
    const int paints = page.live->paints;
    page.live->moveTo(30);
    page.steps(1);
    EXPECT_GT(page.live->paints, paints);
    EXPECT_LE(levelsApart(onScreen(page.window), paintedAfresh(page.window)), 2);
}

namespace {

// A glow button on a panel over the ground; the panel paints the button's glow.
struct GlowButtonPage {
    ivra::ScopedFakeClock clock;
    QWidget window;
    LayerGround *ground = new LayerGround(&window);
    QWidget *panel = new QWidget(&window);
    IvraGlowButton *button
        = new IvraGlowButton(panel, kGlowButtonStyle, { .label = QStringLiteral("Get started"), .onTap = [] {} });

    GlowButtonPage()
    {
        window.resize(360, 140);
        ground->setGeometry(window.rect());
        panel->setGeometry(window.rect());
        button->setGeometry(30, 40, 300, 56);
        window.show();
        QApplication::processEvents();
        button->clearFocus(); // shown, it took the focus and its ring
        settle();
    }

    // Past two stretches of the ground's frames, so nothing counts as changed lately.
    void settle()
    {
        for (int i = 0; i < kSettled; ++i) {
            ground->step(window.rect());
            QApplication::processEvents();
        }
    }

    // The sheen's frames for ms, the ground stepping under every fourth of them.
    void run(int ms)
    {
        for (int frame = 1; frame <= ms / 16; ++frame) {
            clock->advance(16);
            if (frame % 4 == 0) {
                ground->step(window.rect());
                QApplication::processEvents();
            }
        }
    }
};

} // namespace

TEST(LiveLayerTest, GlowButtonSheenPaintsStraightOverTheGround)
{
    GlowButtonPage page;
    const int paints = page.ground->paints;
    // Across the near rounded end to mid-crossing: no strip goes through Qt, so nothing under the
    // button is repainted or marked out of date.
    page.run(800);
    EXPECT_EQ(page.ground->paints, paints);
    EXPECT_LE(levelsApart(onScreen(page.window), paintedAfresh(page.window)), 2);

    // At rest again the button's face is what Qt paints, pixel for pixel.
    page.run(2400);
    const QImage shown = onScreen(page.window);
    const QImage afresh = paintedAfresh(page.window);
    EXPECT_LE(levelsApart(shown, afresh), 2);
    const QRect face = page.button->geometry().adjusted(20, 2, -20, -2);
    EXPECT_EQ(shown.copy(face), afresh.copy(face));
}

// Whatever interrupts the sheen, the window shows what painting it afresh gives.
TEST(LiveLayerTest, GlowButtonSheenInterrupted)
{
    struct Case {
        const char *name;
        std::function<void(GlowButtonPage &)> act;
    };
    const Case cases[] = {
        { "hidden", [](GlowButtonPage &page) { page.button->hide(); } },
        { "page closed", [](GlowButtonPage &page) { delete page.panel; } },
        { "sheet over it",
            [](GlowButtonPage &page) {
                auto *barrier = new QLabel(&page.window);
                barrier->setGeometry(0, 60, 360, 80);
                barrier->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 120)"));
                barrier->show();
            } },
        { "focus ring",
            [](GlowButtonPage &page) {
                page.button->setFocus(Qt::TabFocusReason);
                ASSERT_TRUE(page.button->isFocusRingShown());
            } },
    };
    for (const Case &c : cases) {
        GlowButtonPage page;
        page.run(640); // the sheen in the middle of the button
        c.act(page);
        page.settle(); // what changed is no longer left to Qt as recent
        page.run(320);
        EXPECT_LE(levelsApart(onScreen(page.window), paintedAfresh(page.window)), 2) << c.name;
    }
}

// Within an animation frame the ground's steps and the square's moves wait for the frame's end and
// reach the window together, the square once though both ask for it; a page closed in the frame
// that queued them paints nothing.
TEST(LiveLayerTest, OneFramesChangesReachTheWindowTogetherAtItsEnd)
{
    ivra::ScopedFakeClock fake;
    auto page = std::make_unique<LivePage>();
    page->steps(kSettled);
    const int labelPaints = page->label->paints;
    const int straightPaints = page->live->straightPaints;
    ivra::ui::AnimationController frames(nullptr, 1000);
    int x = 0;
    int framesHeldBack = 0;
    bool closeInFrame = false;
    QObject::connect(&frames, &ivra::ui::AnimationController::valueChanged, &frames, [&] {
        const QImage before = onScreen(page->window);
        page->live->moveTo(x += 4);
        page->ground->step(page->window.rect());
        framesHeldBack += levelsApart(onScreen(page->window), before) == 0 ? 1 : 0;
        if (closeInFrame)
            page.reset();
    });
    frames.forward();
    fake->advance(5 * 16);
    EXPECT_EQ(framesHeldBack, 5);
    EXPECT_EQ(page->live->straightPaints - straightPaints, 5);
    EXPECT_EQ(page->label->paints, labelPaints);
    const QImage shown = onScreen(page->window);
    EXPECT_LE(gapFromBlend(shown.pixel(page->squareCentre()), LiveSquare::kColor, page->ground->color), 1);
    EXPECT_LE(levelsApart(shown, paintedAfresh(page->window)), 2);

    closeInFrame = true;
    fake->advance(16);
    EXPECT_FALSE(page);
}
