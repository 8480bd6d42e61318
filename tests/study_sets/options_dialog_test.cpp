/*
 * Opens the options dialog over a small router and checks the request it hands to the live page. A
 * button click or a picked file makes the dialog park a request, close, and navigate to "ivraLive"
 * with a kind and an id in the query. The route's builder stores both in the fixture, and
 * started() uses the id to take the request back out. As long as no page was opened the id stays
 * empty, which is how the tests see that a file was refused.
 */
#include "live_fixture.h"

#include <study_sets/api/options_dialogs.h>

#include <ui_kit/kit/glow_button.h>
#include <ui_kit/progress/errors.h>
#include <ui_kit/sheets/choice_chips.h>
#include <ui_kit/sheets/count_picker.h>

#include <ui/navigation/route.h>
#include <ui/navigation/router.h>

#include <QSlider>

namespace ivra::study::test {
namespace {

// The dialogs over a router whose "ivraLive" page only records the document id it was given.
class OptionsDialogTest : public LiveFixture {
public:
    // The base fixture goes first, because the router is created as a child of its window and the
    // dialogs use its fakes.
    void SetUp() override
    {
        LiveFixture::SetUp();
        // The root route gives the router a page for the dialog to open over; the second route
        // stands at the end of the flow under test.
        router = new ui::Router({ .routes = {
                                      { .name = QStringLiteral("_initialize"), .path = QStringLiteral("/") },
                                      { .name = QStringLiteral("ivraLive"),
                                          .path = QStringLiteral("/ivraLive"),
                                          .builder =
                                              [this](const ui::RouteState &state) {
                                                  openedKind = state.queryParameter(QStringLiteral("kind"));
                                                  openedId = state.queryParameter(QStringLiteral("id"));
                                                  return new QLabel;
                                              } },
                                  } },
            &window);
        // The router is in no layout, so it is given the window's size by hand.
        router->setGeometry(window.rect());
    }
    void TearDown() override
    {
        // The router goes before the base fixture is torn down, so its pages and dialogs end while
        // the window and fakes still exist. Deleting it later would be a second delete through the
        // window's children.
        delete router;
        ui::test::settle();
        LiveFixture::TearDown();
    }

    // Opens the dialog on the current route's page and returns it after 500 ms of virtual time.
    // The pointer belongs to the router's widget tree and is null when no dialog appeared, so
    // callers assert it first.
    IvraOptionsDialog *show(bool quiz, std::optional<IvraLiveLecture> lecture = std::nullopt)
    {
        showOptionsDialog(router->navigator()->currentRoute()->page(), optionsDevices(), quiz, std::move(lecture));
        advance(500);
        return router->findChild<IvraOptionsDialog *>();
    }
    // The request the dialog parked for the page it opened.
    std::optional<IvraLiveRequest> started()
    {
        // The dialog closes before the page opens, so time has to pass before the id is there. No
        // id means no page was opened, and the result is empty.
        advance(500);
        return openedId ? IvraLive::take(*openedId) : std::nullopt;
    }

    ui::Router *router = nullptr;
    // Optional, so that "no page was built" can be told from a page opened with an empty
    // parameter.
    std::optional<QString> openedKind;
    std::optional<QString> openedId;
};

TEST_F(OptionsDialogTest, ALectureDialogStartsFromTheLectureWithinItsLimit)
{
    // The dialog would start at 20, as it does for longer lectures and files, but this lecture
    // allows 10, so both the value and the slider's end come down to 10.
    const IvraLiveLecture lecture(QStringLiteral("Cells"), QString(1500, u'c'), {}); // maxCount 10
    IvraOptionsDialog *dialog = show(true, lecture);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->countValue(), 10);
    EXPECT_EQ(dialog->countPicker()->slider()->maximum(), 10);
    EXPECT_EQ(dialog->actionButton()->label(), QStringLiteral("Create quiz"));

    dialog->actionButton()->click();
    const auto request = started();
    ASSERT_TRUE(request);
    EXPECT_EQ(openedKind, QStringLiteral("quiz"));
    // The untouched dialog sends its defaults: the count it showed, mixed difficulty and no
    // true/false questions.
    EXPECT_EQ(request->count, 10);
    EXPECT_EQ(request->level, QStringLiteral("mixed"));
    EXPECT_FALSE(request->trueFalse);
    EXPECT_EQ(request->source, QStringLiteral("lecture"));
    EXPECT_FALSE(router->findChild<IvraOptionsDialog *>()); // closed before the page opened
}

TEST_F(OptionsDialogTest, ChipsChooseLevelAndType)
{
    // 9000 characters are enough for the starting count of 20 to stay as it is.
    IvraOptionsDialog *dialog = show(true, IvraLiveLecture(QStringLiteral("Cells"), QString(9000, u'c'), {}));
    ASSERT_TRUE(dialog);
    // Chip 2 stands for "hard" and type chip 1 for true/false; real clicks make sure that the
    // chips pass their index on to the dialog.
    QTest::mouseClick(dialog->difficultyChips()->chip(2), Qt::LeftButton);
    QTest::mouseClick(dialog->typeChips()->chip(1), Qt::LeftButton);
    ui::test::settle();
    EXPECT_EQ(dialog->difficultyIndex(), 2);
    EXPECT_TRUE(dialog->trueFalse());
    dialog->startLecture();
    const auto request = started();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->level, QStringLiteral("hard"));
    EXPECT_TRUE(request->trueFalse);
    EXPECT_EQ(request->count, 20);
}

TEST_F(OptionsDialogTest, AFileIsCheckedBeforeItIsReadAndACancelLeavesTheDialogOpen)
{
    QTemporaryDir files;
    const QString big = files.filePath(QStringLiteral("huge.pdf"));
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte above the limit is the smallest size that must be refused.
    ASSERT_TRUE(file.resize(LiveProtocol::kMaxFileBytes + 1)); // sparse: nothing is written
    file.close();
    // The capital extension and the second dot check that the type is recognised in any case and
    // that the name is kept whole.
    const QString small = files.filePath(QStringLiteral("Notes.Final.PDF"));
    QFile notes(small);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("notes");
    notes.close();
    const QString empty = files.filePath(QStringLiteral("empty.pdf"));
    QFile nothing(empty);
    ASSERT_TRUE(nothing.open(QIODevice::WriteOnly));
    nothing.close();

    // Without a lecture the dialog works from a file, with a count of 20 in a range up to 100;
    // false asks for cards instead of a quiz.
    IvraOptionsDialog *dialog = show(false);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->countValue(), 20);
    EXPECT_EQ(dialog->countPicker()->slider()->maximum(), 100);

    // Cancelled: still open, ready again.
    await(dialog->pickAndStart());
    // Nothing was queued in the fake picker, and it reports that as a cancel.
    EXPECT_FALSE(dialog->isBusy());
    EXPECT_EQ(router->findChild<IvraOptionsDialog *>(), dialog);

    const struct {
        QString name;
        QString path;
        QString code;
    } refused[] = {
        { QStringLiteral("huge.pdf"), big, QStringLiteral("too_large") },
        { QStringLiteral("empty.pdf"), empty, QStringLiteral("empty_file") },
    };
    // Both files go through the same open dialog, so each refusal must also leave it ready for the
    // next pick. The messages are compared by error code, not by fixed wording.
    for (const auto &c : refused) {
        fakes->fakeFilePicker().picks().enqueue(media::PickedFile { c.name, c.path, {} });
        await(dialog->pickAndStart());
        EXPECT_EQ(toastText(), kit::IvraErrors::message(dialog, c.code)) << c.name.toStdString();
        EXPECT_FALSE(openedId) << c.name.toStdString();
        EXPECT_FALSE(dialog->isBusy()) << c.name.toStdString();
    }

    fakes->fakeFilePicker().picks().enqueue(media::PickedFile { QStringLiteral("Notes.Final.PDF"), small, {} });
    await(dialog->pickAndStart());
    const auto request = started();
    ASSERT_TRUE(request);
    EXPECT_EQ(openedKind, QStringLiteral("cards"));
    EXPECT_EQ(request->fileName, QStringLiteral("Notes.Final.PDF"));
    // With no lecture to name it, the request takes the file name as its title.
    EXPECT_EQ(request->title, QStringLiteral("Notes.Final.PDF"));
    // The request carries a path and no contents, so the file has to stay in place until the
    // upload; here the temporary folder lives to the end of the test.
    EXPECT_EQ(request->filePath, QFileInfo(small).absoluteFilePath());
    EXPECT_TRUE(request->bytes.isEmpty()); // read only when it is uploaded
    EXPECT_EQ(request->count, 20);
    EXPECT_EQ(request->level, QStringLiteral("mixed"));
    EXPECT_EQ(request->source, QStringLiteral("file"));
}

} // namespace
} // namespace ivra::study::test
