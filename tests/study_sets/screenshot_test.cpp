/*
 * Draws the quiz and flashcard pages in English and Arabic at three widths, saves a picture of
 * each and checks that the texts fit. The test sets the language, then hands shoot one function
 * that builds a page and, for some pages, a second that acts on it. shoot puts the page in a
 * window of its own, moves the fake clock on so that the page comes to rest, grabs the picture and
 * runs the text check on the same state. The quiz questions follow the language, while the card
 * text is the same in both.
 */
#include "study_fixture.h"
#include "support/text_fit.h"

#include <study_sets/legacy/flashcard_overview.h>
#include <study_sets/legacy/quiz_sc_widget.h>
#include <study_sets/pages/postflashcards_widget.h>
#include <study_sets/pages/postqiuz_widget.h>
#include <study_sets/ui/flashcard_player.h>
#include <study_sets/ui/quiz_player.h>

#include <ui/text/app_fonts.h>

#include <QDir>
#include <QVBoxLayout>

#include <functional>

namespace ivra::study::test {
namespace {

const QString kQuizDetails = QStringLiteral("Title: Forces and motion\nSubject: Physics\n");
// The keys "Title:" and "Subject:" stay in English here; just their values are Arabic.
const QString kQuizDetailsAr = QStringLiteral("Title: القوى والحركة\nSubject: الفيزياء\n");
// Two bracketed questions and two braced answers make two cards. The bold marks, key concepts and
// highlights put the other kinds of markup into the pictures too.
const QString kCards = QStringLiteral(
    "Subject: Cell biology\nQuestions\n[What is the powerhouse of the cell?]\n[What carries genetic code?]\n"
    "Answers\n{The mitochondrion, which makes **ATP**}\n{DNA}\nKey Concepts <Cells make energy in mitochondria>\n"
    "Highlights ^ATP is the energy currency^");

QList<QuizzQuestionStruct> quiz(bool arabic)
{
    // The number after the options is the index of the right one: 0 is the newton here, and 1 is
    // "Second" in the English law question below.
    if (arabic)
        return { QuizzQuestionStruct(u"ما وحدة قياس القوة؟"_qs, QStringList { u"نيوتن"_qs, u"جول"_qs, "-", u"واط"_qs },
            0, u"النيوتن هو وحدة القوة في النظام الدولي."_qs, {}) };
    return { QuizzQuestionStruct(QStringLiteral("What is the SI unit of force?"),
                 QStringList { "Newton", "Joule", "-", "Watt" }, 0,
                 QStringLiteral("The newton is the SI unit of force: 1 N = 1 kg·m/s²."), {}),
        QuizzQuestionStruct(
            QStringLiteral("Which law says F = ma?"), QStringList { "First", "Second", "Third" }, 1, {}, {}) };
}

class StudyScreenshotTest : public StudyTest {
protected:
    static void SetUpTestSuite() { ui::registerAppFonts(); }

    // Renders the page at a width, in a window of its own, to name_<locale>_<width>.png; its
    // texts show whole and apart.
    void shoot(const QString &name, int width, const std::function<QWidget *()> &build,
        const std::function<void(QWidget *)> &act = {})
    {
        // The page is built without a parent and the layout hands it to this frame, so it dies
        // with the frame when shoot returns. Nothing may keep the page pointer after that.
        QWidget frame;
        frame.resize(width, width > 1000 ? 900 : 800);
        auto *layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(0, 0, 0, 0);
        QWidget *page = build();
        layout->addWidget(page);
        frame.show();
        // The grab must not catch a page halfway through its entrance, so virtual time moves on
        // first, and again after act for what the action set going.
        ui::test::advance(*clock, 3000);
        if (act) {
            act(page);
            ui::test::advance(*clock, 3000);
        }
        const QImage image = frame.grab().toImage();
        // The names come out like quiz_answered_ar_400.png. A failed save is an EXPECT, so the
        // text check below still runs.
        EXPECT_TRUE(image.save(QStringLiteral(IVRA_SCREENSHOT_DIR "/") + name + u'_'
            + i18n::FFLocalizations::of().languageCode() + u'_' + QString::number(width) + u".png"_qs));
        const QString faults = ivra::test::describeTextFaults(&frame);
        EXPECT_TRUE(faults.isEmpty()) << name.toStdString() << ":\n" << faults.toStdString();
    }
};

TEST_F(StudyScreenshotTest, PagesShowTheirTextsWholeAtThreeWidthsInEnglishAndArabic)
{
    // QImage does not create folders when it saves, so the folder has to exist before the first
    // picture.
    QDir().mkpath(QStringLiteral(IVRA_SCREENSHOT_DIR));
    // Two languages, three widths and nine pages give 54 pictures, and the differing names keep
    // one from overwriting another.
    for (const char *locale : { "en", "ar" }) {
        useLocale(QString::fromLatin1(locale));
        const bool arabic = QLatin1String(locale) == "ar";
        for (const int width : { 400, 800, 1400 }) {
            SCOPED_TRACE(testing::Message() << locale << " " << width);
            // The lambdas may capture the loop's variables by reference because shoot calls them
            // before it returns.
            shoot(QStringLiteral("quiz"), width, [&] {
                return new IvraQuizPlayer(nullptr, services(),
                    { .details = arabic ? kQuizDetailsAr : kQuizDetails,
                        .questions = quiz(arabic),
                        .awardPoints = true });
            });
            // Option 1 is a wrong answer to the first question, whose right option is 0, so the
            // picture shows a mistaken choice.
            shoot(
                QStringLiteral("quiz_answered"), width,
                [&] {
                    return new IvraQuizPlayer(nullptr, services(),
                        { .details = kQuizDetails, .questions = quiz(arabic), .target = 8, .done = false });
                },
                [](QWidget *page) { static_cast<IvraQuizPlayer *>(page)->choose(1); });
            shoot(QStringLiteral("cards"), width,
                [&] { return new IvraFlashcardPlayer(nullptr, services(), { .text = kCards }); });
            shoot(
                QStringLiteral("cards_flipped"), width,
                [&] { return new IvraFlashcardPlayer(nullptr, services(), { .text = kCards }); },
                [](QWidget *page) { static_cast<IvraFlashcardPlayer *>(page)->flip(); });
            // The two cards sit at 0 and 1, so going to 2 steps past the last one.
            shoot(
                QStringLiteral("cards_done"), width,
                [&] { return new IvraFlashcardPlayer(nullptr, services(), { .text = kCards }); },
                [](QWidget *page) { static_cast<IvraFlashcardPlayer *>(page)->go(2); });
            shoot(QStringLiteral("postqiuz"), width, [&] {
                return new PostqiuzWidget(nullptr, services(), { 8, 10 });
            });
            shoot(
                QStringLiteral("postflashcards"), width, [] { return new PostflashcardsWidget(nullptr, 12, nullptr); });
            shoot(QStringLiteral("quizsc"), width, [&] {
                // kQuizDetails ends in a line break, so "Questions" starts a line of its own.
                return new QuizSCWidget(nullptr, services(), { kQuizDetails + "Questions\n[a]\n[b]\n", quiz(arabic) });
            });
            shoot(QStringLiteral("overview"), width, [&] {
                return new Flashcard1CopyWidget(
                    nullptr, kCards, { "Q:[a] A:{b}", "Q:[c] A:{d}", "Q:[e] A:{f}" }, nullptr);
            });
        }
    }
}

} // namespace
} // namespace ivra::study::test
