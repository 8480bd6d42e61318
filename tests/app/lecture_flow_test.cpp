/*
 * Runs one long scenario through the whole app: record, store in chunks, play with skips,
 * summarise and share as a PDF. Each stage feeds the next, so the order of the steps matters: the
 * lecture document created by the recording sheet is later read for its chunks, given a transcript
 * and checked for its summary. The fixture puts fakes and a local server in place before the app
 * is created and takes the app down before them. Waits go through runUntil, which moves virtual
 * time until a condition holds.
 */
#include "app/app_test_env.h"
#include "lectures/player_card_support.h"
#include "support/local_http_server.h"
#include "support/qt_printers.h"
#include "support/virtual_time.h"
#include "ui/navigation/ui_test_support.h"
#include "ui_kit/sheets/labelled_button.h"

#include <app/app_services.h>
#include <app/my_app.h>
#include <app/nav_bar/nav_bar_page.h>
#include <app/nav_bar/nav_bottom_bar.h>
#include <app/nav_bar/nav_tabs.h>
#include <backend/auth/firebase_auth_manager.h>
#include <backend/records/recording_record.h>
#include <lectures/engine/lecture_player_engine.h>
#include <lectures/engine/recording/lecture_chunk_store.h>
#include <lectures/engine/recording/lecture_recording_service.h>
#include <lectures/lecture_page/lecture_chip.h>
#include <lectures/lecture_page/lecture_tabs.h>
#include <lectures/lecture_page/lecture_text_card.h>
#include <lectures/lecture_page/summary_audio_draft_widget.h>
#include <lectures/lecture_playlist_player.h>
#include <lectures/lecture_share_text.h>
#include <lectures/lecture_summary.h>
#include <lectures/lecture_texts.h>
#include <lectures/recording_sheet/recording_bottomsheet_copy_widget.h>
#include <lectures/recordings/lecture_meta.h>
#include <lectures/recordings/recordinglist_widget.h>
#include <lectures/recordings/recordings_view.h>
#include <pdf/api/share_pdf.h>
#include <ui_kit/scaffold/floating_add.h>

#include <firebase/auth.h>
#include <firebase/firestore/document_snapshot.h>

#include <media/audio_media.h>
#include <media/fake_media.h>

#include <ui/navigation/router.h>
#include <ui/overlay/sheets.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace ivra::app {
namespace {

using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;
using lectures::LectureTextCard;
using test::AppTestEnv;
using ui::test::advance;

// Two minutes and forty seconds: three chunks (a minute, a minute, forty seconds), "3 min".
constexpr qint64 kRecordedMs = 160'000;
// Taken from the service, so the conversion from a position in the lecture to one inside a chunk
// follows the real chunk length.
constexpr qint64 kChunkMs = lectures::LectureRecordingService::kChunkMs;
// The longest any one wait may take in virtual time: the recording and a little more.
constexpr qint64 kVirtualLimitMs = kRecordedMs + 60'000;

const QString kTranscript = QStringLiteral("Today we follow glucose through the cell: glycolysis splits it in the "
                                           "cytoplasm and the mitochondria make most of the ATP.");
// The local server's fixed answer, and so also the text expected in the document, on the card and
// in the PDF.
const QString kSummary = QStringLiteral("Glycolysis in the cytoplasm, then most ATP in the mitochondria.");

// The signed-in student in the whole app (route table, tab shell, embedded backend in a
// temporary folder), with a fake microphone and player on the test clock, a callable functions
// server on 127.0.0.1 and the app's recording service spooling into the temporary folder.
class LectureFlowTest : public ::testing::Test {
protected:
    // The order matters: folders, server address and recording service are set first, then the
    // account is made, and the app comes last so that it starts up signed in with everything in
    // place.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        for (const char *name : { "XDG_CACHE_HOME", "XDG_DATA_HOME" }) {
            // The old value is kept for TearDown, because environment variables belong to the
            // process and would otherwise leak into later tests.
            m_savedEnv.append({ name, qgetenv(name) });
            qputenv(name, m_dir.filePath(QString::fromLatin1(name)).toLocal8Bit());
        }
        qputenv("IVRA_FUNCTIONS_URL", functions.url("/ivraai-local/us-central1").toString().toUtf8());
        // The app gets a plain pointer to a member of the fixture, so TearDown has to withdraw it
        // before the service is destroyed.
        app::setRecordingService(&service);

        // A low count keeps the account's creation quick; the strength of the hash plays no part
        // in this test.
        firebase::Auth::instance().setPasswordHashIterations(10);
        const auto created = ivra::test::await(app::appServices().auth.createAccountWithEmail(
            {}, QStringLiteral("sam@example.com"), QStringLiteral("secret-pw1")));
        ASSERT_TRUE(created.ok() && *created);
        ui::test::settle();

        app = std::make_unique<MyApp>();
        app->show();
        // Passes the splash and leaves a second for the page that follows it.
        advance(env.clock(), MyApp::kSplashMs + 1000);
    }
    void TearDown() override
    {
        // The app goes first, so that no widget reacts to the sign-out below or still uses the
        // recording service when it is withdrawn.
        app.reset();
        QCoro::waitFor(app::appServices().auth.signOut());
        advance(env.clock(), 1000);
        app::setRecordingService(nullptr);
        qunsetenv("IVRA_FUNCTIONS_URL");
        // A null value means the variable was not set before, so it is removed again; one that was
        // set but empty is put back as empty.
        for (const auto &[name, value] : m_savedEnv)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }

    // Gives the first child of that type or null, so callers check the result before using it.
    template <typename W> [[nodiscard]] W *shown() const { return app->findChild<W *>(); }
    [[nodiscard]] ui::Router &router() const { return *app->router(); }
    // Virtual time moves only while no request to the server or worker thread is under way.
    [[nodiscard]] bool runUntil(const std::function<bool()> &done, qint64 stepMs = 16)
    {
        return ivra::test::runVirtual(env.clock(), done, kVirtualLimitMs, stepMs);
    }
    // A failed read gives an empty map, so the comparisons that follow fail with a message instead
    // of stopping on a missing result.
    [[nodiscard]] ValueMap stored(const firebase::DocumentRef &lecture) const
    {
        const Result<firebase::DocumentSnapshot> read = ivra::test::await(lecture.get());
        return read ? read->data : ValueMap();
    }
    // Returns void because the ASSERT macros need it. A failed one leaves only this helper, and
    // the calling test carries on.
    static void tap(QWidget *widget)
    {
        ASSERT_NE(widget, nullptr);
        ASSERT_TRUE(widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        ui::test::settle();
    }

    // The declaration order is part of the setup: the service is built from the clock, the fake
    // audio, the store and the temporary folder, so these come before it and are destroyed after
    // it.
    AppTestEnv env;
    media::ScopedFakeMedia media;
    // Gives the same summary to each request, whatever its path, wrapped in "result" as a callable
    // function's reply is. The test therefore has to pick out the requests it means by path.
    LocalHttpServer functions { [](LocalHttpExchange &exchange) {
        exchange.respond(200, { { "Content-Type", "application/json" } },
            QJsonDocument(QJsonObject { { QStringLiteral("result"), kSummary } }).toJson(QJsonDocument::Compact));
    } };
    QTemporaryDir m_dir;
    lectures::LectureChunkStore store { &firebase::FirebaseApp::instance() };
    lectures::LectureRecordingService service { nullptr,
        lectures::LectureRecordingContext::app(store, backend::Session::instance(), media::audioMedia(),
            env.device().fakeLifecycle(), env.clock(), m_dir.filePath(QStringLiteral("spool"))) };
    // Held by pointer because the app must be created after the setup above and destroyed before
    // the other members.
    std::unique_ptr<MyApp> app;

private:
    // The names are string literals, so keeping their pointers is enough.
    QList<std::pair<const char *, QByteArray>> m_savedEnv;
};

// A student records a lecture from the recordings tab, plays it across a chunk boundary, has it
// summarised by the functions server and shares it as a PDF, all through the app's own wiring.
TEST_F(LectureFlowTest, ARecordedLecturePlaysSeeksIsSummarisedAndSharedAsPdf)
{
    // The recordings tab, by its button in the bar, and its Record button.
    auto *shell = shown<NavBarPage>();
    ASSERT_NE(shell, nullptr) << "not in the tab shell: " << router().location().toStdString();
    ASSERT_TRUE(shell->bottomBar()->isVisible());
    QTest::mouseClick(shell->bottomBar()->button(navTabIndex(kRecordingsTab)), Qt::LeftButton);
    advance(env.clock(), 1000);
    ASSERT_EQ(shell->currentTab(), kRecordingsTab);
    auto *list = qobject_cast<lectures::RecordinglistWidget *>(shell->tabPage(kRecordingsTab));
    ASSERT_NE(list, nullptr);
    tap(list->view()->recordButton()->button());
    // Waits for the sheet's entrance to end before its buttons are looked for and tapped.
    advance(env.clock(), ui::SheetOptions::kEnterMs + 100);
    auto *sheet = shown<lectures::RecordingBottomsheetCopyWidget>();
    ASSERT_NE(sheet, nullptr);

    // Two minutes and forty seconds on the fake microphone, then the notes. The orb's frames are
    // not painted all through them.
    tap(kit::test::labelledButton(sheet, QStringLiteral("Start recording")));
    advance(env.clock(), 1000);
    ASSERT_EQ(sheet->phase(), lectures::RecordingPhase::Listening);
    ASSERT_TRUE(sheet->model().recordingRecord);
    // The reference is taken while the sheet is open, as the rest of the test follows this
    // document after the sheet has given way to the lecture page.
    const firebase::DocumentRef lecture = sheet->model().recordingRecord->reference();
    app->setUpdatesEnabled(false);
    // The second already spent above counts as recorded time: 1,000 ms gone plus 159,000 ms to
    // come makes 160,000.
    const qint64 stopAt = env.clock().elapsedMs() + kRecordedMs - 1000;
    // Steps of a second cover the wait in about 159 rounds; the default 16 ms would take nearly
    // 10,000.
    ASSERT_TRUE(runUntil([&] { return env.clock().elapsedMs() >= stopAt; }, 1000));
    app->setUpdatesEnabled(true);
    tap(kit::test::labelledButton(sheet, QStringLiteral("Stop & make notes")));
    // The move to the lecture page is the sign that the stop has been handled, so the stored
    // fields are not read before it.
    ASSERT_TRUE(runUntil([&] { return router().location().startsWith(QStringLiteral("/lecture_transcript?")); }, 100))
        << router().location().toStdString();
    EXPECT_TRUE(router().location().contains(lecture.id()));
    advance(env.clock(), 1000);

    // The lecture page of that lecture, with the player on the three stored chunks.
    const ValueMap saved = stored(lecture);
    // The length is stored in milliseconds; the tolerance allows 159,000 to 161,000.
    EXPECT_NEAR(double(saved.value(QStringLiteral("timer")).toInt()), kRecordedMs, 1000);
    const Value storedUrls = saved.value(QStringLiteral("audioURLs"));
    // The stored order is kept, since the player's list is compared with it element by element.
    QStringList urls;
    for (const Value &url : storedUrls.toList())
        urls << url.toString();
    ASSERT_EQ(urls.size(), 3);
    // Each address must be a file URL: toLocalFile gives an empty path for other kinds, and the
    // check then fails.
    for (const QString &url : urls)
        EXPECT_TRUE(QFile::exists(QUrl(url).toLocalFile())) << url.toStdString() << " is not in the app's storage";
    auto *page = shown<lectures::SummaryAudioDraftWidget>();
    ASSERT_NE(page, nullptr);
    // The player and the card are taken from the page after loading has ended, when the lecture's
    // data is there to fill them.
    ASSERT_TRUE(runUntil([&] { return !page->isLoading(); }));
    lectures::LecturePlaylistPlayer *player = page->player();
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(player->isVisible());
    lectures::LecturePlayerEngine &engine = player->engine();
    EXPECT_EQ(engine.urls(), urls);

    // Play to 0:55 of the first chunk, then +10 lands 5 s into the second and −10 back.
    ASSERT_TRUE(runUntil([&] { return !engine.isLoading() && engine.appendedCount() == 3; }));
    // Exact, unlike the stored timer above: the three chunks must add up to 60,000 + 60,000 +
    // 40,000 ms.
    EXPECT_EQ(engine.totalMs(), kRecordedMs);
    tap(lectures::test::cardButton(player, QStringLiteral("play arrow")));
    ASSERT_TRUE(runUntil([&] { return engine.isPlaying(); }));
    ASSERT_TRUE(runUntil([&] { return engine.globalPositionMs() >= 55'000; }, 1000));
    EXPECT_EQ(engine.currentIndex(), 0);
    // Read back instead of assumed to be 55,000, because a step of a second can overshoot.
    // Anything from 50,000 up to just under 60,000 still crosses into the second chunk with +10
    // and returns to the first with −10.
    const qint64 before = engine.globalPositionMs();
    // The cast relies on the scoped fake media having supplied the engine's player. It gives
    // access to what is really being played, beside what the engine reports.
    auto &fakePlayer = static_cast<media::FakePlaylistPlayer &>(engine.player());
    // Each skip from where playback was when the first one was tapped.
    const struct {
        const char *button;
        qint64 byMs;
        int chunk;
    } skips[] = { { "forward 10", 10'000, 1 }, { "replay 10", 0, 0 } };
    for (const auto &skip : skips) {
        tap(lectures::test::cardButton(player, QString::fromLatin1(skip.button)));
        // The position is compared after the engine has finished seeking. Playback runs on in the
        // meantime, which is why the checks below allow 300 ms.
        ASSERT_TRUE(runUntil([&] { return !engine.isScrubbing(); })) << skip.button;
        // From 55,000 the first skip aims at 65,000; the second, being +10 and −10 together, aims
        // at 55,000 again.
        const qint64 target = before + skip.byMs;
        EXPECT_EQ(engine.currentIndex(), skip.chunk) << skip.button;
        // The engine's index could be right while the wrong file plays, so the player's own chunk
        // is checked as well.
        EXPECT_EQ(lectures::test::playingChunk(fakePlayer), skip.chunk) << skip.button;
        EXPECT_NEAR(double(engine.globalPositionMs()), double(target), 300) << skip.button;
        // The player counts from the start of its chunk: 65,000 − 1 × 60,000 gives 5,000, while in
        // chunk 0 nothing is taken off.
        EXPECT_NEAR(double(fakePlayer.position()), double(target - skip.chunk * kChunkMs), 300) << skip.button;
        EXPECT_TRUE(engine.isPlaying()) << skip.button << " stopped playback";
        EXPECT_EQ(lectures::test::cardTimeText(player), engine.timeText()) << skip.button;
    }
    // 160,000 ms are 160 seconds, shown as 02:40 for the whole lecture and not for the current
    // chunk.
    EXPECT_TRUE(engine.timeText().endsWith(QStringLiteral(" / 02:40"))) << engine.timeText().toStdString();
    tap(lectures::test::cardButton(player, QStringLiteral("pause")));
    EXPECT_FALSE(engine.isPlaying());

    // The transcript arrives as the server writes it; Summary asks the functions server once.
    ASSERT_TRUE(ivra::test::await(lecture.update({ { QStringLiteral("transcript"), kTranscript } })));
    LectureTextCard *card = page->textCard();
    // The test writes to the document alone; the open page has to notice the change and show it by
    // itself.
    ASSERT_TRUE(runUntil([&] { return card->textLabel()->accessibleName() == kTranscript; }));
    tap(card->tabs()->segment(LectureTextCard::kSummaryTab));
    // Waits for the summary to be finished, so that the request count and the stored text below
    // are final.
    ASSERT_TRUE(runUntil([&] { return !page->model().writing; }));
    QList<ivra::test::LocalHttpRequest> calls; // the app also registers its push token there
    std::ranges::copy_if(functions.requests(), std::back_inserter(calls),
        [](const auto &request) { return request.path.endsWith("/processAcademicText"); });
    // Stops here on any other count, since the next check reads the first entry.
    ASSERT_EQ(calls.size(), 1);
    // A callable's arguments travel under "data". If a level is missing, Qt gives an empty object
    // or string, and the comparison fails without a crash.
    EXPECT_EQ(QJsonDocument::fromJson(calls.front().body)
                  .object()[QStringLiteral("data")]
                  .toObject()[QStringLiteral("prompt")]
                  .toString(),
        lectures::summaryPrompt() + kTranscript);
    // The summary must be saved in the lecture's document, not just shown on the card.
    EXPECT_EQ(stored(lecture).value(QStringLiteral("summary")), Value(kSummary));
    EXPECT_EQ(card->body(), LectureTextCard::Body::Text);
    EXPECT_EQ(card->textLabel()->accessibleName(), kSummary);

    // Share writes the summary's PDF where the student saves it, under the lecture's heading.
    const QString sharedPath = m_dir.filePath(QStringLiteral("shared.pdf"));
    // The chosen path is queued before the tap, because the fake picker has to have its answer
    // ready when the share asks for it.
    media->fakeFilePicker().enqueueSave(std::optional<QString>(sharedPath));
    tap(card->chip(LectureTextCard::Chip::Share));
    // The file is opened after sharing has ended, so that it is not read half written.
    ASSERT_TRUE(runUntil([&] { return !page->isSharing(); }));
    QFile shared(sharedPath);
    ASSERT_TRUE(shared.open(QIODevice::ReadOnly));
    const QByteArray pdfBytes = shared.readAll();
    EXPECT_TRUE(pdfBytes.startsWith("%PDF-"));
    // Built from the stored time, so it matches the recorded lecture whatever the clock says. The
    // 2:40 recording appears as "3 min".
    const QString subtitle = lectures::lectureDateText(saved.value(QStringLiteral("time")).toTimestamp().toDateTime())
        + lectures::kLectureShareSeparator + QStringLiteral("3 min");
    const QString expectedPath = m_dir.filePath(QStringLiteral("expected.pdf"));
    // A second PDF is made by calling the sharing function directly with the heading, subtitle and
    // text that the page is expected to use.
    media->fakeFilePicker().enqueueSave(std::optional<QString>(expectedPath));
    std::optional<Result<void>> made;
    QCoro::waitFor(ivra::test::collect(
        pdf::shareLecturePdf(nullptr, pdf::sharingFrom(*media, env.device()), QStringLiteral("LECTURE SUMMARY"),
            subtitle, lectures::lectureText(QStringLiteral("tag")), kSummary, QStringLiteral("Lecture"), false),
        &made));
    // Two conditions: the task has ended, and its result is a success.
    ASSERT_TRUE(made && *made);
    QFile expected(expectedPath);
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // Comparing bytes catches a wrong heading, subtitle or body at once. It depends on equal input
    // giving equal bytes, so nothing that varies between two runs may enter the PDF.
    EXPECT_EQ(pdfBytes, expected.readAll())
        << "not the PDF of the summary under \"Lecture\" and " << subtitle.toStdString();
}

} // namespace
} // namespace ivra::app
