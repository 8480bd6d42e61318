/*
 * Puts a page inside a ScaledHost, which lays it out at the host's size divided by the zoom and
 * draws it enlarged by that zoom. The tests follow what must cross that boundary: clicks and keys
 * go from the viewport in to the page's widgets, ticker mode and layout direction come in from
 * outside, and painting goes out to the right place. The animated tests move a fake clock by hand,
 * so their values are exact.
 */
#include <ui/animation/animation_controller.h>
#include <ui/animation/entrance_effect.h>
#include <ui/animation/ticker_mode.h>
#include <ui/layout/app_direction.h>
#include <ui/layout/media_query.h>
#include <ui/layout/scaled_host.h>

#include <core/clock.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::ui;

namespace {

// The widgets have fixed geometry and no layout, so a test can work out by hand where a click
// lands. The root starts without a parent and is handed over through setChild; Page itself deletes
// nothing.
struct Page {
    QWidget *root = new QWidget;
    QPushButton *left = new QPushButton(QStringLiteral("left"), root);
    QPushButton *right = new QPushButton(QStringLiteral("right"), root);
    QLineEdit *field = new QLineEdit(root);

    Page()
    {
        left->setGeometry(0, 0, 100, 50);
        right->setGeometry(200, 0, 100, 50);
        field->setGeometry(0, 100, 300, 40);
    }
};

} // namespace

TEST(ScaledHostTest, ChildLaysOutAtTheVirtualSizeAndInputReachesTheRightWidget)
{
    QWidget window;
    window.resize(1024, 1366);
    MediaQuery::setOverride(&window, { .size = QSizeF(1024, 1366) });
    auto *host = new ScaledHost(&window, 1.45);
    host->setGeometry(0, 0, 1024, 1366);
    Page page;
    host->setChild(page.root);
    window.show();

    // 1024 / 1.45 is 706.2 and 1366 / 1.45 is 942.07. The media query keeps the fractions, while
    // the page widget gets whole pixels, 706 by 942.
    const MediaQueryData seen = MediaQuery::of(page.right);
    EXPECT_NEAR(seen.size.width(), 706.2, 0.05);
    EXPECT_NEAR(seen.size.height(), 942.07, 0.05);
    EXPECT_EQ(page.root->size(), QSize(706, 942));
    EXPECT_FALSE(host->horizontalScrollBar()->isVisible());

    QSignalSpy leftClicks(page.left, &QPushButton::clicked);
    QSignalSpy rightClicks(page.right, &QPushButton::clicked);
    // (250, 25) on the page is drawn 1.45 times further out on the host.
    QTest::mouseClick(host->viewport(), Qt::LeftButton, {}, QPoint(362, 36));
    EXPECT_EQ(rightClicks.count(), 1);
    EXPECT_EQ(leftClicks.count(), 0);
    // This maps back to about (69, 25), inside the left button. Taken unscaled, x = 100 would fall
    // just past that button's last pixel, 99.
    QTest::mouseClick(host->viewport(), Qt::LeftButton, {}, QPoint(100, 36));
    EXPECT_EQ(leftClicks.count(), 1);

    // Maps back to about (138, 120), inside the field. The click gives the field the focus, which
    // is why keys then sent to the viewport end up in it.
    QTest::mouseClick(host->viewport(), Qt::LeftButton, {}, QPoint(200, 174));
    QTest::keyClicks(host->viewport(), QStringLiteral("abc"));
    EXPECT_EQ(page.field->text(), QStringLiteral("abc"));

    // The override on the window still says 1024 here, so a width of 700 shows that the host works
    // from its own width: 834 / (834 / 700).
    window.resize(834, 1194);
    host->setGeometry(0, 0, 834, 1194);
    host->setZoom(834.0 / 700.0);
    EXPECT_NEAR(MediaQuery::of(page.left).size.width(), 700.0, 1e-9);
    EXPECT_EQ(page.root->width(), 700);

    delete page.root; // a child deleted elsewhere leaves an empty host behind
    // The resize makes the host deal with its geometry again while it has no page.
    host->setGeometry(0, 0, 800, 800);
    EXPECT_EQ(host->child(), nullptr);
}

TEST(ScaledHostTest, TickerModeAndMirroringReachIntoTheScaledSubtree)
{
    ScopedFakeClock fake;
    QWidget window;
    auto *tab = new QWidget(&window);
    auto *host = new ScaledHost(tab, 1.2);
    host->resize(600, 600);
    Page page;
    host->setChild(page.root);
    AnimationController controller(page.right, 1600);
    controller.forward();
    fake->advance(160);
    // The mode is set on the tab, outside the host, while the controller belongs to a button
    // inside the page. Of 1600 ms, the first 160 give 0.1, the 800 spent disabled do not count,
    // and the next 160 give 0.2.
    TickerMode::setEnabled(tab, false);
    fake->advance(800);
    EXPECT_DOUBLE_EQ(controller.value(), 0.1);
    TickerMode::setEnabled(tab, true);
    fake->advance(160);
    EXPECT_DOUBLE_EQ(controller.value(), 0.2);

    auto *row = new QWidget(page.root);
    auto *first = new QWidget(row);
    auto *second = new QWidget(row);
    auto *layout = new QHBoxLayout(row);
    layout->addWidget(first);
    layout->addWidget(second);
    row->setGeometry(0, 200, 400, 40);
    setAppDirection(Qt::RightToLeft);
    // The window is never shown, so the layout is run by hand before the positions are read.
    layout->activate();
    EXPECT_EQ(appDirection(), Qt::RightToLeft);
    EXPECT_EQ(page.root->layoutDirection(), Qt::RightToLeft);
    EXPECT_GT(first->x(), second->x());
    // The direction belongs to the whole application and would otherwise carry over into later
    // tests.
    setAppDirection(Qt::LeftToRight);
}

// A widget on a stage (an entrance under way) or at rest is painted where it sits in a scaled
// page, grown by the zoom.
TEST(ScaledHostTest, StagedAndRestingWidgetsPaintInPlace)
{
    ScopedFakeClock fake;
    struct Case {
        const char *name;
        std::function<void(QWidget *card)> effect;
        qint64 afterMs;
    };
    const auto entrance = [](QWidget *card) { (new EntranceEffect(card))->fade(0.2, 1, Motion(300)).start(); };
    // At 299 of 300 ms the entrance is still running but the card is almost opaque, so both rows
    // can use the same colour limits.
    const Case cases[] = {
        { "entrance under way", entrance, 299 },
        { "entrance at rest", entrance, 1000 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(800, 900);
        const double zoom = 800.0 / 700.0;
        auto *host = new ScaledHost(&window, zoom);
        host->setGeometry(window.rect());
        auto *page = new QWidget;
        page->setStyleSheet(QStringLiteral("background: white;"));
        auto *column = new QWidget(page);
        column->setGeometry(100, 150, 500, 600);
        auto *card = new QWidget(column);
        card->setStyleSheet(QStringLiteral("background: red;"));
        card->setGeometry(200, 250, 100, 80);
        c.effect(card);
        host->setChild(page);
        window.show();
        fake->advance(c.afterMs);

        const QImage shot = window.grab().toImage();
        // The column's (100, 150) plus the card's (200, 250) puts the card at (300, 400), so its
        // centre is (350, 440) on the page and about (400, 503) in the picture. The point beside
        // it, x = 250, lies left of the card.
        const QColor inside = shot.pixelColor(QPointF(350 * zoom, 440 * zoom).toPoint());
        const QColor beside = shot.pixelColor(QPointF(250 * zoom, 440 * zoom).toPoint());
        EXPECT_GT(inside.red(), 240);
        EXPECT_LT(inside.green(), 16);
        EXPECT_EQ(beside, QColor(Qt::white));
        EXPECT_EQ(shot.pixelColor(QPointF(600 * zoom, 740 * zoom).toPoint()), QColor(Qt::white))
            << "drawn at twice its offset";
    }
}
