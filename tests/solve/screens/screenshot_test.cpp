/*
 * Renders the solution screen once in English and once in Arabic, saves each picture to the
 * screenshot folder and checks it roughly. The pictures are not compared with stored ones: the
 * test looks at the size, the number of colours and the side on which the leading button sits.
 */
#include "screens_fixture.h"

#include <solve/screens/solution_screen.h>

#include <ui/text/app_fonts.h>

#include <QDir>
#include <QSet>

namespace ivra::solve::test {
namespace {

// How many distinct colours the picture holds, counted on a grid.
int colourCount(const QImage &image)
{
    // Every seventh pixel in both directions is enough for a rough count: a 400 x 800 picture
    // gives 58 * 115 = 6670 samples.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); y += 7)
        for (int x = 0; x < image.width(); x += 7)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

class SolutionScreenshotTest : public ScreensTest {
protected:
    // Runs once before the suite's first test, so the fonts are registered before any screen is
    // drawn.
    static void SetUpTestSuite() { ui::registerAppFonts(); }
};

TEST_F(SolutionScreenshotTest, SolutionRendersInEnglishAndMirroredInArabic)
{
    // Saving does not create folders, so without this the pictures could not be written on a first
    // run.
    QDir().mkpath(QStringLiteral(IVRA_SCREENSHOT_DIR));
    struct Shot {
        const char *locale;
        const char *file;
        QString answer;
        bool rtl;
    };
    // The part labels, such as "Title:", stay English in the Arabic answer too; only the text
    // after them is translated.
    const Shot shots[] = {
        { "en", "solution_en.png",
            QStringLiteral("Content: Solve $x^2 - 5x + 6 = 0$.\nTitle: Quadratic equation\nSubject: Algebra\n"
                           "Detailed Answer: Step 1: Factor: (x - 2)(x - 3) = 0.\nStep 2: Set each factor to zero.\n"
                           "Step 3: x = 2 or x = 3.\nFinal Answer: $x = 2$ or $x = 3$"),
            false },
        { "ar", "solution_ar.png",
            QStringLiteral("Content: حل المعادلة $x^2 - 5x + 6 = 0$.\nTitle: معادلة تربيعية\nSubject: الجبر\n"
                           "Detailed Answer: الخطوة 1: نحلل: (x - 2)(x - 3) = 0.\nالخطوة 2: نساوي كل عامل بالصفر.\n"
                           "Final Answer: x = 2 أو x = 3"),
            true },
    };
    for (const Shot &shot : shots) {
        SCOPED_TRACE(shot.locale);
        // Set before the screen is built, so that its texts and direction come from this locale.
        useLocale(QString::fromLatin1(shot.locale));
        auto *screen = new IvraSolutionScreen(
            nullptr, state, app(), ui::device(), { .answer = shot.answer, .onSimilar = [] {} });
        host(screen);
        const QImage image = screen->grab().toImage();
        EXPECT_TRUE(image.save(QStringLiteral(IVRA_SCREENSHOT_DIR "/") + QString::fromLatin1(shot.file)));
        EXPECT_EQ(image.size(), QSize(400, 800));
        // A page that stayed blank would show only a few colours.
        EXPECT_GT(colourCount(image), 40);
        const QWidget *leading = screen->frame()->leadingButton();
        // The button's centre is mapped into the screen's coordinates; beyond x = 200 of 400 it
        // lies in the right half, as expected for Arabic.
        const bool leadingAtRight = leading->mapTo(screen, leading->rect().center()).x() > screen->width() / 2;
        EXPECT_EQ(leadingAtRight, shot.rtl) << "the leading button sits at the start side";
        navigator->pop();
        ui::test::advance(*clock, 1000);
    }
}

} // namespace
} // namespace ivra::solve::test
