/*
 * Drives the whole lecture page as a student would, with mouse clicks and keys, and checks what it
 * shows, stores, sends and shares. A test writes a lecture document, opens the page on it, taps a
 * control and then waits for the page's request to end before it looks at the model, the store or
 * the requests the local server received. The server's answer comes from fields of the fixture
 * that a test may change between requests, or is held back so that the test can act while a
 * request is in flight. Time is virtual, so transitions end only when a test advances the clock.
 * Files to save are queued in the fake picker before the tap that asks for them.
 */
#include "i18n/use_locale.h"
#include "support/fake_services.h"
#include "support/local_http_server.h"
#include "ui/navigation/ui_test_support.h"

#include <lectures/lecture_page/lecture_chip.h>
#include <lectures/lecture_page/lecture_tabs.h>
#include <lectures/lecture_page/lecture_text_card.h>
#include <lectures/lecture_page/study_tools_card.h>
#include <lectures/lecture_page/summary_audio_draft_widget.h>
#include <lectures/lecture_playlist_player.h>
#include <lectures/lecture_summary.h>
#include <lectures/lecture_texts.h>
#include <lectures/recordings/lecture_meta.h>

#include <chat/api/ask_ai.h>
#include <pdf/api/share_pdf.h>
#include <solve/api/translation.h>
#include <study_sets/api/options_dialogs.h>

#include <backend/records/recording_record.h>
#include <base/app_state.h>
#include <base/route_params.h>
#include <shell/router/ff_parameters.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/scaffold/page.h>

#include <firebase/firebase_app.h>
#include <firebase/firestore/firestore.h>

#include <media/fake_media.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/overlay/messenger.h>

#include <core/clock.h>
#include <core/log.h>
#include <core/preferences.h>

#include <support/virtual_time.h>

#include <QAbstractButton>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace ivra::lectures::test {
namespace {

using Chip = LectureTextCard::Chip;
using Body = LectureTextCard::Body;
using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

TEST(LecturePageLength, WholeMinutesFromHalfAMinuteOn)
{
    // The length is rounded to the nearest minute: 3,930,000 ms is 65.5 minutes, which becomes 66
    // and so 1 h 06 min. Below half a minute the seconds are shown instead, and a length of zero
    // gives no text at all.
    const struct {
        qint64 ms;
        const char *text;
    } cases[] = {
        { 59'500, "1 min" },
        { 29'400, "29 s" },
        { 3'930'000, "1 h 06 min" },
        { 0, "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(lectureLengthText(c.ms), QString::fromUtf8(c.text)) << c.ms;
}

// The callable's arguments sit under "data" in the request's body. A missing key or a body that is
// not JSON gives an empty string here, so a wrong request shows up as a failed comparison and not
// as a crash.
QString promptOf(const ivra::test::LocalHttpRequest &request)
{
    return QJsonDocument::fromJson(request.body)
        .object()[QStringLiteral("data")]
        .toObject()[QStringLiteral("prompt")]
        .toString();
}

// The embedded store, a callable server on 127.0.0.1, a window with a navigator and a messenger,
// fake devices and media, virtual time, and the lecture page on the navigator's top route.
class LecturePageTest : public LocaleTest {
public:
    void SetUp() override
    {
        // Kept so that TearDown can put it back: the environment belongs to the whole process and
        // would otherwise carry over into later tests.
        m_cacheHome = qgetenv("XDG_CACHE_HOME");
        qputenv("XDG_CACHE_HOME", fakeServices.path(QStringLiteral("cache")).toLocal8Bit());
        // The server is a member, so it already listens and knows its port when SetUp runs.
        qputenv("IVRA_FUNCTIONS_URL", server.url("/ivraai-local/us-central1").toString().toUtf8());
        lecture = backend::RecordingRecord::collection(firebase::Firestore::instance()).doc(QStringLiteral("lec"));
        navigator = ui::test::showNavigator(window);
        // A blank route lies under the lecture page, so that popping the page still leaves one on
        // the navigator.
        navigator->pushRoute(new QWidget, {});
    }
    void TearDown() override
    {
        // The pages go first, while the server, the fakes and the clock they were given still
        // exist; those are members and are destroyed only after TearDown. The loop then runs once
        // more for work the deletion leaves behind.
        delete navigator;
        ui::test::settle();
        qunsetenv("IVRA_FUNCTIONS_URL");
        // Back to the process's own, not the user's.
        qputenv("XDG_CACHE_HOME", m_cacheHome);
        LocaleTest::TearDown();
    }

    // Runs the loop and virtual time, waiting for requests in flight, until done holds.
    bool waitFor(const std::function<bool()> &done) { return ivra::test::runVirtual(*clock, done, 10'000); }
    [[nodiscard]] ValueMap storedLecture() const { return ivra::test::await(lecture.get())->data; }
    // The page keeps to what it gets here: the fixture's own app state, the virtual clock, and the
    // device and media that the scoped fakes have put in place.
    [[nodiscard]] LecturePageServices services()
    {
        return { state, firebase::FirebaseApp::instance(), ui::device(), media::media(), *clock };
    }

    // Writes the lecture and opens its page, once the document is there.
    SummaryAudioDraftWidget *open(ValueMap fields)
    {
        // set() replaces the whole document, so a test that opens several lectures in turn starts
        // each one without the fields of the one before, although all of them share the same
        // document.
        EXPECT_TRUE(ivra::test::await(lecture.set(std::move(fields))));
        auto *page = new SummaryAudioDraftWidget(lecture, services());
        navigator->pushRoute(page, {});
        EXPECT_TRUE(waitFor([&] { return !page->isLoading(); }));
        // Gives the route's transition time to end, since tap() needs its target to be visible and
        // in place.
        ui::test::advance(*clock, 1000);
        return page;
    }
    static LectureTextCard *card(SummaryAudioDraftWidget *page) { return page->textCard(); }
    // A failed ASSERT leaves only this function, not the test that called it, so a tap that could
    // not be made is reported and the test goes on to its next line.
    static void tap(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        ui::test::settle();
    }
    static void tapTab(SummaryAudioDraftWidget *page, int index) { tap(card(page)->tabs()->segment(index)); }
    [[nodiscard]] QString toastText() const { return ui::test::snackBarText(messenger); }
    // The page's shown text, as the card shows it.
    static QString shown(SummaryAudioDraftWidget *page)
    {
        // A card that is writing or empty gives an empty string, so a comparison with real text
        // also proves that the card is in its text state.
        return card(page)->body() == Body::Text ? card(page)->textLabel()->accessibleName() : QString();
    }
    // Chooses a language in the open translation sheet.
    void pickLanguage(const QString &language)
    {
        ui::test::advance(*clock, 400);
        auto *sheet = window.findChild<solve::IvraTranslationSheet *>();
        ASSERT_NE(sheet, nullptr);
        // The sheet's chips come in this order.
        const QStringList languages { "English", "Arabic", "Spanish", "French", "Hindi", "Chinese (Traditional)",
            "German", "Turkish" };
        // A language that is not in the list has index -1, for which value() gives a null pointer;
        // tap() then reports it instead of clicking a wrong chip.
        tap(sheet->chips().value(languages.indexOf(language)));
        ui::test::advance(*clock, 400);
    }
    // Waits until no request of the page runs any more.
    bool settled(SummaryAudioDraftWidget *page)
    {
        // Summaries, rewrites and translations count as writing, a share has its own flag, and
        // this waits for both. The result is false when the time limit runs out first, so callers
        // must check it.
        return waitFor([&] { return !page->model().writing && !page->isSharing(); });
    }

    // Members are built from here down and destroyed from the bottom up, so the clock and the
    // fakes are there before the window and the server, and outlast them.
    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia media;
    ivra::test::FakeServices fakeServices;
    ui::test::TestWindow window;
    ui::Messenger messenger { &window };
    ui::Navigator *navigator = nullptr;
    firebase::DocumentRef lecture;
    base::FFAppState state; // the page's: the language translated into

    // The callable server: answers with status and reply, or keeps the exchange while hold is set.
    int status = 200;
    QByteArray reply = R"({"result": "New summary"})";
    bool hold = false;
    QTemporaryDir m_out; // where shared PDFs are saved
    QByteArray m_cacheHome;
    // The handler reads the three fields above when a request arrives, not when the server is
    // built, so a test can set a new reply before each tap. They are declared before the server
    // because it uses them for as long as it lives. A request that comes in while hold is set
    // stays open until the test answers it through lastExchange().
    LocalHttpServer server { [this](LocalHttpExchange &exchange) {
        if (!hold)
            exchange.respond(status, { { "Content-Type", "application/json" } }, reply);
    } };
};

const QString kTranscript = QStringLiteral("Cells turn glucose into ATP in three stages.");

TEST_F(LecturePageTest, ThePlayerCardShowsOnlyForARecordingWithAudio)
{
    // The title is only spaces, which counts as none: the page falls back to "Lecture".
    SummaryAudioDraftWidget *silent = open({ { QStringLiteral("title"), QStringLiteral("  ") } });
    EXPECT_EQ(silent->player(), nullptr);
    EXPECT_EQ(silent->page()->titleText()->text(), QStringLiteral("Lecture"));

    // The file does not exist, and the player is there all the same: the card depends on the
    // lecture listing audio, not on the audio being loadable.
    SummaryAudioDraftWidget *recorded
        = open({ { QStringLiteral("title"), QStringLiteral(" Cells ") }, { QStringLiteral("timer"), qint64(125'000) },
            { QStringLiteral("audioURLs"), ValueList { QStringLiteral("file:///nowhere/chunk_0.wav") } } });
    ASSERT_NE(recorded->player(), nullptr);
    EXPECT_TRUE(recorded->player()->isVisible());
    EXPECT_EQ(recorded->page()->titleText()->text(), QStringLiteral("Cells"));
}

TEST_F(LecturePageTest, ASummaryIsAskedForOnlyWhenNoneIsStored)
{
    SummaryAudioDraftWidget *page = open(
        { { QStringLiteral("transcript"), kTranscript }, { QStringLiteral("summary"), QStringLiteral("Stored") } });
    EXPECT_FALSE(page->model().showSummary) << "the page opens on the transcript";
    EXPECT_EQ(shown(page), kTranscript);
    tapTab(page, LectureTextCard::kSummaryTab);
    EXPECT_TRUE(page->model().showSummary);
    EXPECT_EQ(shown(page), QStringLiteral("Stored"));
    // A request sent by mistake would need some time to reach the server, so the check for none
    // comes after a wait.
    ui::test::advance(*clock, 500);
    EXPECT_TRUE(server.requests().isEmpty());

    // Without one, the prompt goes out with the transcript right after it, and the answer is kept.
    ASSERT_TRUE(ivra::test::await(lecture.update({ { QStringLiteral("summary"), QString() } })));
    ui::test::settle();
    // The page is already on the Summary tab. Going to Transcript first makes the next tap a real
    // change of tab, now with an empty summary in the store.
    tapTab(page, LectureTextCard::kTranscriptTab);
    tapTab(page, LectureTextCard::kSummaryTab);
    // These three checks must come before settled(), which returns only when writing has ended.
    EXPECT_TRUE(page->model().writing);
    EXPECT_EQ(card(page)->body(), Body::Writing);
    EXPECT_FALSE(card(page)->chip(Chip::Copy)->isEnabled()) << "chips wait while IvraAI writes";
    ASSERT_TRUE(settled(page));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_EQ(promptOf(server.requests()[0]), summaryPrompt() + kTranscript);
    EXPECT_EQ(storedLecture().value(QStringLiteral("summary")), Value(QStringLiteral("New summary")));
    // The mark is stored along with a first summary; the test of the rewrites below checks that
    // they leave it alone.
    EXPECT_EQ(storedLecture().value(QStringLiteral("summarized")), Value(true));
    EXPECT_EQ(shown(page), QStringLiteral("New summary"));
    EXPECT_TRUE(page->model().lastResponse && page->model().lastResponse->success);
    EXPECT_TRUE(toastText().isEmpty());
}

TEST_F(LecturePageTest, NoTextAndAnswersThatAreNoTextWriteNothingAndSaySo)
{
    // The calls column says how many requests a case may send. A blank transcript is stopped
    // before any request, so its ready answer must never be used. The map, the number and the null
    // come from calls that succeed but hold no text, which the student is told; a call that fails
    // shows no toast.
    const QString noText = lectureText(QStringLiteral("no_text"));
    const struct {
        const char *name;
        QString transcript;
        int status;
        QByteArray reply;
        int calls;
        QString toast;
    } cases[] = {
        { "blank transcript", QStringLiteral(" \n "), 200, R"({"result": "Made up"})", 0, noText },
        { "a map", kTranscript, 200, R"({"result": {"text": "x"}})", 1, noText },
        { "a number", kTranscript, 200, R"({"result": 42})", 1, noText },
        { "nothing", kTranscript, 200, R"({"result": null})", 1, noText },
        { "a failed call ends quietly", kTranscript, 500, R"({"error": {"status": "INTERNAL", "message": "x"}})", 1,
            QString() },
    };
    for (const auto &c : cases) {
        // A toast left by the case before would be read as this one's, above all in the last case,
        // which expects none.
        messenger.hideCurrentSnackBar();
        // The server keeps its requests over all cases, so each case counts only those that came
        // after this point.
        const qsizetype before = server.requests().size();
        status = c.status;
        reply = c.reply;
        SummaryAudioDraftWidget *page = open({ { QStringLiteral("transcript"), c.transcript } });
        tapTab(page, LectureTextCard::kSummaryTab);
        ASSERT_TRUE(settled(page)) << c.name;
        EXPECT_EQ(server.requests().size() - before, c.calls) << c.name;
        // Comparing the whole document shows that neither a summary nor the summarized mark was
        // written.
        EXPECT_EQ(storedLecture(), ValueMap({ { QStringLiteral("transcript"), c.transcript } })) << c.name;
        EXPECT_EQ(toastText(), c.toast) << c.name;
        EXPECT_FALSE(page->model().showSummary) << c.name << ": no summary to show";
        EXPECT_TRUE(card(page)->chip(Chip::Copy)->isEnabled()) << c.name << ": writing has ended";
    }
}

TEST_F(LecturePageTest, SimplerAndAddStructureRewriteAStoredSummaryOnTheSummaryTab)
{
    SummaryAudioDraftWidget *page
        = open({ { QStringLiteral("transcript"), kTranscript }, { QStringLiteral("summary"), QStringLiteral("Old") } });
    EXPECT_FALSE(card(page)->chip(Chip::Simpler)->isVisible()) << "not on the transcript tab";
    EXPECT_FALSE(card(page)->chip(Chip::Structure)->isVisible());
    tapTab(page, LectureTextCard::kSummaryTab);
    const struct {
        Chip chip;
        SummaryEdit edit;
        const char *answer;
    } cases[] = {
        { Chip::Simpler, SummaryEdit::Simpler, "Simple" },
        { Chip::Structure, SummaryEdit::Structure, "Structured" },
    };
    for (const auto &c : cases) {
        // Taken before the tap, because the rewrite replaces this text in the store. The cases
        // build on each other: the first prompt carries "Old", the second "Simple", and
        // "Structured" is left at the end.
        const QString before = page->model().shownText({ kTranscript, storedLecture().value("summary").toString() });
        reply = QByteArray(R"({"result": ")") + c.answer + R"("})";
        tap(card(page)->chip(c.chip));
        ASSERT_TRUE(settled(page));
        EXPECT_EQ(promptOf(server.requests().last()), summaryEditPrompt(c.edit) + before);
        // The card is polled instead of read once, as the new text may reach it a little after the
        // writing flag falls.
        ASSERT_TRUE(waitFor([&] { return shown(page) == QString::fromUtf8(c.answer); }));
        EXPECT_FALSE(storedLecture().contains(QStringLiteral("summarized"))) << "a rewrite never marks it";
        EXPECT_TRUE(page->model().showSummary);
    }

    // A rewrite answered with something that is not text keeps the summary and says so.
    reply = R"({"result": ["a", "b"]})";
    tap(card(page)->chip(Chip::Simpler));
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(storedLecture().value(QStringLiteral("summary")), Value(QStringLiteral("Structured")));
    EXPECT_EQ(toastText(), lectureText(QStringLiteral("no_text")));

    // No stored summary, no rewrites.
    SummaryAudioDraftWidget *bare = open({ { QStringLiteral("transcript"), QString() } });
    // The empty transcript leaves nothing to summarise, so this tap cannot bring in a summary that
    // would make the chips appear.
    tapTab(bare, LectureTextCard::kSummaryTab);
    EXPECT_FALSE(card(bare)->chip(Chip::Simpler)->isVisible());
    EXPECT_FALSE(card(bare)->chip(Chip::Structure)->isVisible());
}

TEST_F(LecturePageTest, ATranslationLastsUntilTheTabChanges)
{
    // Echoes the text after the instruction, upper-cased.
    LocalHttpServer echo([](LocalHttpExchange &exchange) {
        const QString prompt = promptOf(exchange.request());
        // The text to translate is taken from behind the first run of three spaces in the prompt.
        // An answer made from the request shows which text the page sent, which a fixed reply
        // could not.
        exchange.respond(200, { { "Content-Type", "application/json" } },
            QJsonDocument(QJsonObject { { QStringLiteral("result"), prompt.mid(prompt.indexOf("   ") + 3).toUpper() } })
                .toJson(QJsonDocument::Compact));
    });
    // Set before the page opens, so that its requests go to this server and not to the fixture's;
    // TearDown clears the variable.
    qputenv("IVRA_FUNCTIONS_URL", echo.url("/ivraai-local/us-central1").toString().toUtf8());
    SummaryAudioDraftWidget *page = open(
        { { QStringLiteral("transcript"), kTranscript }, { QStringLiteral("summary"), QStringLiteral("Stored") } });
    tap(card(page)->chip(Chip::Translate));
    pickLanguage(QStringLiteral("Spanish"));
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(shown(page), kTranscript.toUpper());
    EXPECT_EQ(card(page)->chip(Chip::Translate)->label(), lectureText(QStringLiteral("original")));
    // The choice is also kept in the app state, outside the page.
    EXPECT_EQ(state.translationLanguage(), QStringLiteral("Spanish"));

    tapTab(page, LectureTextCard::kSummaryTab);
    EXPECT_EQ(shown(page), QStringLiteral("Stored"));
    // The way back shows the transcript itself and not its translation, and the chip offers to
    // translate again.
    tapTab(page, LectureTextCard::kTranscriptTab);
    EXPECT_EQ(shown(page), kTranscript);
    EXPECT_EQ(card(page)->chip(Chip::Translate)->label(), lectureText(QStringLiteral("translate")));

    // Copy takes what is shown, as it is.
    tap(card(page)->chip(Chip::Copy));
    EXPECT_EQ(device->fakeClipboard().text(), kTranscript);
    EXPECT_EQ(toastText(), lectureText(QStringLiteral("copied")));
}

TEST_F(LecturePageTest, OneRequestAtATimeAndATranslationOnlyOverItsOwnTab)
{
    // Must be set before the request goes out: the translation then stays in flight until the test
    // answers it below.
    hold = true;
    SummaryAudioDraftWidget *page = open({ { QStringLiteral("transcript"), kTranscript } });
    tap(card(page)->chip(Chip::Translate));
    pickLanguage(QStringLiteral("French"));
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 1; }));

    // The tabs stay usable while the translation runs, but Summary asks for nothing more.
    tapTab(page, LectureTextCard::kSummaryTab);
    EXPECT_TRUE(page->model().showSummary);
    ui::test::advance(*clock, 500);
    // The lecture has no summary, so this tap would normally send a request; the only one here is
    // still the translation.
    EXPECT_EQ(server.requests().size(), 1);

    server.lastExchange()->respond(200, { { "Content-Type", "application/json" } }, R"({"result": "Traduit"})");
    ASSERT_TRUE(settled(page));
    EXPECT_FALSE(page->model().translated) << "the transcript's translation is not the summary";
    // The answer is kept for the transcript although the Summary tab is open. That tab stays
    // empty, since no summary was asked for.
    EXPECT_EQ(page->model().translatedTranscript, QStringLiteral("Traduit"));
    EXPECT_EQ(card(page)->body(), Body::Empty);
}

TEST_F(LecturePageTest, ShareSendsTheTranslatedSummaryWhileItIsShown)
{
    LocalHttpServer translator([](LocalHttpExchange &exchange) {
        exchange.respond(200, { { "Content-Type", "application/json" } }, R"({"result": "Resumen traducido"})");
    });
    qputenv("IVRA_FUNCTIONS_URL", translator.url("/ivraai-local/us-central1").toString().toUtf8());
    SummaryAudioDraftWidget *page
        = open({ { QStringLiteral("title"), QStringLiteral("Cells") }, { QStringLiteral("transcript"), kTranscript },
            { QStringLiteral("summary"), QStringLiteral("Stored") }, { QStringLiteral("timer"), qint64(754'000) } });
    tapTab(page, LectureTextCard::kSummaryTab);
    tap(card(page)->chip(Chip::Translate));
    pickLanguage(QStringLiteral("Spanish"));
    ASSERT_TRUE(settled(page));
    ASSERT_EQ(shown(page), QStringLiteral("Resumen traducido"));

    const QString shared = m_out.filePath(QStringLiteral("shared.pdf"));
    // The picker hands out queued answers, so the path has to be there before the tap that opens
    // it.
    media->fakeFilePicker().enqueueSave(std::optional<QString>(shared));
    tap(card(page)->chip(Chip::Share));
    ASSERT_TRUE(settled(page));
    ASSERT_TRUE(QFile::exists(shared));

    // The same PDF as the translation's own; the export writes the same bytes for the same input.
    const QString expected = m_out.filePath(QStringLiteral("expected.pdf"));
    media->fakeFilePicker().enqueueSave(std::optional<QString>(expected));
    // The expected file is made by calling the export directly with what the page should pass on:
    // the translated text, not the stored one, and the length as the page writes it. 754,000 ms is
    // about 12.6 minutes, hence 13 min.
    ASSERT_TRUE(ivra::test::await(pdf::shareLecturePdf(nullptr, pdf::sharingFrom(*media, *device),
        QStringLiteral("LECTURE SUMMARY"), QStringLiteral("13 min"), lectureText(QStringLiteral("tag")),
        QStringLiteral("Resumen traducido"), QStringLiteral("Cells"), false)));
    QFile a(shared);
    QFile b(expected);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());

    // A PDF that cannot be made is logged and the same text goes out as plain text.
    LogCapture logged;
    // The export has just worked with the same text, so this queued error alone is what makes it
    // fail. The page must then turn to the share sheet without another tap.
    media->fakeFilePicker().enqueueSave(Error { codes::kInternal, QStringLiteral("no disk"), {} });
    tap(card(page)->chip(Chip::Share));
    ASSERT_TRUE(settled(page));
    EXPECT_TRUE(logged.contains(QStringLiteral("Lecture PDF failed: ")));
    ASSERT_FALSE(device->fakeShareSheet().shared().empty());
    EXPECT_EQ(device->fakeShareSheet().shared().back().text,
        QStringLiteral("Resumen traducido\n\n— ") + lectureText(QStringLiteral("tag")));

    // Nothing to share: the note, and no busy chip left behind.
    SummaryAudioDraftWidget *empty = open({ { QStringLiteral("transcript"), QStringLiteral("  ") } });
    // The refusal comes at once, without a request or a file, so the checks follow the tap
    // directly.
    tap(card(empty)->chip(Chip::Share));
    EXPECT_EQ(toastText(), lectureText(QStringLiteral("no_text")));
    EXPECT_FALSE(empty->isSharing());
}

TEST_F(LecturePageTest, ASetNeedsFortyLettersOfText)
{
    // Three groups of ten letters and one of nine make 39 letters, but 42 characters with the
    // spaces. A limit that counted characters would let this text pass, so the case shows that
    // only letters count.
    const QString letters39 = QStringLiteral("abcdefghij klmnopqrst uvwxyzabcd efghijklm");
    const QString letters40 = letters39 + u'n';
    const struct {
        bool quiz;
        QString summary;
        bool opens;
    } cases[] = {
        { true, letters39, false },
        { true, letters40, true },
        { false, letters39, false },
        { false, letters40, true },
    };
    for (const auto &c : cases) {
        messenger.hideCurrentSnackBar();
        // The blank transcript adds no letters, which leaves the summary alone to decide whether
        // the set may be made.
        SummaryAudioDraftWidget *page
            = open({ { QStringLiteral("transcript"), QStringLiteral(" ") }, { QStringLiteral("summary"), c.summary } });
        StudyToolsCard *tools = page->toolsCard();
        tap(c.quiz ? tools->quizRow() : tools->cardsRow());
        ui::test::advance(*clock, 600);
        auto *dialog = window.findChild<study::IvraOptionsDialog *>();
        EXPECT_EQ(dialog != nullptr, c.opens) << c.quiz << c.summary.size();
        // The toast is the other side of the dialog: a text that is long enough opens the dialog
        // and shows none, a short one shows the toast and opens nothing.
        EXPECT_EQ(toastText().isEmpty(), c.opens);
        if (dialog) {
            EXPECT_EQ(dialog->isQuiz(), c.quiz);
            ASSERT_TRUE(dialog->lecture());
            EXPECT_EQ(dialog->lecture()->summary(), c.summary);
            // The dialog has to be gone before the next case, whose findChild would otherwise find
            // this one and take it for its own.
            navigator->pop();
            ui::test::advance(*clock, 600);
        }
    }
}

TEST_F(LecturePageTest, AskingTheTutorHandsOverTheLecture)
{
    SummaryAudioDraftWidget *page = open({ { QStringLiteral("title"), QStringLiteral("Cells") },
        { QStringLiteral("transcript"), kTranscript }, { QStringLiteral("summary"), QStringLiteral("Stored") } });
    // This value is static and outlives the test, so it is cleared first, lest an old topic pass
    // for this one, and again at the end for the tests that follow.
    chat::IvraAskAI::pending.reset();
    tap(page->toolsCard()->askButton());
    ASSERT_TRUE(chat::IvraAskAI::pending);
    EXPECT_EQ(*chat::IvraAskAI::pending,
        chat::IvraChatTopic::recording(QStringLiteral("Stored"), QStringLiteral("Cells"), kTranscript));
    chat::IvraAskAI::pending.reset();
}

TEST_F(LecturePageTest, APageClosedWhileARequestWaitsTakesNoAnswer)
{
    const QString saved = m_out.filePath(QStringLiteral("late.pdf"));
    const struct {
        const char *name;
        std::function<void(LecturePageTest &, SummaryAudioDraftWidget *)> start;
        bool callable; // waits on the callable server, else on the PDF's rendering
    } cases[] = {
        { "summary", [](LecturePageTest &, SummaryAudioDraftWidget *page) { tapTab(page, 0); }, true },
        { "translation",
            [](LecturePageTest &test, SummaryAudioDraftWidget *page) {
                tap(card(page)->chip(Chip::Translate));
                test.pickLanguage(QStringLiteral("German"));
            },
            true },
        { "share", [](LecturePageTest &, SummaryAudioDraftWidget *page) { tap(card(page)->chip(Chip::Share)); },
            false },
    };
    for (const auto &c : cases) {
        hold = true;
        const qsizetype before = server.requests().size();
        // Queued in each case, though only the share needs it. The path is the same each time, so
        // entries left over from earlier cases change nothing.
        media->fakeFilePicker().enqueueSave(std::optional<QString>(saved));
        // QPointer turns null when the page is deleted, which is how the test below knows that it
        // is really gone.
        QPointer<SummaryAudioDraftWidget> page = open({ { QStringLiteral("transcript"), kTranscript } });
        c.start(*this, page);
        if (c.callable) {
            // The page may be closed only after the request has reached the server; closed
            // earlier, the case would not test an answer that comes too late.
            ASSERT_TRUE(waitFor([&] { return server.requests().size() > before; })) << c.name;
            EXPECT_TRUE(page->model().writing) << c.name;
        } else {
            EXPECT_TRUE(page->isSharing()) << c.name;
            EXPECT_TRUE(card(page)->chip(Chip::Share)->isBusy()) << c.name;
        }
        navigator->pop();
        // A held request stays in flight, so only virtual time takes the page away.
        ui::test::advance(*clock, 1000);
        ASSERT_TRUE(page.isNull()) << c.name;
        // The next answer is sent by hand, to a page that no longer exists. For the share there is
        // no exchange to answer, so the finished file is what shows that the work ran to its end.
        hold = false;
        if (c.callable)
            server.lastExchange()->respond(200, { { "Content-Type", "application/json" } }, R"({"result": "Late"})");
        else
            EXPECT_TRUE(waitFor([&] { return QFile::exists(saved); })) << c.name << ": the PDF is still made";
        ui::test::advance(*clock, 500);
        // Waits until the late answer has left the server, and the time after it lets the client
        // side act on it. Nothing is compared afterwards: the case holds if the late result does
        // no harm without its page.
        EXPECT_TRUE(
            ivra::test::runWithoutTime([&] { return !server.lastExchange() || !server.lastExchange()->isOpen(); }));
        ui::test::advance(*clock, 500);
    }
}

TEST_F(LecturePageTest, EveryControlIsNamedAndWorksFromTheKeyboard)
{
    SummaryAudioDraftWidget *page = open(
        { { QStringLiteral("transcript"), kTranscript }, { QStringLiteral("summary"), QStringLiteral("Stored") } });
    // The loop below skips hidden controls, and Simpler and Add structure are visible only on this
    // tab with a stored summary. On the Transcript tab they would go unchecked.
    tapTab(page, LectureTextCard::kSummaryTab);
    const auto controls = page->findChildren<QAbstractButton *>();
    ASSERT_GE(controls.size(), 10); // back, five chips, two tabs, two rows and the ask button
    for (QAbstractButton *control : controls) {
        if (!control->isVisible())
            continue;
        EXPECT_FALSE(control->accessibleName().isEmpty()) << control->metaObject()->className();
        // The policy is a set of bits, so a control that takes focus by click as well as by Tab
        // passes too.
        EXPECT_TRUE(control->focusPolicy() & Qt::TabFocus) << control->accessibleName().toStdString();
    }
    EXPECT_TRUE(card(page)->textLabel()->textInteractionFlags() & Qt::TextSelectableByKeyboard);

    // Space on the focused Transcript segment switches the tab, as a tap does.
    QWidget *transcript = card(page)->tabs()->segment(LectureTextCard::kTranscriptTab);
    transcript->setFocus(Qt::TabFocusReason);
    QTest::keyClick(transcript, Qt::Key_Space);
    ui::test::settle();
    EXPECT_FALSE(page->model().showSummary);
    EXPECT_EQ(shown(page), kTranscript);
}

TEST_F(LecturePageTest, TheRouteReadsTheLectureFromItsParameter)
{
    ASSERT_TRUE(ivra::test::await(lecture.set({ { QStringLiteral("title"), QStringLiteral("Routed") } })));
    ui::RouteState route;
    // The route carries the reference as serialised text under this key, and build() has to read
    // the same key and turn the text back into a document.
    route.queryParameters.append({ QStringLiteral("camelCase"),
        *base::serializeParam(Value(lecture.toReference()), base::ParamType::DocumentReference) });
    auto *page = static_cast<SummaryAudioDraftWidget *>(
        SummaryAudioDraftWidget::build(shell::FFParameters(route), services()));
    navigator->pushRoute(page, {});
    ASSERT_TRUE(waitFor([&] { return !page->isLoading(); }));
    EXPECT_EQ(page->page()->titleText()->text(), QStringLiteral("Routed"));
}

TEST_F(LecturePageTest, ALectureThatNeverArrivesStillHasAWayBack)
{
    // Without parameters there is no lecture to load, so the page stays in its loading state.
    // open() can't be used here, because it waits for the loading to end.
    auto *page
        = static_cast<SummaryAudioDraftWidget *>(SummaryAudioDraftWidget::build(shell::FFParameters({}), services()));
    navigator->pushRoute(page, {});
    ui::test::advance(*clock, 1000);
    ASSERT_TRUE(page->isLoading());
    // The frame is looked up among the page's children as it stands while loading, to show that
    // the back button does not depend on the lecture's arrival.
    auto *frame = page->findChild<kit::IvraPage *>();
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->backButton(), nullptr);
    EXPECT_TRUE(frame->backButton()->isVisible());
    EXPECT_FALSE(frame->backButton()->accessibleName().isEmpty());
}

} // namespace
} // namespace ivra::lectures::test
