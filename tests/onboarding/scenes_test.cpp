#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/scenes/plan_lab.h>
#include <onboarding/scenes/reviews_scene.h>
#include <onboarding/scenes/scenes.h>
#include <onboarding/scenes/swipe_deck.h>
#include <onboarding/ui/progress_bar.h>
#include <ui/animation/animation_controller.h>

#include <core/clock.h>
#include <ui/device/fake_device.h>

#include <QCoreApplication>
#include <QPaintEvent>

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

namespace ivra::onboarding::test {
namespace {

class SceneTest : public ::testing::Test {
protected:
    void advance(qint64 ms)
    {
        for (qint64 done = 0; done < ms; done += 16) {
            m_clock->advance(std::min<qint64>(16, ms - done));
            // Window-system events too: a shown window is exposed, and so painted, through them.
            QCoreApplication::processEvents();
        }
    }

    ScopedFakeClock m_clock;
    ui::ScopedFakeDevice m_device;
};

// The areas a widget was painted over, one per paint.
class PaintLog final : public QObject {
public:
    explicit PaintLog(QWidget *widget) { widget->installEventFilter(this); }
    QList<QRect> areas;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            areas.append(static_cast<QPaintEvent *>(event)->region().boundingRect());
        return QObject::eventFilter(watched, event);
    }
};

// Once its intro is over the welcome scene sways too slowly to need every frame: the dots running
// along the links repaint once one of them has moved a pixel (about 22 a second here, so every
// second or third frame), and the whole scene only when the sway has moved far enough to see.
TEST_F(SceneTest, WelcomeSceneRepaintsItsDotsPixelByPixelAndTheWholeSceneSeldom)
{
    std::unique_ptr<QWidget> scene(scenes::welcome(nullptr));
    scene->resize(360, 320);
    PaintLog log(scene.get());
    scene->show();
    advance(3000);
    log.areas.clear();
    advance(6000);
    const auto whole = std::ranges::count(log.areas, scene->rect());
    EXPECT_GT(log.areas.size(), 110) << "the dots move on";
    EXPECT_LT(log.areas.size(), 190) << "a frame where no dot moved a pixel repaints nothing";
    EXPECT_GE(whole, 10);
    EXPECT_LE(whole, 60);
}

struct DeckLog {
    QList<std::pair<int, bool>> answers;
    int done = 0;
};

TEST_F(SceneTest, DeckDecidesPastNinetyOrOnAFlingAndIgnoresInputInFlight)
{
    DeckLog log;
    SwipeDeck deck(
        nullptr,
        [&log](int card, bool yes) {
            log.answers.append({ card, yes });
        },
        [&log] { ++log.done; });
    deck.resize(360, 320);
    deck.show();

    // Exactly 90 springs back to rest.
    deck.panStart();
    deck.panUpdate({ 90, 0 });
    deck.panEnd({});
    EXPECT_FALSE(deck.inFlight());
    advance(SwipeDeck::kBackMs);
    EXPECT_NEAR(deck.offset().x(), 0, 0.01);
    EXPECT_TRUE(log.answers.isEmpty());

    // 91 to the left decides no; drags and taps during the flight change nothing.
    deck.panStart();
    deck.panUpdate({ -91, 0 });
    deck.panEnd({});
    ASSERT_TRUE(deck.inFlight());
    deck.decide(true);
    deck.panStart();
    deck.panUpdate({ 300, 0 });
    deck.panEnd({ 2000, 0 });
    advance(SwipeDeck::kFlyMs);
    ASSERT_EQ(log.answers, (QList<std::pair<int, bool>> { { 0, false } }));

    // A short drag left flung right counts as yes.
    deck.panStart();
    deck.panUpdate({ -20, 0 });
    deck.panEnd({ 900, 0 });
    advance(SwipeDeck::kFlyMs);
    EXPECT_EQ(log.answers.last(), (std::pair { 1, true }));

    for (int i = 0; i < 3; ++i) {
        deck.decide(i % 2 == 0);
        advance(SwipeDeck::kFlyMs);
    }
    EXPECT_EQ(log.answers.size(), SwipeDeck::kCards);
    EXPECT_EQ(log.answers[4], (std::pair { 4, true }));
    EXPECT_EQ(log.done, 1);
    EXPECT_FALSE(deck.yesButton()->isEnabled());
    deck.decide(true);
    advance(SwipeDeck::kFlyMs);
    EXPECT_EQ(log.answers.size(), SwipeDeck::kCards) << "a finished deck takes no more answers";
    EXPECT_EQ(log.done, 1);
}

TEST_F(SceneTest, DeckRemovedMidFlightReportsNothing)
{
    DeckLog log;
    auto *deck = new SwipeDeck(
        nullptr,
        [&log](int card, bool yes) {
            log.answers.append({ card, yes });
        },
        [] {});
    deck->decide(true);
    advance(100);
    delete deck;
    advance(SwipeDeck::kFlyMs);
    EXPECT_TRUE(log.answers.isEmpty());
}

TEST_F(SceneTest, PlanLabShowsItsLinesTicksItsItemsAndReportsOnceWhenFull)
{
    int done = 0;
    PlanLab lab(nullptr, { "i0", "i1", "i2", "i3" }, { "a0", "a1", "a2" }, [&done] { ++done; });
    lab.resize(360, 320);
    lab.show();
    const qint64 start = m_clock->elapsedMs();
    // The line at raw progress r of the fill.
    const auto at = [&](double r) {
        advance(start + qint64(r * PlanLab::kFillMs) - m_clock->elapsedMs());
        return lab.statusLine();
    };
    EXPECT_EQ(lab.statusLine(), QStringLiteral("a0"));
    EXPECT_EQ(at(0.30), QStringLiteral("a0"));
    EXPECT_EQ(at(0.40), QStringLiteral("a1"));
    // The items tick on the eased progress: at r 0.4 it is about 0.26.
    EXPECT_TRUE(lab.itemDone(0));
    EXPECT_FALSE(lab.itemDone(1));
    EXPECT_EQ(at(0.70), QStringLiteral("a2"));
    EXPECT_EQ(done, 0);
    advance(PlanLab::kFillMs);
    EXPECT_EQ(lab.statusLine(), _tr(QStringLiteral("plan_a3")));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(std::ranges::count(m_device->fakeHaptics().calls(), ui::HapticKind::MediumImpact), 1);
    advance(PlanLab::kConfettiMs);
    EXPECT_EQ(done, 1);
}

TEST_F(SceneTest, ReviewsCountUpAndTakeTurns)
{
    ReviewsScene scene(nullptr);
    scene.resize(360, 320);
    scene.show();
    EXPECT_EQ(scene.ratingText(), QStringLiteral("0.0"));
    advance(qint64(0.65 * 1700) + 16);
    EXPECT_EQ(scene.ratingText(), QStringLiteral("4.7"));
    QList<int> shown { scene.shown() };
    for (int i = 0; i < 4; ++i) {
        advance(ReviewsScene::kTurnMs);
        shown.append(scene.shown());
    }
    EXPECT_EQ(shown, (QList<int> { 0, 1, 2, 0, 1 }));
}

TEST_F(SceneTest, ProgressBarShowsAtLeastASliverAndNeverMoreThanFull)
{
    ProgressBar bar(nullptr, 0);
    EXPECT_DOUBLE_EQ(bar.shown(), 0.04);
    bar.setValue(1.7);
    advance(700);
    EXPECT_DOUBLE_EQ(bar.shown(), 1.0);
}

} // namespace
} // namespace ivra::onboarding::test
