#include <ui/animation/entrance_effect.h>

#include <core/clock.h>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::ui;

TEST(EntranceEffectTest, StaggeredPartsFollowTheirOwnDelaysAndCurves)
{
    ScopedFakeClock fake;
    QWidget word;
    // The second word of a kinetic title: 45 ms later, 300 ms fade, 460 ms rise on easeOutBack.
    auto *effect = new EntranceEffect(&word);
    effect->fade(0.0, 1.0, { 300, Curves::linear, 45 })
        .move(QPointF(0, 18), QPointF(0, 0), { 460, Curves::easeOutBack, 45 });
    EXPECT_EQ(EntranceEffect::of(&word), effect);
    EXPECT_EQ(effect->opacity(), 0.0); // hidden before it starts
    EXPECT_EQ(effect->offset(), QPointF(0, 18));

    effect->start();
    fake->advance(32);
    EXPECT_EQ(effect->opacity(), 0.0); // still in its delay
    fake->advance(163); // 195 ms: 150 ms into both parts
    EXPECT_NEAR(effect->opacity(), 0.5, 0.06);
    EXPECT_NEAR(effect->offset().y(), 18.0 * (1.0 - Curves::easeOutBack.transform(150.0 / 460.0)), 0.8);
    fake->advance(310);
    EXPECT_EQ(effect->opacity(), 1.0);
    fake->advance(10);
    EXPECT_EQ(effect->offset(), QPointF(0, 0));
    EXPECT_FALSE(effect->isRunning());
}

TEST(EntranceEffectTest, PaintsTheWidgetFadedAndScaledAboutItsCentre)
{
    ScopedFakeClock fake;
    QWidget parent;
    parent.resize(100, 100);
    parent.setAutoFillBackground(true);
    parent.setPalette(QPalette(Qt::white));
    auto *box = new QWidget(&parent);
    box->setGeometry(25, 25, 50, 50);
    box->setAutoFillBackground(true);
    QPalette palette = box->palette();
    palette.setColor(QPalette::Window, Qt::red);
    box->setPalette(palette);
    parent.show();

    // A dialog's entrance: 220 ms fade, scale 0.94 → 1 over 360 ms.
    auto *effect = new EntranceEffect(box);
    effect->fade(0.0, 1.0, { 220 }).scale(0.5, 1.0, { 360, Curves::easeOutBack });
    effect->start();
    EXPECT_EQ(parent.grab().toImage().pixelColor(50, 50), QColor(Qt::white));

    fake->advance(360);
    EXPECT_EQ(effect->scaleFactor(), 1.0);
    const QImage done = parent.grab().toImage();
    EXPECT_EQ(done.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(done.pixelColor(27, 27), QColor(Qt::red));

    effect->scale(0.5, 0.5, {});
    const QImage half = parent.grab().toImage();
    EXPECT_EQ(half.pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(half.pixelColor(27, 27), QColor(Qt::white)); // the corner shrank towards the centre
}

// A page closed while it and a card in it still enter: each run and its picture go with their
// widget, and the clock running on finds nothing left to touch (the test main fails
// on any Qt warning).
TEST(EntranceEffectTest, AWidgetDeletedWhileItEntersTakesItsRunAlong)
{
    ScopedFakeClock fake;
    QWidget window;
    window.resize(200, 200);
    window.show();
    auto *page = new QWidget(&window);
    page->setGeometry(0, 0, 200, 200);
    auto *card = new QWidget(page);
    card->setGeometry(20, 20, 100, 100);
    (new EntranceEffect(page))->fade(0, 1, { 300 }).start();
    (new EntranceEffect(card))->scale(0.5, 1, { 300 }).start();
    fake->advance(100);
    window.grab();

    QPointer<EntranceEffect> pageRun = EntranceEffect::of(page);
    delete card;
    fake->advance(50);
    window.grab();
    delete page;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(pageRun);
    EXPECT_TRUE(window.findChildren<QObject *>().isEmpty()) << "a run outlived its widget";
    fake->advance(300);
    window.grab();
}
