/*
 * Runs the quiz player in a window with fake services and follows what a student's taps cause:
 * answers, points, translation, live waiting, tutor questions and PDF export. The player keeps its
 * state in a session, and the visible question view shows it as option tiles and an explanation.
 * Tests act through taps or the player's methods, let the clock or a local server finish the work,
 * and then compare the session with what is on screen. Translation language, the pending tutor
 * topic and the user document live outside the player, so they outlast a closed page.
 */
#include "study_fixture.h"

#include <study_sets/study_texts.h>
#include <study_sets/ui/quiz_parts.h>
#include <study_sets/ui/quiz_player.h>
#include <study_sets/ui/quiz_question_view.h>
#include <study_sets/ui/study_parts.h>

#include <chat/api/ask_ai.h>
#include <media/fake_media.h>

#include <core/value.h>

#include <QFile>

namespace ivra::study::test {
namespace {

using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;
using ui::HapticKind;

// Index 1, "beta", is right. The dash at index 2 is hidden, so each question shows two tiles,
// whose positions match the option indexes.
QList<QuizzQuestionStruct> playerQuestions(int count)
{
    QList<QuizzQuestionStruct> list;
    for (int i = 0; i < count; ++i)
        list << QuizzQuestionStruct(QStringLiteral("question %1").arg(i), QStringList { "alpha", "beta", "-" }, 1,
            QStringLiteral("why %1").arg(i), {});
    return list;
}

class QuizPlayerTest : public StudyTest {
protected:
    // The player is created without a parent and then hosted; tests that open several in a row
    // call closePage() between them.
    IvraQuizPlayer *player(IvraQuizPlayer::Options options)
    {
        auto *p = new IvraQuizPlayer(nullptr, services(), std::move(options));
        host(p);
        return p;
    }
    // The question view on screen.
    static QuizQuestionView *view(IvraQuizPlayer *p)
    {
        // The player can hold more than one question view, so a match needs both the session's
        // current index and a view that is not hidden. Null means that no such view exists. Fetch
        // it again after each move, since the current view changes.
        for (QuizQuestionView *v : p->findChildren<QuizQuestionView *>())
            if (v->question() == p->session().index() && !v->isHidden())
                return v;
        return nullptr;
    }
};

TEST_F(QuizPlayerTest, RightAnswersEarnPointsOnlyWherePointsAreAwarded)
{
    const QString uid = signUp({ { "totalPoints", 10 } });
    // Both rounds use the same student and the order matters: the round without points must leave
    // the stored 10, then the round with points adds 50 to make 60. The other way round, the first
    // expectation of 10 would fail.
    for (const bool award : { false, true }) {
        SCOPED_TRACE(award ? "quiz1" : "quiz1Backend");
        IvraQuizPlayer *p = player({ .questions = playerQuestions(2), .awardPoints = award });
        EXPECT_EQ(labelTexts(p).filter(quiz::_x(QStringLiteral("points"))).size(), award ? 1 : 0);
        // Cleared after the page is up, so the list holds just the haptics of the tap.
        device->fakeHaptics().clear();
        tap(view(p)->tiles()[1]);
        EXPECT_EQ(device->fakeHaptics().calls(), std::vector { HapticKind::MediumImpact });
        EXPECT_EQ(view(p)->tiles()[1]->state(), QuizOptState::Correct);
        EXPECT_EQ(view(p)->tiles()[0]->state(), QuizOptState::Dim);
        EXPECT_EQ(view(p)->tiles().size(), 2) << "the dash option is hidden";
        ASSERT_TRUE(view(p)->explanation());
        EXPECT_EQ(labelTexts(view(p)->explanation())
                      .filter(quiz::_x(QString::fromLatin1(award ? "right_pts" : "right")))
                      .size(),
            1);
        tap(view(p)->tiles()[0]);
        EXPECT_EQ(p->session().chosen(0), 1) << "the answer is final";
        // Without points the condition below is true from the start, so time passes first to let
        // an unwanted write show itself.
        ui::test::advance(*clock, 100);
        EXPECT_TRUE(ivra::test::runVirtual(
            *clock, [&] { return userDocument(uid).value(QStringLiteral("totalPoints")) == Value(award ? 60 : 10); },
            1000));
        closePage();
    }
}

TEST_F(QuizPlayerTest, TranslationShowsOnSuccessAndTheFailureMessageOtherwise)
{
    // The server's handler reads this variable by reference, so each case changes the reply of the
    // same server. Empty means: take the prompt's text after its first double space and send it
    // back in capitals as a JSON string, so "question 0" comes back as "QUESTION 0".
    QByteArray result;
    LocalHttpServer server([&](LocalHttpExchange &exchange) {
        const QString prompt = promptOf(exchange.request());
        respondWith(exchange,
            result.isEmpty() ? Value(prompt.mid(prompt.indexOf(u"  ") + 2).toUpper()).toJsonText().toUtf8() : result);
    });
    useServer(server);
    struct Case {
        const char *name;
        QByteArray result;
        bool shown;
    };
    // The last two replies are valid JSON but not a string, so they must count as failures just
    // like an error would.
    const Case cases[] = {
        { "text", {}, true },
        { "null", "null", false },
        { "map", R"({"translation":"x"})", false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        result = c.result;
        IvraQuizPlayer *p = player({ .questions = playerQuestions(2) });
        p->toggleTranslation();
        pick(QStringLiteral("German"));
        // The request goes through a local server, so the test waits for the translation to end
        // and moves the clock only afterwards.
        EXPECT_TRUE(ivra::test::runWithoutTime([&] { return !p->isTranslating(); }));
        ui::test::advance(*clock, 500);
        EXPECT_EQ(p->session().translations().shown(), c.shown);
        // The chosen language is kept in each case, even when the translation failed.
        EXPECT_EQ(state.translationLanguage(), "German");
        if (c.shown) {
            EXPECT_EQ(p->session().shownQuestion(0), "QUESTION 0");
            EXPECT_EQ(p->session().shownOption(0, 2), "-");
            EXPECT_EQ(view(p)->tiles()[0]->text(), "ALPHA");
            // Translations stay switched on after the move, yet the new question shows its
            // original text, because moving on does not request one.
            p->next();
            ui::test::advance(*clock, 500);
            EXPECT_EQ(p->session().shownQuestion(1), "question 1") << "not translated until asked";
        } else {
            EXPECT_EQ(toastText(), quiz::_x(QStringLiteral("tr_fail")));
            EXPECT_FALSE(p->session().translations().of(0)) << "nothing is stored";
        }
        closePage();
        // Gives a failure message time to disappear, so the next case does not read the old one.
        ui::test::advance(*clock, 5000);
    }
}

TEST_F(QuizPlayerTest, LiveModeWaitsForTheNextQuestionAndMovesOnByItself)
{
    // Three of ten questions are written and the server is not done, so the player counts to 10
    // while segments from index 3 on cannot be tapped.
    IvraQuizPlayer *p = player({ .questions = playerQuestions(3), .awardPoints = true, .target = 10, .done = false });
    EXPECT_TRUE(labelTexts(p).contains(QStringLiteral("Question 1 of 10")));
    EXPECT_EQ(p->findChildren<LiveChip *>().value(0)->text(), "3/10 ready");
    const ProgressRow *progress = p->findChild<ProgressRow *>();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->segments().size(), 10);
    EXPECT_FALSE(progress->segments()[3].tappable);
    // The first two calls reach the third question; the third call finds nothing written after it
    // and starts the wait.
    p->next();
    p->next();
    p->next();
    settleAll();
    EXPECT_TRUE(p->session().waiting());
    ASSERT_TRUE(p->findChild<WaitingBar *>());
    EXPECT_EQ(p->findChild<WaitingBar *>()->text(), quiz::_x(QStringLiteral("writing_next")));

    device->fakeHaptics().clear();
    // The fourth question ends the wait, and the player moves to it without another call to
    // next(). The single selection click comes from that move.
    p->setLiveValues({}, playerQuestions(4), 10, false);
    settleAll();
    EXPECT_EQ(p->session().index(), 3);
    EXPECT_EQ(device->fakeHaptics().calls(), std::vector { HapticKind::SelectionClick });

    // The player waits again, this time for a question that never comes. When the server reports
    // that it is done, the wait ends and the total falls from 10 to the 4 that exist.
    p->next();
    p->setLiveValues({}, playerQuestions(4), 10, true);
    settleAll();
    EXPECT_FALSE(p->session().waiting());
    EXPECT_TRUE(labelTexts(p).contains(QStringLiteral("Question 4 of 4")));
}

TEST_F(QuizPlayerTest, TheTutorGetsTheUntranslatedQuizAndTheCurrentQuestion)
{
    // The pending topic is static and shared by the whole process, so it is emptied before and
    // after to keep tests apart.
    chat::IvraAskAI::pending.reset();
    IvraQuizPlayer *p
        = player({ .details = QStringLiteral("Subject: Greek letters\n"), .questions = playerQuestions(3) });
    p->next();
    // The move has to finish first, or the tap could land on the previous question's view.
    settleAll();
    // A wrong answer also opens the explanation, which holds the tutor button.
    tap(view(p)->tiles()[0]);
    ASSERT_TRUE(view(p)->explanation());
    auto *ask = view(p)->explanation()->findChild<TutorButton *>();
    ASSERT_TRUE(ask);
    EXPECT_EQ(ask->label(), quiz::_x(QStringLiteral("ask")));
    tap(ask);
    // The expected topic is built from the original questions: the hidden dash stays in the
    // options, and 1 is the right index, not the 0 that was tapped. The 1 passed to quiz() is the
    // current question, and the subject comes from the details text.
    std::vector<chat::IvraChatQuizQuestion> sent;
    for (const QuizzQuestionStruct &q : playerQuestions(3))
        sent.push_back({ q.question(), q.options(), 1, q.feedback() });
    EXPECT_EQ(chat::IvraAskAI::pending, chat::IvraChatTopic::quiz(1, sent, QStringLiteral("Greek letters")));
    chat::IvraAskAI::pending.reset();
}

TEST_F(QuizPlayerTest, TheQuizIsSharedAsAPdfOneExportAtATime)
{
    media::ScopedFakeMedia media;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("quiz.pdf"));
    // The queued path is the fake save dialog's answer, so the export writes into the temporary
    // folder.
    media->fakeFilePicker().enqueueSave(std::optional<QString>(path));
    IvraQuizPlayer *p = player({ .details = QStringLiteral("Title: Letters\n"), .questions = playerQuestions(2) });
    p->sharePdf();
    EXPECT_TRUE(p->isSharing());
    // Called while the first export is still running, so it must be ignored and not ask for a
    // second path.
    p->sharePdf();
    EXPECT_TRUE(ivra::test::runVirtual(
        *clock, [&] { return !p->isSharing(); }, 1000));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF file begins with these five characters, which shows that a document was written and
    // not an empty file.
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_EQ(media->fakeFilePicker().saveRequests().size(), 1u) << "one export for two taps";
    EXPECT_EQ(media->fakeFilePicker().saveRequests()[0].suggestedName, "Letters - IvraAI.pdf")
        << "named after the title";
}

TEST_F(QuizPlayerTest, AQuizWithoutQuestionsShowsOnlyItsMessage)
{
    // Default options hold no questions. The exact list comparison also rules out a header,
    // counter or button with text.
    IvraQuizPlayer *p = player({});
    EXPECT_EQ(labelTexts(p), QStringList { quiz::_x(QStringLiteral("no_q")) });
    EXPECT_TRUE(p->findChildren<StudyHeaderButton *>().isEmpty()) << "no close button";
}

} // namespace
} // namespace ivra::study::test
