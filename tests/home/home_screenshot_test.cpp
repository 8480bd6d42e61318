/*
 * Walks the home tab and its sheets through two languages and three window widths, saves a picture
 * of each and checks that no text is cut or overlaps another. One test does this in two rounds:
 * first for a new account, whose page opens with the walkthrough, then for one with an item of
 * every kind. Each step loads the language, opens the page, lets virtual time pass the animations
 * and calls shoot, directly or through shootSheet. The router is deleted before the next width
 * opens a new one.
 */
#include "dashboard_fixture.h"
#include "support/text_fit.h"

#include <home/api/widgets_sheet.h>
#include <home/engine/plus_guide.h>

#include <ui/text/app_fonts.h>

#include <QDir>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::home;
using namespace ivra::home::test;

namespace {

class HomeScreenshotTest : public DashboardTest {
protected:
    // Text widths depend on the font, so the app's fonts must be in place before a page is laid
    // out and its texts are measured.
    static void SetUpTestSuite() { ui::registerAppFonts(); }

    // Leaves the window's picture in the screenshot folder; the texts of what is on top (the
    // window, or the top route for a sheet, whose page below would overlap it) show whole and apart.
    void shoot(const QString &name, const QString &locale, int width, QWidget *top)
    {
        advance(1200); // past the entrances
        const QImage image = window.grab().toImage();
        // The first arg call fills %1 and %2, the second the width, giving for example
        // home_busy_ar_800.png. save returns false when the folder is missing, hence the mkpath at
        // the start of the test.
        EXPECT_TRUE(image.save(QStringLiteral(IVRA_SCREENSHOT_DIR "/home_%1_%2_%3.png").arg(name, locale).arg(width)));
        // An empty description means no faults. Both checks are EXPECT, so one bad text does not
        // stop the remaining pictures from being taken.
        const QString faults = ivra::test::describeTextFaults(top);
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.toStdString();
    }
    void shootSheet(const QString &name, const QString &locale, int width)
    {
        // Checks whatever route is on top, so the caller must have opened the sheet already.
        shoot(name, locale, width, router->navigator()->currentRoute());
    }
    void closeTop()
    {
        // The wait lets the closing finish, so that the next sheet opens over a page at rest.
        router->navigator()->pop();
        advance(400);
    }

    // One item of every kind, an hour apart.
    void writeActivity(const QString &uid)
    {
        // Timestamps are in microseconds and an hour is 3.6 billion of them, beyond a 32-bit int;
        // the LL suffix makes the product 64-bit.
        const auto at
            = [this](int hoursAgo) { return Value(Timestamp { fakeClock->nowMicros() - hoursAgo * 3'600'000'000LL }); };
        auto &store = firebase::Firestore::instance();
        // ASSERT_TRUE leaves just this lambda when a write fails. The recording names its owner by
        // a document reference under userID, the other three by the plain uid.
        const auto set
            = [](firebase::DocumentRef doc, ValueMap data) { ASSERT_TRUE(run(doc.set(std::move(data))).ok()); };
        set(store.doc(QStringLiteral("ivraProblems/p1")),
            { { QStringLiteral("uid"), uid }, { QStringLiteral("timeCreated"), at(1) },
                { QStringLiteral("detailedSolution"),
                    QStringLiteral("Title: Derivative of x² sin x\nSubject: Calculus\n") } });
        set(store.doc(QStringLiteral("Quizzes/q1")),
            { { QStringLiteral("uid"), uid }, { QStringLiteral("timeCreated"), at(3) },
                { QStringLiteral("fullQuizzesDetails"), QStringLiteral("Title: Cell biology basics\n") },
                { QStringLiteral("quizScheme"),
                    ValueList { ValueMap { { QStringLiteral("question"), QStringLiteral("Q1") } },
                        ValueMap { { QStringLiteral("question"), QStringLiteral("Q2") } } } } });
        set(store.doc(QStringLiteral("flashcards/c1")),
            { { QStringLiteral("uid"), uid }, { QStringLiteral("timeCreated"), at(5) },
                { QStringLiteral("fullCardDetails"), QStringLiteral("Title: Spanish irregular verbs\n") },
                { QStringLiteral("numberOfCards"), 12 } });
        set(store.doc(QStringLiteral("recording/r1")),
            { { QStringLiteral("userID"),
                  Value(firebase::Firestore::instance().doc(QStringLiteral("users/") + uid).toReference()) },
                { QStringLiteral("time"), at(30) },
                { QStringLiteral("title"), QStringLiteral("Organic chemistry — lecture 4") } });
        // Lessons are handed over through the fixture and not as a document. Two hours back puts
        // this one between the solution (1 hour) and the quiz (3 hours).
        lessons = std::vector<whiteboard::SessionSummary> { { .id = QStringLiteral("L1"),
            .title = QStringLiteral("Why the sky is blue"),
            .updatedAt = fakeClock->now().addSecs(-2 * 3600) } };
        settle();
    }
};

// The home tab of a new student (with the walkthrough) and of one with every kind of item, and
// the home sheets, in both directions and three widths: their texts show whole and apart.
TEST_F(HomeScreenshotTest, HomeTabAndSheetsShowTheirTextsWholeAtEveryWidthInBothDirections)
{
    QDir().mkpath(QStringLiteral(IVRA_SCREENSHOT_DIR));
    // A fixed noon keeps the ages shown in the pictures the same from run to run.
    fakeClock->setNow(local(2026, 3, 20, 12, 0));
    const QString newUid = signUp(
        QStringLiteral("new@example.com"), { { QStringLiteral("display_name"), QStringLiteral("Lina Haddad") } });
    // Two languages by three widths give six pictures of the new student.
    for (const char *locale : { "en", "ar" }) {
        for (const int width : { 400, 800, 1400 }) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(width));
            const QString code = QString::fromLatin1(locale);
            i18n::FFLocalizationsDelegate::load(i18n::createLocale(code));
            // Preferences outlast the page, so the walkthrough's seen mark is removed before each
            // open; the assertion below needs the walkthrough every time.
            Preferences::instance().remove(QString::fromLatin1(IvraPlusGuide::kSeenKey));
            IvraStreak::resetDayKey();
            lessons = std::vector<whiteboard::SessionSummary> {};
            open(width, 860);
            advance(1000);
            // Stops the test here if there is no walkthrough, since finish is called on it below.
            ASSERT_TRUE(walkthrough());
            shoot(QStringLiteral("new"), code, width, &window);
            walkthrough()->finish();
            delete router;
            router = nullptr;
        }
    }
    // The second round must show the other account, so this one leaves first.
    signOut();

    const QString uid = signUp(QStringLiteral("busy@example.com"),
        { { QStringLiteral("display_name"), QStringLiteral("Omar") }, { QStringLiteral("streak"), 4 },
            { QStringLiteral("numberOfProbelms"), 12 } });
    Q_UNUSED(newUid);
    // The documents carry the uid, so they can be written only after the sign-up.
    writeActivity(uid);
    base::FFAppState::instance().setTodaysCompleted(2);
    // Six pictures for each language and width, the page and five sheets, make 36 in this round.
    for (const char *locale : { "en", "ar" }) {
        for (const int width : { 400, 800, 1400 }) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(width));
            const QString code = QString::fromLatin1(locale);
            i18n::FFLocalizationsDelegate::load(i18n::createLocale(code));
            open(width, 860);
            advance(500);
            shoot(QStringLiteral("busy"), code, width, &window);
            // Null while the list is still loading counts as 0, which fails the check without
            // dereferencing it. The five are the solution, quiz, card set, recording and lesson.
            EXPECT_EQ(page->recent() ? page->recent()->size() : 0, 5u) << "one item of every kind";

            // Each sheet is closed before the next opens, so the top route is the one being
            // pictured.
            page->openAiOptions();
            shootSheet(QStringLiteral("menu"), code, width);
            closeTop();
            page->openGoals();
            shootSheet(QStringLiteral("goal"), code, width);
            closeTop();
            page->openGoalsDialog();
            shootSheet(QStringLiteral("goaldialog"), code, width);
            closeTop();
            page->openProgress();
            shootSheet(QStringLiteral("progress"), code, width);
            closeTop();
            ivraShowWidgetsSheet(page, homeServices());
            shootSheet(QStringLiteral("widgets"), code, width);
            closeTop();
            delete router;
            router = nullptr;
        }
    }
}

} // namespace
