/*
 * Checks where tap targets and dots land in both reading directions, what the inline streak label
 * says and how long text is shrunk and cut. The tile test works on the rectangles and links that
 * come back from rendering a widget. The dot test paints into its own image and finds the dot by
 * colour. The last two ask the view or text block directly and look at no pixels.
 */
#include "snapshot_fixture.h"

#include <model/palette.h>

#include <QUrlQuery>

using namespace ivra::widgets;
using namespace ivra::widgets::test;

namespace {

using ViewsTest = SnapshotTest;

QString actionOf(const QUrl &url)
{
    return QUrlQuery(url).queryItemValue(QStringLiteral("a"));
}

// Mean x of the pixels close to a colour, or -1 when there are none.
double meanXOf(const QImage &image, const QColor &color)
{
    double sum = 0;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Nearly opaque pixels within 11 steps of the colour on each channel count, so blended
            // edge pixels drop out and the mean lies near the middle of the shape.
            if (pixel.alpha() > 200 && std::abs(pixel.red() - color.red()) < 12
                && std::abs(pixel.green() - color.green()) < 12 && std::abs(pixel.blue() - color.blue()) < 12) {
                sum += x;
                ++count;
            }
        }
    }
    return count ? sum / count : -1;
}

} // namespace

TEST_F(ViewsTest, StudyTilesOpenTheirOwnLinksAndMirror)
{
    for (const bool rtl : { false, true }) {
        IvraPayload payload = signedInPayload(rtl ? QStringLiteral("ar") : QStringLiteral("en"));
        const IvraRendered rendered = render(IvraKindId::study, IvraFamily::systemMedium, payload);
        // This must stop the test when it fails, because the targets are indexed below.
        ASSERT_EQ(rendered.targets.size(), 4);
        QStringList actions;
        for (const IvraTapTarget &target : rendered.targets)
            actions << actionOf(target.url);
        // The order of the targets is the same in both directions; only their rectangles are
        // mirrored.
        EXPECT_EQ(actions, QStringList({ "solve", "record", "newcards", "tutor" })) << "Flashcards makes a new set";
        EXPECT_EQ(actionOf(rendered.link), QStringLiteral("home"));
        const QRectF solve = rendered.targets[0].rect;
        const QRectF record = rendered.targets[1].rect;
        const qreal middle = ivraDesignSize(IvraFamily::systemMedium).width() / 2;
        // The tiles stand at the trailing side, reading order within them.
        EXPECT_EQ(solve.center().x() > middle, !rtl);
        EXPECT_EQ(solve.left() < record.left(), !rtl);
        // The third tile starts lower than the first, so the tiles do not stand in a single row.
        EXPECT_LT(solve.top(), rendered.targets[2].rect.top());
    }
}

TEST_F(ViewsTest, TodaysDotStandsAtTheTrailingEnd)
{
    // The phase, the count and the lit dot are set by hand, so the test needs no payload that
    // would lead to them. Index 6 is today.
    IvraStreak streak = IvraStreak::make(std::nullopt, snapshotDate(), QTimeZone::utc());
    streak.phase = IvraPhase::kept;
    streak.count = 1;
    streak.lit[6] = true;
    for (const bool rtl : { false, true }) {
        QImage image(140, 20, QImage::Format_ARGB32_Premultiplied);
        image.setDotsPerMeterX(kDotsPerMeter);
        image.setDotsPerMeterY(kDotsPerMeter);
        // A new image has undefined contents; black is also far enough from amber not to be
        // counted.
        image.fill(Qt::black);
        QPainter painter(&image);
        IvraDots { streak, 13, false }.paint({ painter, QRectF(0, 0, 140, 20), rtl });
        // Painting has to be finished before the pixels are read.
        painter.end();
        const double x = meanXOf(image, IvraPalette::amber());
        // Without this stop, a missing dot would give -1, which is below 70 and would pass as
        // right to left.
        ASSERT_GE(x, 0);
        EXPECT_EQ(x < 70, rtl) << "today leftmost only right to left";
    }
}

TEST_F(ViewsTest, InlineStreakReadsCountAndShortWord)
{
    struct Case {
        std::optional<IvraPayload> payload;
        const char *label;
    };
    // 11 March acts as today: a visit on that day is done, one on the 10th keeps the 12 but still
    // waits for today, and one on the 1st has broken the run, so 12 reads as 0.
    const Case cases[] = {
        { IvraPayload { .signedIn = true, .streak = 12, .lastVisit = "2026-03-11" }, "12 · Done ✓" },
        { IvraPayload { .signedIn = true, .streak = 12, .lastVisit = "2026-03-10" }, "12 · Open today" },
        { IvraPayload { .signedIn = true, .streak = 12, .lastVisit = "2026-03-01" }, "0 · Start again" },
        { std::nullopt, "0 · Sign in to IvraAI" },
    };
    for (const Case &c : cases) {
        const IvraStreakInlineView view { { c.payload, snapshotDate(), QTimeZone::utc() } };
        EXPECT_EQ(view.label(), QString::fromUtf8(c.label));
    }
}

TEST_F(ViewsTest, LongTextsShrinkThenStopAtTheirLineLimit)
{
    // The smallest size allowed is 16 × 0.75 = 12 points, which the long text below must reach.
    const IvraTextStyle style { .size = 16, .weight = kHeavy, .lines = 3, .minScale = 0.75 };
    const IvraTextBlock fits(QStringLiteral("Short question"), style, 130);
    EXPECT_EQ(fits.lines().size(), 1);
    EXPECT_DOUBLE_EQ(fits.font().pointSizeF(), 16);

    // 27 characters eight times make 216, too many for three lines even at 12 points, so the last
    // line ends in an ellipsis.
    const QString longText = QString(QStringLiteral("photosynthesis needs light ")).repeated(8);
    const IvraTextBlock cut(longText, style, 130);
    EXPECT_EQ(cut.lines().size(), 3);
    EXPECT_DOUBLE_EQ(cut.font().pointSizeF(), 12);
    EXPECT_TRUE(cut.lines().last().endsWith(QStringLiteral("…")));
    EXPECT_LE(cut.size().width(), 130);
}
