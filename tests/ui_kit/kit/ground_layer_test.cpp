#include <ui_kit/kit/ground_layer.h>

#include <QApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ivra::kit;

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

protected:
    void paintEvent(QPaintEvent *event) override
    {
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

// The largest difference of a channel between two pictures of the same size.
int channelGap(const QImage &a, const QImage &b)
{
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max(
                { most, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)) });
        }
    }
    return most;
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
    EXPECT_LE(channelGap(onScreen(page.window), paintedAfresh(page.window)), 2);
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
    EXPECT_LE(channelGap(onScreen(page.window), paintedAfresh(page.window)), 2);
}

TEST(GroundLayerTest, AskedForAPaintWhereTheWindowCannotBePaintedStraight)
{
    LayeredPage page;
    // Updates switched off on an ancestor: a stage paints the ground, which must not paint itself.
    page.window.setUpdatesEnabled(false);
    const QImage before = onScreen(page.window);
    page.ground->step(page.window.rect());
    EXPECT_EQ(channelGap(onScreen(page.window), before), 0);
    page.window.setUpdatesEnabled(true);
    QApplication::processEvents();
    EXPECT_EQ(onScreen(page.window).pixel(195, 5), page.ground->color.rgb());
}
