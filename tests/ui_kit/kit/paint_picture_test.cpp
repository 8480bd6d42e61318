#include <ui_kit/kit/paint_picture.h>

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

using namespace ivra::kit;

namespace {

// Paints a text aligned to the left (the leading side when right to left) and a bar whose colour
// can change, through a picture, counting how often the picture is taken.
class Pictured final : public QWidget {
public:
    QColor bar = Qt::red;
    int taken = 0;
    PaintPicture picture;

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        picture.paint(p, *this, event->region(), [this](QPainter &q) {
            ++taken;
            q.fillRect(0, 0, width(), 10, bar);
            q.drawText(QRectF(0, 10, width(), 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ivra"));
        });
    }
};

// Where the text's ink starts and ends along the row band below the bar.
std::pair<int, int> inkSpan(const QImage &image)
{
    int first = image.width(), last = -1;
    for (int y = 12; y < 38; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return { first, last };
}

QImage render(QWidget &widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

} // namespace

TEST(PaintPictureTest, TakenOnceAgainOnlyWhenDroppedOrResized)
{
    Pictured widget;
    widget.resize(120, 40);
    const QImage first = render(widget);
    render(widget);
    EXPECT_EQ(widget.taken, 1);
    EXPECT_EQ(first.pixelColor(5, 5), QColor(Qt::red));

    // A change the owner does not announce stays hidden: the picture is what is shown.
    widget.bar = Qt::blue;
    EXPECT_EQ(render(widget).pixelColor(5, 5), QColor(Qt::red));
    widget.picture.drop();
    EXPECT_EQ(render(widget).pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(widget.taken, 2);

    widget.resize(160, 40);
    const QImage wider = render(widget);
    EXPECT_EQ(widget.taken, 3);
    EXPECT_EQ(wider.pixelColor(150, 5), QColor(Qt::blue));
}

TEST(PaintPictureTest, PaintsAsTheWidgetWouldRightToLeft)
{
    Pictured widget;
    widget.resize(200, 40);
    const auto [leftStart, leftEnd] = inkSpan(render(widget));
    widget.setLayoutDirection(Qt::RightToLeft);
    widget.picture.drop();
    const auto [rightStart, rightEnd] = inkSpan(render(widget));
    EXPECT_LT(leftEnd, 100);
    EXPECT_GT(rightStart, 100); // a painter begun on the widget puts leading text on the right
}

// Drawn band by band, a turned or scaled picture lands exactly where it would in one go: no seam
// between the bands, nothing missing at the ends, at either pixel ratio.
TEST(PaintPictureTest, DrawnInBandsAsInOneGo)
{
    QImage picture(180, 150, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter q(&picture);
        q.setRenderHint(QPainter::Antialiasing);
        q.setBrush(QColor(40, 120, 220));
        q.drawEllipse(QRectF(6, 6, 168, 138));
    }
    struct Case {
        double ratio;
        double degrees;
        double scale;
    };
    for (const Case &c : { Case { 1, 7, 1 }, Case { 1, 0, 1.7 }, Case { 2, -3, 0.9 } }) {
        picture.setDevicePixelRatio(2 * c.ratio);
        const auto draw = [&](bool bands) {
            QImage canvas(QSize(240, 300) * c.ratio, QImage::Format_ARGB32_Premultiplied);
            canvas.setDevicePixelRatio(c.ratio);
            canvas.fill(Qt::white);
            QPainter p(&canvas);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.translate(120, 150);
            p.rotate(c.degrees);
            p.scale(c.scale, c.scale);
            const QPointF at(-45, -37.5);
            if (bands)
                drawInBands(p, at, picture);
            else
                p.drawImage(at, picture);
            return canvas;
        };
        EXPECT_EQ(draw(true), draw(false)) << c.ratio << " " << c.degrees << " " << c.scale;
    }
}
