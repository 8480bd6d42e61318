/*
 * Checks the splash at three levels: the pure functions that turn elapsed milliseconds into sizes
 * and a frame, the splash objects that read one shared timeline, and the rendered picture. Time
 * comes from a fake clock, so a test sets the moment it looks at by advancing it. Timeline and
 * loaded language both outlive a single splash, which is why the fixture restarts the first before
 * a test and puts English back after it.
 */
#include <ui_kit/progress/splash.h>
#include <ui_kit/progress/splash_timeline.h>

#include <i18n/localizations.h>

#include <ui/text/app_fonts.h>

#include <core/clock.h>

#include "ui/navigation/ui_test_support.h"

#include <QCoreApplication>
#include <QImage>
#include <QSet>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace ivra::kit {
namespace {

using ui::test::advance;

// The phone's 132.6 is 0.34 of its 390 px width. The same share would give 348.16 on the tablet
// and 81.6 on the tiny screen, so those two rows exercise the upper bound of 200 and the lower
// bound of 110.
TEST(SplashTimelineTest, LogoAndLetterSizesFollowTheFormula)
{
    struct Case {
        const char *name;
        QSizeF screen;
        double logo;
    };
    // The letters are 0.12 × the logo within 38..60; with the logo capped at 200 that never
    // passes 24, so they are 38 px on every screen, tablets included.
    const Case cases[] = {
        { "phone", { 390, 844 }, 132.6 },
        { "tablet", { 1024, 1366 }, 200 },
        { "tiny", { 240, 320 }, 110 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const double logo = SplashTimeline::logoSize(c.screen);
        EXPECT_NEAR(logo, c.logo, 1e-9);
        EXPECT_DOUBLE_EQ(SplashTimeline::letterSize(logo), 38);
    }
}

TEST(SplashTimelineTest, EntranceThenBreathing)
{
    const SplashFrame start = SplashTimeline::at(0);
    EXPECT_EQ(start.background, 0);
    EXPECT_EQ(start.glow, 0);
    EXPECT_EQ(start.letters[0], 0);
    EXPECT_EQ(start.pulse, 1);

    // Half of the 1700 ms entrance is 850 ms, which lies between the end of the background at 595
    // ms (35 %) and the start of the tagline at 1224 ms (72 %).
    const SplashFrame middle = SplashTimeline::at(0.5 * 1700);
    EXPECT_EQ(middle.background, 1) << "the background is in by 35 %";
    EXPECT_GT(middle.letters[0], middle.letters[5]) << "letters enter one after another";
    EXPECT_EQ(middle.tagline, 0) << "the tagline waits for 72 %";

    const SplashFrame end = SplashTimeline::at(1700);
    for (const double letter : end.letters)
        EXPECT_EQ(letter, 1);
    EXPECT_EQ(end.tagline, 1);
    EXPECT_EQ(end.pulse, 1) << "the breathing starts from exactly 1";

    // The pulse is a sine of the time since the entrance divided by kBreathMs, so π/2 × kBreathMs
    // is a quarter turn: the peak comes after one quarter, the trough after three, and 1 again
    // after four.
    const double quarter = std::numbers::pi / 2 * SplashTimeline::kBreathMs;
    EXPECT_NEAR(SplashTimeline::at(1700 + quarter).pulse, 1.025, 1e-9);
    EXPECT_NEAR(SplashTimeline::at(1700 + 3 * quarter).pulse, 0.975, 1e-9);
    EXPECT_NEAR(SplashTimeline::at(1700 + 4 * quarter).pulse, 1, 1e-9) << "a period of about 2.39 s";
}

class SplashTest : public ::testing::Test {
protected:
    // The fixture's members are built before SetUp runs, so the fake clock already exists when the
    // timeline restarts.
    void SetUp() override { IvraSplash::restartTimeline(); }
    void TearDown() override { i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en"))); }

    ScopedFakeClock clock;
};

TEST_F(SplashTest, LaterSplashesContinueTheOneTimeline)
{
    IvraSplash first(nullptr, *clock);
    advance(*clock, 1000);
    IvraSplash second(nullptr, *clock);
    EXPECT_EQ(IvraSplash::timelineMs(*clock), 1000);
    EXPECT_GT(second.frame().letters[0], 0) << "the second splash does not start over";
    // The shared timeline now stands at 3000 ms, well past the 1700 ms entrance.
    advance(*clock, 2000);
    IvraSplash late(nullptr, *clock);
    EXPECT_EQ(late.frame().tagline, 1) << "a splash built after the entrance only breathes";
}

TEST_F(SplashTest, TaglinePerLanguage)
{
    IvraSplash splash(nullptr, *clock);
    EXPECT_EQ(splash.tagline(), QStringLiteral("Study smarter, not harder"));
    // The splash is not rebuilt between the languages: tagline() has to follow the language loaded
    // at the time of the call.
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("ar")));
    EXPECT_EQ(splash.tagline(), QString::fromUtf16(u"ذاكر بذكاء، مو بتعب"));
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("ar_SA")));
    EXPECT_EQ(splash.tagline(), QStringLiteral("Study smarter, not harder")) << "only the bare \"ar\" form counts";
}

// Renders the finished splash and keeps the picture beside the test binary for a look.
TEST_F(SplashTest, RendersInEnglishAndArabic)
{
    ui::registerAppFonts();
    for (const char *language : { "en", "ar" }) {
        SCOPED_TRACE(language);
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QString::fromLatin1(language)));
        ui::test::TestWindow window;
        window.resize(390, 844);
        IvraSplash splash(&window, *clock);
        splash.resize(window.size());
        splash.show();
        // Goes past the 1700 ms entrance, so the logo, letters and tagline are all fully in when
        // the picture is taken.
        advance(*clock, 1800);
        const QImage shot = splash.grab().toImage();
        ASSERT_FALSE(shot.isNull());
        const QString path
            = QCoreApplication::applicationDirPath() + QStringLiteral("/splash_%1.png").arg(QLatin1String(language));
        EXPECT_TRUE(shot.save(path));

        QSet<QRgb> colours;
        int bright = 0;
        for (int y = 0; y < shot.height(); y += 2) {
            for (int x = 0; x < shot.width(); x += 2) {
                const QRgb px = shot.pixel(x, y);
                colours.insert(px);
                // qGray weighs the channels into 0..255, so above 200 only near-white or very
                // light pixels count.
                if (qGray(px) > 200)
                    ++bright;
            }
        }
        EXPECT_GT(colours.size(), 50) << "more than a flat fill";
        EXPECT_GT(bright, 200) << "the white logo and letters show";
    }
}

} // namespace
} // namespace ivra::kit
