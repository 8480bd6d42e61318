/*
 * Drives the recording sheet from opening to saving, with a fake microphone, a scripted chunk
 * store and virtual time, and checks the sheet's phase and texts against what lands in the
 * backend. A test opens the sheet over the router's current page, taps buttons by their label and
 * advances the clock; the sheet works on the fixture's recording service, so both can be inspected
 * side by side. Time moves only when a test advances it or runs a task through finish(), so each
 * wait is a deliberate number of milliseconds. The sheet holds the service by pointer, which is
 * why the router that carries it is deleted first.
 */
#include "recording_fixture.h"
#include "support/round_icon_showing.h"
#include "ui_kit/sheets/labelled_button.h"

#include <lectures/api/recording_sheet.h>
#include <lectures/recording_sheet/recording_bottomsheet_copy_widget.h>
#include <lectures/recording_sheet/recording_texts.h>
#include <ui_kit/kit/round_icon.h>

#include <firebase/firestore/firestore.h>
#include <firebase/firestore/query.h>
#include <firebase/firestore/query_snapshot.h>

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icons.h>

#include <QLabel>

namespace ivra::lectures::test {
namespace {

using Sheet = RecordingBottomsheetCopyWidget;

// A signed-in student on a page of a router that knows the lecture page's route, with the
// test's service as the app's.
class RecordingSheetTest : public RecordingTest {
protected:
    // Empty options take the place of the base fixture's default, which asks for appStreams.
    RecordingSheetTest()
        : RecordingTest({})
    {
    }

    // The base goes first, as it makes the store and the service that open() hands to the sheet.
    // The lecture route builds a bare label: the tests look only at the router's location.
    void SetUp() override
    {
        RecordingTest::SetUp();
        services.signUpStudent();
        settle();
        window.resize(430, 900);
        router = new ui::Router({ .routes = {
                                      { .name = QStringLiteral("_initialize"), .path = QStringLiteral("/") },
                                      { .name = QStringLiteral("summaryAudioDraft"),
                                          .path = QStringLiteral("/summaryAudioDraft"),
                                          .builder = [](const ui::RouteState &) { return new QLabel; } },
                                  } },
            &window);
        // Not shown: the orb's frames would be painted all through minutes of virtual time.
        router->setGeometry(window.rect());
    }

    // The router takes the open sheet with it, and settle() runs the deferred deletions, before
    // the base resets the service the sheet points to. Deleting it here also removes it from the
    // window's children, so the window does not delete it again.
    void TearDown() override
    {
        delete router;
        settle();
        RecordingTest::TearDown();
    }

    // Shows the sheet over the current page and advances past its entrance. Returns null when no
    // sheet came up.
    Sheet *open()
    {
        showRecordingSheet(
            router->navigator()->currentRoute()->page(), service.get(), &backend::Session::instance(), &*fakeDevice);
        fakeClock->advance(ui::SheetOptions::kEnterMs);
        settle();
        return router->findChild<Sheet *>();
    }

    // Taps the button with this label on the top route.
    void tap(const QString &label)
    {
        kit::IvraPressable *button = kit::test::labelledButton(router->navigator()->currentRoute()->page(), label);
        // The assertion leaves just this helper: a missing button is recorded as a failure and the
        // calling test goes on.
        ASSERT_NE(button, nullptr) << "no button " << label.toStdString();
        button->click();
        settle();
    }

    // All recording documents in the backend, also the lecture the base fixture writes, so tests
    // compare counts before and after. A failed read gives an empty list.
    [[nodiscard]] std::vector<firebase::DocumentSnapshot> recordings()
    {
        const Result<firebase::QuerySnapshot> read
            = finish(backend::RecordingRecord::collection(firebase::Firestore::instance()).get());
        return read ? read->docs : std::vector<firebase::DocumentSnapshot>();
    }
    // An empty reference until the sheet has a recording document.
    [[nodiscard]] firebase::DocumentRef sheetLecture(const Sheet *sheet) const
    {
        return sheet->model().recordingRecord ? sheet->model().recordingRecord->reference() : firebase::DocumentRef();
    }

    QWidget window;
    ui::Router *router = nullptr;
};

TEST_F(RecordingSheetTest, CloseBeforeStartingClosesAtOnceAndWritesNothing)
{
    const int before = int(recordings().size());
    Sheet *sheet = open();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->phase(), RecordingPhase::Idle);
    EXPECT_EQ(sheet->titleText(), recording::_x(QStringLiteral("title")));
    EXPECT_EQ(sheet->timeText(), QStringLiteral("00:00:00"));
    // Nothing is being recorded, so close() finishes without a question and can be awaited; the
    // exit animation is then run out before the sheet is looked for.
    finish(sheet->close());
    fakeClock->advance(ui::SheetOptions::kExitMs);
    settle();
    EXPECT_EQ(router->findChild<Sheet *>(), nullptr);
    EXPECT_EQ(int(recordings().size()), before);
}

TEST_F(RecordingSheetTest, StartWritesTheLectureAndListens)
{
    Sheet *sheet = open();
    tap(recording::_x(QStringLiteral("start")));
    fakeClock->advance(1'000);
    ASSERT_EQ(sheet->phase(), RecordingPhase::Listening);
    EXPECT_TRUE(service->isRecording());
    EXPECT_TRUE(fakeDevice->fakeWakeLock().enabled());
    const ValueMap lecture = finishRead(sheetLecture(sheet));
    EXPECT_EQ(
        lecture.value(QStringLiteral("userID")).toReference().path, backend::Session::instance().reference()->path());
    EXPECT_TRUE(lecture.value(QStringLiteral("time")).isTimestamp());
    // Pairs of label and whether the button is enabled.
    const QList<std::pair<QString, bool>> buttons { { recording::_x(QStringLiteral("pause")), true },
        { recording::_x(QStringLiteral("stop")), true } };
    EXPECT_EQ(sheet->buttons(), buttons);
    fakeClock->advance(12'000);
    // 1 s before the checks above and 12 s after them make 13 s.
    EXPECT_EQ(sheet->timeText(), QStringLiteral("00:00:13"));
}

TEST_F(RecordingSheetTest, FailedStartReturnsToIdleAndLeavesNoDocument)
{
    const int before = int(recordings().size());
    Sheet *sheet = open();
    // Set after the sheet is open and before the tap, so it is the start itself that meets the
    // missing microphone.
    recorder().setPermission(Error { media::kNoMicrophone, QStringLiteral("No microphone: none here."), {} });
    tap(recording::_x(QStringLiteral("start")));
    fakeClock->advance(1'000);
    EXPECT_EQ(sheet->phase(), RecordingPhase::Idle);
    EXPECT_TRUE(logLines.contains(QStringLiteral("Recording start error: [no-microphone] No microphone: none here.")));
    // The count is the same whether the document was never written or was taken back: what matters
    // is that a failed start leaves none behind.
    EXPECT_EQ(int(recordings().size()), before);
    EXPECT_FALSE(fakeDevice->fakeWakeLock().enabled());
    EXPECT_FALSE(service->isRecording());
}

TEST_F(RecordingSheetTest, StopStoresTheRecordedTimeAndOpensTheLecturePageAfterTheUploads)
{
    Sheet *sheet = open();
    tap(recording::_x(QStringLiteral("start")));
    fakeClock->advance(150'000);
    tap(recording::_x(QStringLiteral("pause")));
    EXPECT_EQ(sheet->phase(), RecordingPhase::Paused);
    fakeClock->advance(600'000);
    tap(recording::_x(QStringLiteral("resume")));
    fakeClock->advance(150'000);
    // Kept before stopping, while the sheet and its model are sure to be there; the document is
    // read after the sheet has moved on to the lecture page.
    const firebase::DocumentRef lecture = sheetLecture(sheet);
    // The store reads this when an upload begins, so uploads started from here on are held for 3 s
    // of virtual time.
    store->holdMs = 3'000; // the last chunk takes a while
    tap(recording::_x(QStringLiteral("stop")));
    EXPECT_EQ(sheet->phase(), RecordingPhase::Saving);
    EXPECT_EQ(sheet->buttons(), (QList<std::pair<QString, bool>> { { recording::_x(QStringLiteral("stop")), false } }));
    fakeClock->advance(3'000);
    // The hold has just run out and the sheet still has its own delay before it navigates, so the
    // location has not changed yet.
    EXPECT_EQ(router->location(), QStringLiteral("/"));
    fakeClock->advance(Sheet::kNavigateDelayMs + 200);
    settle();

    const ValueMap stored = finishRead(lecture);
    EXPECT_EQ(stored.value(QStringLiteral("summarized")), Value(false));
    // 150 s before the pause and 150 s after it make 300 000 ms. Counting the 600 s pause as well
    // would give 900 000, far outside the tolerance of one second.
    EXPECT_NEAR(double(stored.value(QStringLiteral("timer")).toInt()), 300'000, 1'000);
    EXPECT_EQ(audioURLs(lecture).size(), 6); // two and a half minutes before the pause and after it
    EXPECT_TRUE(router->location().startsWith(QStringLiteral("/summaryAudioDraft?camelCase=")));
    EXPECT_TRUE(router->location().contains(lecture.id()));
    EXPECT_FALSE(fakeDevice->fakeWakeLock().enabled());
    EXPECT_FALSE(service->isRecording());
}

// A kill leaves no stop to store the length: the lecture has kept it while recording.
TEST_F(RecordingSheetTest, ALectureKeepsItsLengthWhileItRecords)
{
    Sheet *sheet = open();
    tap(recording::_x(QStringLiteral("start")));
    const firebase::DocumentRef lecture = sheetLecture(sheet);
    // A lecture that has just started has no length yet, so the value read below was written
    // during the recording.
    EXPECT_FALSE(finishRead(lecture).contains(QStringLiteral("timer")));
    fakeClock->advance(95'000);
    settle();
    // What the lecture holds if the app were killed now.
    const qint64 kept = finishRead(lecture).value(QStringLiteral("timer")).toInt();
    // The stored length may lag behind the 95 s recorded by less than one save interval and may
    // not run ahead of it.
    EXPECT_GT(kept, 95'000 - Sheet::kLengthSaveMs);
    EXPECT_LE(kept, 95'000);
}

TEST_F(RecordingSheetTest, InterruptionStopsTheClockAndResumeRetriesWithoutTouchingIt)
{
    Sheet *sheet = open();
    tap(recording::_x(QStringLiteral("start")));
    fakeClock->advance(10'000);
    // The recorder reports no error here: silence alone, lasting for the 6 s below, has to bring
    // the sheet to Interrupted.
    recorder().setSilent(true);
    fakeClock->advance(6'000);
    ASSERT_EQ(sheet->phase(), RecordingPhase::Interrupted);
    EXPECT_EQ(sheet->titleText(), recording::_x(QStringLiteral("interrupted")));
    const QString frozen = sheet->timeText();
    fakeClock->advance(5'000);
    EXPECT_EQ(sheet->timeText(), frozen);

    recorder().setSilent(false);
    tap(recording::_x(QStringLiteral("resume")));
    // An interruption is not a pause: the flag is false after the tap, and the phase returns to
    // Listening once the recorder delivers again.
    EXPECT_EQ(sheet->model().paused, false);
    fakeClock->advance(1'600);
    EXPECT_EQ(sheet->phase(), RecordingPhase::Listening);
    fakeClock->advance(3'000);
    EXPECT_NE(sheet->timeText(), frozen);
}

TEST_F(RecordingSheetTest, ClosingWhileRecordingAsksAndStopsWithoutNotes)
{
    Sheet *sheet = open();
    tap(recording::_x(QStringLiteral("start")));
    fakeClock->advance(70'000);
    const firebase::DocumentRef lecture = sheetLecture(sheet);

    (void)sheet->close();
    // close() was started without being awaited, as it cannot end before its question is answered,
    // and the answer is the tap that follows. The 300 ms let the question come up.
    fakeClock->advance(300);
    tap(recording::_x(QStringLiteral("keep")));
    fakeClock->advance(300);
    EXPECT_EQ(router->findChild<Sheet *>(), sheet);
    EXPECT_TRUE(service->isRecording());

    (void)sheet->close();
    fakeClock->advance(300);
    tap(recording::_x(QStringLiteral("close")));
    fakeClock->advance(3'000);
    EXPECT_EQ(router->findChild<Sheet *>(), nullptr);
    EXPECT_FALSE(service->isRecording());
    EXPECT_FALSE(fakeDevice->fakeWakeLock().enabled());
    // The keys are compared as a whole list, so a "summarized" field, which stopping with notes
    // writes, would fail the test.
    const ValueMap stored = finishRead(lecture);
    // No notes asked for; the length kept while it recorded stays.
    EXPECT_EQ(stored.keys(),
        (QStringList {
            QStringLiteral("userID"), QStringLiteral("time"), QStringLiteral("timer"), QStringLiteral("audioURLs") }));
    // 70 s were recorded but 60 000 ms are stored: closing leaves the last length saved during the
    // recording and does not write the final one.
    EXPECT_EQ(stored.value(QStringLiteral("timer")), Value(qint64(60'000)));
    EXPECT_EQ(audioURLs(lecture).size(), 2);
}

// The sheet's own controls are felt as well as the actions behind them: the ghost button, the
// frame's close button and the confirmation's way back.
TEST_F(RecordingSheetTest, TheSheetsControlsAreFelt)
{
    using ui::HapticKind;
    Sheet *sheet = open();
    tap(recording::_x(QStringLiteral("start")));
    fakeClock->advance(1'000);
    // Clears the record first, so the calls returned belong to this press alone; the 300 ms give
    // the action behind the button time to be felt too.
    const auto feltBy = [&](const std::function<void()> &press) {
        fakeDevice->fakeHaptics().clear();
        press();
        fakeClock->advance(300);
        return fakeDevice->fakeHaptics().calls();
    };
    const std::vector tapAndAction { HapticKind::LightImpact, HapticKind::LightImpact };

    EXPECT_EQ(feltBy([&] { tap(recording::_x(QStringLiteral("pause"))); }), tapAndAction) << "pause";
    kit::IvraRoundIcon *closeButton = ivra::test::roundIconShowing(sheet, icons::round::kClose);
    ASSERT_NE(closeButton, nullptr);
    EXPECT_EQ(feltBy([&] { closeButton->click(); }), tapAndAction) << "close";
    // Depends on the press before it, which brought up the question with this button. Going back
    // starts no action of its own, so one impact is expected instead of two.
    EXPECT_EQ(feltBy([&] { tap(recording::_x(QStringLiteral("keep"))); }), std::vector { HapticKind::LightImpact })
        << "keep recording";
    EXPECT_EQ(router->findChild<Sheet *>(), sheet);
}

} // namespace
} // namespace ivra::lectures::test
