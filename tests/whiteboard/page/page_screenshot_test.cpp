/*
 * Opens the page in two languages at three widths, saves a picture of each main screen and fails
 * if texts are cut off or run into each other. Each pass walks one page from the start view
 * through two lessons to the replay and history sheets and then closes it, so the next pass begins
 * on a fresh board.
 */
#include "page_fixture.h"
#include "support/text_fit.h"

#include <whiteboard/page/board_view.h>
#include <whiteboard/page/history/history_sheet.h>
#include <whiteboard/page/replay/replay_sheet.h>

#include <ui/text/app_fonts.h>

#include <QDir>

namespace ivra::whiteboard::test {
namespace {

class PageScreenshotTest : public WhiteboardPageTest {
protected:
    // Registered once, before the first page is laid out: with other fonts the widths measured
    // here would mean nothing.
    static void SetUpTestSuite() { ui::registerAppFonts(); }

    // Leaves the window's picture in the screenshot folder; the texts of what is on top show
    // whole and apart.
    void save(const QString &name, QWidget *top)
    {
        const QImage image = window.grab().toImage();
        EXPECT_TRUE(image.save(QStringLiteral(IVRA_SCREENSHOT_DIR "/") + name + QStringLiteral(".png")));
        // Callers pass the result of findChild() straight in, so a sheet that failed to open
        // arrives as null and is caught here.
        ASSERT_TRUE(top) << name.toStdString();
        const QString faults = ivra::test::describeTextFaults(top);
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.toStdString();
    }
};

// The start view with past lessons, a lesson being drawn, the replay sheet and the history
// sheet, in both directions at three widths.
TEST_F(PageScreenshotTest, TextsShowWholeAtEveryWidthInBothDirections)
{
    // QImage::save() does not create missing folders.
    QDir().mkpath(QStringLiteral(IVRA_SCREENSHOT_DIR));
    for (const char *locale : { "en", "ar" }) {
        for (const int width : { 400, 800, 1400 }) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(width));
            const QString lang = QString::fromLatin1(locale);
            const QString tag = lang + u'_' + QString::number(width);
            const bool ar = lang == QStringLiteral("ar");
            useLocale(lang);
            // One session has no title, and the ages run from an hour to nine days, so the rows
            // differ in their texts.
            api.sessionList = std::vector<SessionSummary> {
                { QStringLiteral("s1"), ar ? QStringLiteral("الكسور") : QStringLiteral("Fractions"), 3,
                    clock->now().addSecs(-3600) },
                { QStringLiteral("s2"), ar ? QStringLiteral("الخلايا") : QStringLiteral("Plant and animal cells"), 1,
                    clock->now().addDays(-1) },
                { QStringLiteral("s3"), QString(), 2, clock->now().addDays(-9) },
            };
            openPage(width, 820);
            frame(500);
            save(QStringLiteral("wb_start_") + tag, page.data());

            const QStringList says = ar ? QStringList { QStringLiteral("نكتب المعادلة"), QStringLiteral("نطرح ثلاثة"),
                QStringLiteral("نقسم على اثنين") }
                                        : QStringList { QStringLiteral("First we write the equation"),
                                              QStringLiteral("Take three away"), QStringLiteral("Divide by two") };
            askAndAnswer(ar ? QStringLiteral("حل 2س + 3 = 11") : QStringLiteral("Solve 2x + 3 = 11"), says);
            // Three narrations of 3 s last at least 9 s, so after 4.5 s the lesson is still being
            // drawn.
            run(WhiteboardPageTest::kAudioMs + 1500);
            save(QStringLiteral("wb_lesson_") + tag, page.data());
            // The pill floats over the board's top corner; the lesson's ink starts below it (its shadow may not).
            const QWidget *pill = page->findChild<QWidget *>(QStringLiteral("wb-playback-pill"));
            const auto *board = page->findChild<WbBoardView *>();
            ASSERT_TRUE(pill && board);
            EXPECT_TRUE(pill->isVisible());
            // contentsRect() leaves out the margins, where the shadow lies. QRect::bottom() is the
            // last row inside, so adding 1 gives the edge.
            EXPECT_LE(pill->mapTo(page.data(), QPoint(0, pill->contentsRect().bottom() + 1)).y(),
                board->mapTo(page.data(), QPoint(0, board->topPadding())).y());

            run(20'000);
            // A second lesson gives the board two parts; with one part replay() opens no sheet.
            askAndAnswer(ar ? QStringLiteral("ما هو الكسر؟") : QStringLiteral("What is a fraction?"),
                { says[0], says[1] }, ar ? QStringLiteral("الكسور") : QStringLiteral("Fractions"));
            run(20'000);
            // The task ends only when its sheet closes, so it is kept here, not waited for, until
            // maybePop() below.
            QCoro::Task<> replaying = page->replay();
            frame(600);
            save(QStringLiteral("wb_replay_") + tag, window.findChild<WbReplaySheet *>());
            navigator->maybePop();
            frame(600);

            QCoro::Task<> history = page->openHistory();
            frame(600);
            save(QStringLiteral("wb_history_") + tag, window.findChild<WbHistorySheet *>());
            navigator->maybePop();
            frame(600);
            closePage();
            // The fake service outlives the page, so its recorded calls are dropped by hand.
            api.lessonCalls.clear();
        }
    }
}

} // namespace
} // namespace ivra::whiteboard::test
