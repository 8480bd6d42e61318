/*
 * Takes pictures of the study pages in English and Arabic at three widths, and checks on each
 * widget that its texts are neither cut nor overlapping. The sets are written once; each round
 * then sets the locale and window size, opens a page, waits for its data, takes the picture and
 * pops the page before the next one opens. The live page's states are produced by the fake
 * backend, which first holds its call and then answers with an error.
 */
#include "live_fixture.h"
#include "support/text_fit.h"

#include <study_sets/api/options_dialogs.h>
#include <study_sets/library/library_view.h>
#include <study_sets/library/quizzpage2_widget.h>
#include <study_sets/lists/quizzpage_widget.h>
#include <study_sets/live/live_texts.h>

#include <ui/text/app_fonts.h>

#include <QDir>

namespace ivra::study::test {
namespace {

// Adds stored sets and the picture step to the live page's fixture.
class LiveScreenshotTest : public LiveFixture {
public:
    // Fonts are registered once for the suite, before any widget is laid out, since text widths
    // depend on them.
    static void SetUpTestSuite() { ui::registerAppFonts(); }

    void writeSets()
    {
        const QStringList subjects { "Biology", "Organic chemistry", "World history", "Linear algebra" };
        for (int i = 0; i < subjects.size(); ++i) {
            // 3'600'000'000 microseconds are one hour, so the sets are one to four hours old and
            // no two share a creation time.
            const Value time(Timestamp { clock->nowMicros() - qint64(i + 1) * 3'600'000'000LL });
            // Quizzes keep their subject under "Subject" and flashcards under "subject". Firestore
            // field names are case-sensitive, so each collection needs its own spelling.
            ASSERT_TRUE(
                await(quizzes()
                          .doc(QStringLiteral("q%1").arg(i))
                          .set({
                              { QStringLiteral("uid"), backend::Session::instance().uid() },
                              { QStringLiteral("timeCreated"), time },
                              { QStringLiteral("fullQuizzesDetails"),
                                  QStringLiteral("Title: %1 basics\n🧪 Questions\n[a]\n[b]\n[c]").arg(subjects[i]) },
                              { QStringLiteral("Subject"), subjects[i] },
                          })));
            ASSERT_TRUE(await(
                flashcards()
                    .doc(QStringLiteral("c%1").arg(i))
                    .set({
                        { QStringLiteral("uid"), backend::Session::instance().uid() },
                        { QStringLiteral("timeCreated"), time },
                        { QStringLiteral("fullCardDetails"),
                            QStringLiteral("Title: %1 terms\nQuestions [A?] [B?] Answers {a} {b}").arg(subjects[i]) },
                        { QStringLiteral("subject"), subjects[i] },
                    })));
        }
    }

    // Leaves the widget's picture in the screenshot folder; its texts show whole and apart.
    void shoot(QWidget *widget, const QString &name, const QString &locale, int width)
    {
        widget->show();
        advance(1400); // past the entrances: the lists' add button pops in last, from 600 ms to 1300 ms
        const QImage image = widget->grab().toImage();
        // The two-argument arg() fills %1 and %2 in one pass and leaves %3 for the width, as in
        // study_library_en_400.png. A failed save or text check is an EXPECT, so the remaining
        // pictures are still taken.
        EXPECT_TRUE(image.save(QStringLiteral(IVRA_SCREENSHOT_DIR "/study_%1_%2_%3.png").arg(name, locale).arg(width)));
        const QString faults = ivra::test::describeTextFaults(widget);
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.toStdString();
    }
};

// The options dialogs, the library tab with sets, the lists and the live page's waiting (also
// with the server out of reach) and failure views, in both directions and three widths: their
// texts show whole and apart.
TEST_F(LiveScreenshotTest, StudyPagesShowTheirTextsWholeAtEveryWidthInBothDirections)
{
    QDir().mkpath(QStringLiteral(IVRA_SCREENSHOT_DIR));
    signIn();
    writeSets();
    // Six rounds of seven pictures. Locale and width are part of the file name, so no round
    // overwrites another's.
    for (const char *locale : { "en", "ar" }) {
        for (const int width : { 400, 800, 1400 }) {
            SCOPED_TRACE(std::string(locale) + " " + std::to_string(width));
            const QString code = QString::fromLatin1(locale);
            useLocale(code);
            // The navigator is sized by hand to match the window before a page is pushed, so each
            // page is laid out at the width being tested.
            window.resize(width, 860);
            navigator->setGeometry(window.rect());

            auto *library = new Quizzpage2Widget(app::studyServices());
            navigator->pushRoute(library, {});
            // The sets arrive asynchronously; a picture taken earlier would not show them.
            ASSERT_TRUE(waitFor([&] { return library->view()->data().quizzes.has_value(); }));
            shoot(library, QStringLiteral("library"), code, width);
            navigator->pop();

            auto *lists = new QuizzpageWidget(app::studyServices());
            navigator->pushRoute(lists, {});
            ASSERT_TRUE(waitFor([&] { return lists->view()->data().quizzes != nullptr; }));
            shoot(lists, QStringLiteral("lists"), code, width);
            navigator->pop();

            // The dialogs have no parent and are not pushed on the navigator, so the test deletes
            // them itself.
            auto *quizOptions = new QuizzesoptionCopyWidget(nullptr, optionsDevices(),
                IvraLiveLecture(QStringLiteral("Cell division and the cell cycle"), QString(2400, u'c'), {}));
            // Dialogs are at most 480 wide: 400 in the narrow round, 480 in the other two.
            quizOptions->resize(qMin(width, 480), quizOptions->sizeHint().height());
            shoot(quizOptions, QStringLiteral("quiz_options"), code, width);
            delete quizOptions;
            auto *cardOptions = new FlashcardsoptionsCopyWidget(nullptr, optionsDevices());
            cardOptions->resize(qMin(width, 480), cardOptions->sizeHint().height());
            shoot(cardOptions, QStringLiteral("card_options"), code, width);
            delete cardOptions;

            // Held before the page opens, so its call stays unanswered and the waiting view
            // remains on screen.
            fake->hold = true;
            // Counted before open(), so that a call made while the page opens is still seen as
            // new.
            const qsizetype calls = callCount();
            open(lectureRequest(true));
            ASSERT_TRUE(waitFor([&] { return callCount() > calls; }));
            shoot(page, QStringLiteral("live_waiting"), code, width);
            // Once the call has gone unanswered this long, the same page changes its status line
            // to the unreached text, without a new request.
            advance(IvraLiveSession::kUnansweredMs);
            ASSERT_EQ(page->statusLine(), liveText(QStringLiteral("unreached")));
            shoot(page, QStringLiteral("live_unreached"), code, width);
            navigator->pop(); // the held call ends with its page
            fake->hold = false;
            // The reply is in place before the page opens: ok is false, and the error becomes the
            // session's error that the wait below looks for.
            fake->replies = { Value(ValueMap {
                { QStringLiteral("ok"), false }, { QStringLiteral("error"), QStringLiteral("too_large") } }) };
            open(lectureRequest(false));
            ASSERT_TRUE(waitFor([&] { return page->session().error().has_value(); }));
            shoot(page, QStringLiteral("live_failure"), code, width);
            navigator->pop();
            advance(1000);
        }
    }
}

} // namespace
} // namespace ivra::study::test
