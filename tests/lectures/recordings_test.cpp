/*
 * Checks the recordings list against an embedded backend in virtual time: the length texts, which
 * recordings are listed, how the list grows and searches, how it scrolls and pauses, and how a
 * recording is renamed or deleted. Tests write documents first, then push a list page onto the
 * navigator and wait until its view reports the expected state. Loading is asynchronous, so
 * waitFor() drives the clock and the event loop together, while settle() only lets work already
 * due run. The pages are given the fixture's services, clock and devices, so the navigator holding
 * them is deleted before those go.
 */
#include "i18n/use_locale.h"
#include "ui/navigation/ui_test_support.h"

#include <app/app_services.h>
#include <lectures/recording_sheet/recording_bottomsheet_copy_widget.h>
#include <lectures/recordings/editor_recording_widget.h>
#include <lectures/recordings/lecture_meta.h>
#include <lectures/recordings/recordinglist_widget.h>
#include <lectures/recordings/recordings_view.h>

#include <backend/auth/auth_util.h>
#include <backend/records/recording_record.h>
#include <base/app_state.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/scaffold/floating_add.h>
#include <ui_kit/scaffold/page.h>
#include <ui_kit/scaffold/search_field.h>

#include <firebase/auth.h>
#include <firebase/firebase_app.h>
#include <firebase/firestore/firestore.h>
#include <firebase/storage.h>

#include <media/fake_media.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>

#include <core/clock.h>
#include <core/preferences.h>

#include <support/fake_services.h>
#include <support/virtual_time.h>

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace ivra::lectures::test {
namespace {

// The cases sit on both sides of each rounding edge. 59 999 ms rounds to 60 s and so reads "1
// min"; 89 999 ms is just under one and a half minutes and stays "1 min", while 90 000 becomes "2
// min". 59 min 30 s rounds to 60 minutes and so moves on to "1 h 00 min". Zero and negative
// lengths give no text, but 400 ms gives "0 s".
TEST(LectureLengthText, RoundsToSecondsMinutesAndHours)
{
    const struct {
        qint64 ms;
        const char *text;
    } cases[] = {
        { -5, "" },
        { 0, "" },
        { 400, "0 s" },
        { 45'000, "45 s" },
        { 29'999, "30 s" },
        { 59'999, "1 min" },
        { 60'000, "1 min" },
        { 89'999, "1 min" },
        { 90'000, "2 min" },
        { 12 * 60'000 + 29'000, "12 min" },
        { 59 * 60'000 + 29'999, "59 min" },
        { 59 * 60'000 + 30'000, "1 h 00 min" },
        { 65 * 60'000, "1 h 05 min" },
        { 3 * 3'600'000 + 7 * 60'000, "3 h 07 min" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(lectureLengthText(c.ms), QString::fromUtf8(c.text)) << c.ms;
}

// The embedded cloud project in a temporary folder, a signed-in student, a window with a
// navigator, fake devices and virtual time.
class RecordingsListTest : public LocaleTest {
public:
    // A plain page goes in first, so that a list pushed later can be popped and still leave a
    // route below it. The sign-up gives the session the user reference that writeMany() uses as
    // owner.
    void SetUp() override
    {
        navigator = ui::test::showNavigator(window);
        navigator->pushRoute(new QWidget, {});
        ASSERT_FALSE(services.signUpStudent({}, QStringLiteral("lina@example.com")).isEmpty());
    }
    // Takes the pages down while the clock, devices and services they were given still exist;
    // those members are destroyed only after this.
    void TearDown() override
    {
        delete navigator;
        LocaleTest::TearDown();
    }

    // Runs the loop and virtual time, waiting for the store's work in flight, until done holds.
    bool waitFor(const std::function<bool()> &done) { return ivra::test::runVirtual(*clock, done, 10'000); }

    // A recording of owner; number i is i minutes newer than the first.
    void writeRecording(const QString &id, int i, ValueMap fields, const firebase::DocumentRef &owner)
    {
        // Both fields are set here and replace any the caller passed. The time is in microseconds,
        // so one step of i is 60 000 000: number 3 lies 180 s after number 0.
        fields.insert(QStringLiteral("userID"), owner.toValue());
        fields.insert(QStringLiteral("time"), Value(Timestamp { 1'700'000'000'000'000LL + i * 60'000'000LL }));
        ASSERT_TRUE(ivra::test::await(
            backend::RecordingRecord::collection(firebase::Firestore::instance()).doc(id).set(std::move(fields))));
    }
    // Writes r000, r001 and so on, number 0 being the oldest. That one alone has a transcript with
    // words in it, which lets a search tell whether the far end of the list has been loaded.
    void writeMany(int n)
    {
        for (int i = 0; i < n; ++i)
            writeRecording(QStringLiteral("r%1").arg(i, 3, 10, QChar(u'0')), i,
                { { QStringLiteral("title"), QStringLiteral("Lecture %1").arg(i) },
                    { QStringLiteral("transcript"), i == 0 ? QStringLiteral("Mitochondria make energy") : QString() } },
                *services.session().reference());
    }

    // Each call makes a new page with its own view and pushes it on top of those already there.
    // inShell stands for the page being part of the shell instead of a route of its own.
    RecordinglistWidget *openList(bool inShell = false)
    {
        auto *list = new RecordinglistWidget(nullptr, services.firebase(), services.session(), &app::recordingService,
            inShell, ui::device(), *clock, media::media());
        navigator->pushRoute(list, {});
        ui::test::settle();
        return list;
    }
    static void scrollToEnd(IvraRecordingsView *view)
    {
        // The end moves away as cards are built and more recordings arrive, so the jump to the
        // maximum is repeated; the count of rounds keeps the loop finite.
        for (int i = 0; i < 20; ++i) {
            QScrollBar *bar = view->scrollArea()->verticalScrollBar();
            bar->setValue(bar->maximum());
            view->ensureCards();
            ui::test::settle();
        }
    }
    // An empty text types nothing, so the call then just clears the query.
    static void search(IvraRecordingsView *view, const QString &text)
    {
        // Typed, as the field reports edits only.
        view->searchField()->clear();
        QTest::keyClicks(view->searchField()->lineEdit(), text);
        ui::test::settle();
    }

    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia fakes;
    ivra::test::FakeServices services;
    ui::test::TestWindow window;
    ui::Navigator *navigator = nullptr;
};

TEST_F(RecordingsListTest, CardsComeNewestFirstFromTheStudentsOwnRecordings)
{
    writeMany(3);
    writeRecording(QStringLiteral("blank"), 10,
        { { QStringLiteral("title"), QStringLiteral("   ") }, { QStringLiteral("summary"), QStringLiteral("  ") },
            { QStringLiteral("timer"), qint64(65 * 60'000) } },
        *backend::Session::instance().reference());
    // Owned by another user, and so it must not be counted: three numbered recordings and the
    // blank one make the four hits below.
    writeRecording(QStringLiteral("theirs"), 20, { { QStringLiteral("title"), QStringLiteral("Not mine") } },
        firebase::Firestore::instance().collection(QStringLiteral("users")).doc(QStringLiteral("u2")));
    RecordinglistWidget *list = openList();
    IvraRecordingsView *view = list->view();
    ASSERT_TRUE(waitFor([&] { return view->body() == IvraRecordingsView::Body::List; }));
    ASSERT_EQ(view->hits().size(), 4U);
    EXPECT_EQ(view->builtCards(), 4);
    EXPECT_TRUE(view->showsHint());
    EXPECT_FALSE(view->showsMoreSpinner());

    // A blank title reads "Lecture" in every language; a summary of spaces is not a summary.
    useLocale(QStringLiteral("ar"));
    // Made after the locale has changed, so the title and length checked below are what Arabic
    // users get as well.
    IvraRecordingItemBuilder builder;
    const auto newest = ivra::test::await(
        backend::RecordingRecord::collection(firebase::Firestore::instance()).doc(QStringLiteral("blank")).get());
    const IvraRecordingItem item = builder.item(*backend::RecordingRecord::fromSnapshot(*newest));
    EXPECT_EQ(item.title, QStringLiteral("Lecture"));
    EXPECT_FALSE(item.summarized);
    EXPECT_TRUE(item.preview.isEmpty());
    EXPECT_EQ(item.lengthText, QStringLiteral("1 h 05 min"));
    EXPECT_FALSE(item.dateText.isEmpty());
    // Beside the length, the date is written in the same Western digits.
    EXPECT_TRUE(item.dateText.contains(QRegularExpression(QStringLiteral("[0-9]")))) << item.dateText.toStdString();
    // U+0660 to U+0669 are the Arabic-Indic digits, which an Arabic locale may use when it formats
    // a date.
    EXPECT_FALSE(item.dateText.contains(QRegularExpression(QStringLiteral("[\\x{0660}-\\x{0669}]"))))
        << item.dateText.toStdString();
}

TEST_F(RecordingsListTest, AWindowOfTwentyFiveGrowsAtTheEndAndASearchLoadsEverything)
{
    writeMany(60);
    RecordinglistWidget *list = openList();
    IvraRecordingsView *view = list->view();
    ASSERT_TRUE(waitFor([&] { return view->body() == IvraRecordingsView::Body::List; }));
    // The 25 newest of 60 are numbers 35 to 59, so number 0 is not among them.
    EXPECT_EQ(view->hits().size(), 25U);
    EXPECT_LT(view->builtCards(), 25); // cards are built as the list reaches them

    // Only the oldest recording, far outside the window, has this word: the search loads everything.
    search(view, QStringLiteral("  MITOCHONDRIA "));
    // Both conditions are needed: the hit count alone could be reached while recordings are still
    // being loaded. The query also shows that spaces around it and its case do not matter.
    ASSERT_TRUE(waitFor([&] { return view->hits().size() == 1U && !view->showsMoreSpinner(); })) << view->hits().size();
    EXPECT_TRUE(view->showsHint());
    EXPECT_FALSE(view->showsNoHits());

    // Everything has been loaded by the search before, so the answer is there without waiting.
    search(view, QStringLiteral("no such lecture"));
    EXPECT_TRUE(view->showsNoHits());
    EXPECT_FALSE(view->showsHint());
    EXPECT_EQ(view->builtCards(), 0);

    // Clearing the query does not shrink the list back to 25: what the search loaded stays.
    search(view, QString());
    EXPECT_EQ(view->hits().size(), 60U);

    // Without a query the window grows a page at a time as the end comes into view.
    IvraRecordingsView *fresh = openList()->view();
    // A new page starts with its own window of 25, whatever the first one has loaded.
    ASSERT_TRUE(waitFor([&] { return fresh->hits().size() == 25U; }));
    scrollToEnd(fresh);
    // At least 50, not exactly: the repeated scrolling may already have asked for the page after
    // that.
    ASSERT_TRUE(waitFor([&] { return fresh->hits().size() >= 50U; }));
}

TEST_F(RecordingsListTest, EmptyStateAndTheBackButtonOnlyAsARoutedPage)
{
    RecordinglistWidget *routed = openList(false);
    ASSERT_TRUE(waitFor([&] { return routed->view()->body() == IvraRecordingsView::Body::Empty; }));
    EXPECT_NE(routed->view()->page()->backButton(), nullptr);
    // With no recordings there is nothing to search, so the field is hidden.
    EXPECT_FALSE(routed->view()->searchField()->isVisibleTo(routed));

    // The Record button opens the recording sheet over the page.
    routed->view()->recordButton()->button()->click();
    ui::test::settle();
    // Looked for from the window, as the sheet is a route of its own and not a child of the list
    // page.
    EXPECT_NE(window.findChild<RecordingBottomsheetCopyWidget *>(), nullptr);
    // Removes the sheet, so that the next list is pushed over the page and not over an open sheet.
    navigator->pop();
    ui::test::settle();

    EXPECT_EQ(openList(true)->view()->page()->backButton(), nullptr);
}

// The Record button's glow reaches up over the list: a wheel turned there, 20 to 36 px above the
// button, scrolls the list; on the button it does not.
TEST_F(RecordingsListTest, TheWheelOverTheRecordButtonsGlowScrollsTheList)
{
    // Kept low so that five recordings overflow the page; without an overflow the bar could not
    // move and the test would show nothing.
    window.resize(430, 640);
    navigator->setGeometry(window.rect());
    writeMany(5);
    RecordinglistWidget *list = openList();
    IvraRecordingsView *view = list->view();
    ASSERT_TRUE(waitFor([&] { return view->body() == IvraRecordingsView::Body::List; }));
    ui::test::advance(*clock, 2000); // the page's entrance and the button's pop done
    QScrollBar *bar = view->scrollArea()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "five recordings fill more than the page";
    QWidget *button = view->recordButton();
    // The button's rectangle in window coordinates, the same ones the wheel events are sent in.
    const QRect box(button->mapTo(&window, QPoint()), button->size());
    // As the system hands it to the window, so an ignored wheel goes on to what holds its widget.
    const auto wheelAt = [this](QPoint at) {
        // One notch of a common mouse wheel, 120 units, turned down. The event goes to the
        // window's handle, so Qt itself finds the widget under the point.
        QWheelEvent wheel(at, window.mapToGlobal(at), {}, { 0, -120 }, Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(window.windowHandle(), &wheel);
        ui::test::settle();
    };
    for (const int above : { 20, 28, 36 }) {
        SCOPED_TRACE(above);
        // Back to the top before each turn, so that any value above zero comes from this turn
        // alone.
        bar->setValue(0);
        wheelAt({ box.center().x(), box.top() - above });
        EXPECT_GT(bar->value(), 0);
    }
    bar->setValue(0);
    wheelAt(box.center());
    EXPECT_EQ(bar->value(), 0) << "on the button";
}

TEST_F(RecordingsListTest, TheFeedPausesWhileHiddenAndAClosedPageTakesNoAnswer)
{
    writeMany(30);
    // Guarded, as the page is deleted during the test and its end is recognized by this pointer
    // turning null.
    QPointer<RecordinglistWidget> list = openList();
    EXPECT_TRUE(list->feedActive());
    // The feed follows the page's visibility at once, with no loop or clock in between.
    list->hide();
    EXPECT_FALSE(list->feedActive());
    list->show();
    EXPECT_TRUE(list->feedActive());
    ASSERT_TRUE(waitFor([&] { return list->view()->body() == IvraRecordingsView::Body::List; }));

    // A page request is waiting for the next frame when the page goes.
    search(list->view(), QStringLiteral("lecture"));
    // Follows the search without waiting for its results. With 30 recordings and a window of 25,
    // the search still has more to load when the page is popped.
    navigator->pop();
    ui::test::settle();
    EXPECT_TRUE(waitFor([&] { return list.isNull(); }));
    // Time goes on after the page is gone, so that a late timer or answer would arrive now; the
    // test passes if nothing touches the deleted page.
    clock->advance(1000);
    ui::test::settle();
}

TEST_F(RecordingsListTest, RenameWritesTheTitleAndDeleteRemovesTheDocumentAndItsAudio)
{
    writeMany(1);
    firebase::StorageRef chunk
        = firebase::FirebaseApp::instance().storage().ref(QStringLiteral("lectures/r000/audio/chunk_000001.wav"));
    // A small object under the recording's own folder, stored so that the deletion has some audio
    // to remove.
    ASSERT_TRUE(ivra::test::await(chunk.putData("RIFF", {}).result()));
    const firebase::DocumentRef reference
        = backend::RecordingRecord::collection(firebase::Firestore::instance()).doc(QStringLiteral("r000"));
    const auto record = backend::RecordingRecord::fromSnapshot(*ivra::test::await(reference.get()));
    ASSERT_TRUE(record);

    auto *editor
        = new EditorRecordingWidget(&window, &firebase::FirebaseApp::instance(), *record, &ui::device().haptics());
    editor->sheet()->openRename();
    editor->sheet()->field()->lineEdit()->setText(QStringLiteral("  Cell biology "));
    // Saving trims the spaces around the typed title.
    ivra::test::await(editor->sheet()->save());
    const auto renamed = ivra::test::await(reference.get());
    EXPECT_EQ(renamed->data.value(QStringLiteral("title")), Value(QStringLiteral("Cell biology")));
    // The rename changes the title and leaves the other fields as they were, so it is not a
    // replacement of the whole document.
    EXPECT_EQ(renamed->data.value(QStringLiteral("transcript")), Value(QStringLiteral("Mitochondria make energy")));

    // A second editor for the same recording, built from the record read before the rename.
    auto *remover
        = new EditorRecordingWidget(&window, &firebase::FirebaseApp::instance(), *record, &ui::device().haptics());
    remover->sheet()->openConfirm();
    ivra::test::await(remover->sheet()->remove());
    EXPECT_FALSE(ivra::test::await(reference.get())->exists);
    // The document is gone as soon as remove() completes, but the audio may take longer, so it is
    // polled until reading its metadata fails.
    EXPECT_TRUE(waitFor([&] { return !ivra::test::await(chunk.getMetadata()); }));
}

} // namespace
} // namespace ivra::lectures::test
