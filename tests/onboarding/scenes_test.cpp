#include <i18n/localizations.h>
#include <onboarding/flow/onboarding_texts.h>
#include <onboarding/scenes/familiar_art.h>
#include <onboarding/scenes/plan_lab.h>
#include <onboarding/scenes/reviews_scene.h>
#include <onboarding/scenes/scene_sprite.h>
#include <onboarding/scenes/scene_view.h>
#include <onboarding/scenes/scenes.h>
#include <onboarding/scenes/swipe_deck.h>
#include <onboarding/ui/progress_bar.h>
#include <ui/animation/animation_controller.h>

#include <core/clock.h>
#include <ui/device/fake_device.h>

#include <QCoreApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>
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

// The regions a widget was painted over, one per paint.
class PaintLog final : public QObject {
public:
    explicit PaintLog(QWidget *widget) { widget->installEventFilter(this); }
    QList<QRegion> regions;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            regions.append(static_cast<QPaintEvent *>(event)->region());
        return QObject::eventFilter(watched, event);
    }
};

// Once its intro is over the welcome scene sways too slowly to need every frame: the dots running
// along the links repaint once one of them has moved a pixel (about 22 a second here, so every
// second or third frame), and the whole scene only when the sway has moved far enough to see. A
// dot under the hub or a chip (both opaque) repaints nothing: no dot frame covers their centres.
TEST_F(SceneTest, WelcomeSceneRepaintsItsDotsPixelByPixelAndTheWholeSceneSeldom)
{
    std::unique_ptr<QWidget> scene(scenes::welcome(nullptr));
    scene->resize(360, 320);
    PaintLog log(scene.get());
    scene->show();
    advance(3000);
    log.regions.clear();
    advance(6000);
    const QRegion all(scene->rect());
    const auto whole = std::ranges::count(log.regions, all);
    EXPECT_GT(log.regions.size(), 110) << "the dots move on";
    EXPECT_LT(log.regions.size(), 190) << "a frame where no dot moved a pixel repaints nothing";
    EXPECT_GE(whole, 10);
    EXPECT_LE(whole, 60);
    // The hub's and the chips' centres, each with a few pixels around.
    const QPoint centres[] = { { 180, 160 }, { 74, 71 }, { 286, 71 }, { 74, 237 }, { 286, 237 } };
    const auto coversACentre = [&](const QRegion &region) {
        return region != all && std::ranges::any_of(centres, [&](QPoint c) {
            const QRect around(c - QPoint(3, 3), QSize(7, 7));
            return (region & around) == QRegion(around);
        });
    };
    EXPECT_EQ(std::ranges::count_if(log.regions, coversACentre), 0);
}

// The hub, the chips, the grade and the badge each keep their own place, whatever the language
// makes of the texts in them; the scene is drawn at one scale, so this holds at every width.
TEST_F(SceneTest, WelcomeScenePartsNeverCoverEachOther)
{
    for (const char *language : { "en", "ar" }) {
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QString::fromLatin1(language)));
        const QList<QPainterPath> parts = scenes::welcomePartShapes();
        ASSERT_EQ(parts.size(), 7);
        for (qsizetype i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(QRectF(0, 0, SceneView::kWidth, SceneView::kHeight).contains(parts[i].boundingRect()))
                << language << " part " << i;
            for (qsizetype j = i + 1; j < parts.size(); ++j)
                EXPECT_FALSE(parts[i].intersects(parts[j])) << language << " parts " << i << " and " << j;
        }
    }
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
}

struct DeckLog {
    QList<std::pair<int, bool>> answers;
    int done = 0;
};

TEST_F(SceneTest, DeckDecidesPastNinetyOrOnAFlingAndIgnoresInputInFlight)
{
    DeckLog log;
    SwipeDeck deck(
        nullptr, m_device->haptics(), *m_clock,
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
        nullptr, m_device->haptics(), *m_clock,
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
    PlanLab lab(nullptr, m_device->haptics(), { "i0", "i1", "i2", "i3" }, { "a0", "a1", "a2" }, [&done] { ++done; });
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

// The largest difference of a channel between two pictures of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            largest = std::max({ largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q)) });
        }
    }
    return largest;
}

// A sprite keeps only what its picture holds, in place; at rest it is copied from what its last
// draw left, and drawn anew where it moved.
TEST_F(SceneTest, ASpriteCutToWhatItHoldsAndHeldAtRestShowsWhereItIs)
{
    QWidget widget;
    const auto card = [](QPainter &q) {
        q.setPen(Qt::NoPen);
        q.setBrush(Qt::darkCyan);
        q.drawRoundedRect(QRectF(-30, -15, 60, 30), 8, 8);
    };
    SceneSprite roomy;
    roomy.take(widget, QRectF(-60, -40, 120, 80), 2, card);
    const auto frame = [](const std::function<void(QPainter &)> &place, const std::function<void(QPainter &)> &draw) {
        QImage image(240, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.scale(2, 2);
        p.translate(60, 50);
        place(p);
        draw(p);
        return image;
    };
    const auto still = [](QPainter &) {};
    EXPECT_LE(largestDifference(frame(still, [&](QPainter &p) { roomy.draw(p); }), frame(still, card)), 2);

    const auto turned = [](double degrees) { return [degrees](QPainter &p) { p.rotate(degrees); }; };
    const QImage at7 = frame(turned(7), [&](QPainter &p) { roomy.drawInBands(p); });
    const QImage at9 = frame(turned(9), [&](QPainter &p) { roomy.drawInBands(p); });
    ASSERT_GT(largestDifference(at7, at9), 100);
    // Drawn as it is where it comes to, then copied while it stays.
    for (const auto &[degrees, drawn] : { std::pair { 7.0, at7 }, std::pair { 9.0, at9 } }) {
        EXPECT_EQ(frame(turned(degrees), [&](QPainter &p) { roomy.drawHeld(p); }), drawn) << degrees;
        EXPECT_LE(largestDifference(frame(turned(degrees), [&](QPainter &p) { roomy.drawHeld(p); }), drawn), 2)
            << degrees;
    }
}

// The hard integral on the third card of the deck is a formula: it reads left to right in Arabic
// too ("∫ x² dx = ?", never "? = x² dx ∫"), so the card's art paints the same in both directions.
TEST_F(SceneTest, TheDecksFormulaReadsLeftToRightInArabic)
{
    const auto art = [](Qt::LayoutDirection direction) {
        QImage image(200, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        p.setLayoutDirection(direction);
        p.translate(100, 90);
        paintFamiliarArt(p, 2, 0, 1);
        return image;
    };
    EXPECT_EQ(art(Qt::RightToLeft), art(Qt::LeftToRight));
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
