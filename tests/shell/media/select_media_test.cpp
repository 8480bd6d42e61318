/*
 * Follows a pick from the request to the file handed back for upload, with pickers, clock and
 * permissions faked. Tests queue answers in a fake picker, run a select function, then check both
 * the returned file and the request the picker recorded. The sheet tests add a window and
 * navigator, where the clock must be advanced for the sheet to enter and leave before the result
 * is read. The last test covers permission requests alone.
 */
#include "support/qt_printers.h"
#include "ui/navigation/ui_test_support.h"

#include <shell/media/media_source_sheet.h>
#include <shell/media/request_permission.h>
#include <shell/media/select_media.h>

#include <media/fake_media.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/overlay/sheets.h>

#include <core/log.h>

#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ivra::shell {
namespace {

using ivra::test::collect;
using ui::test::advance;
using ui::test::settle;
using Picked = std::optional<QList<SelectedFile>>;

// The time at which the fake clock has to stand when a test starts; file names are compared
// against it.
const QDateTime kNow(QDate(2026, 1, 5), QTime(9, 0), Qt::UTC);

QString timeName(const QString &extension)
{
    // Names carry microseconds, so the milliseconds are multiplied by 1000: kNow gives
    // 1767603600000000.
    return QStringLiteral("/uploads/%1.%2").arg(kNow.toMSecsSinceEpoch() * 1000).arg(extension);
}

// The fakes answer without waiting, so the result is there at once.
using ivra::test::resultNow;

class SelectMediaTest : public ::testing::Test {
protected:
    ScopedFakeClock clock;
    media::ScopedFakeMedia fakes;
    // Initialised from fakes, so it has to be declared after it.
    media::FakeImagePicker &picker = fakes->fakeImagePicker();
};

TEST_F(SelectMediaTest, PicksFromTheRightPlaceAndNamesTheUpload)
{
    struct Case {
        const char *label;
        MediaSource source;
        SelectMediaOptions options;
        const char *pickedName;
        media::ImageSource expectedSource;
        const char *expectedExtension;
    };
    // The extension is what follows the last dot, with its case kept; a name without a dot serves
    // whole as its own extension. A video gets mp4 whatever the picked name says.
    const Case cases[] = {
        { "gallery photo keeps its extension's case", MediaSource::photoGallery,
            { .maxWidth = 800, .imageQuality = 70 }, "scan.final.PNG", media::ImageSource::Gallery, "PNG" },
        { "camera video is always mp4", MediaSource::camera, { .isVideo = true }, "capture.mov",
            media::ImageSource::Camera, "mp4" },
        { "a name without a dot", MediaSource::camera, {}, "notes", media::ImageSource::Camera, "notes" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        const QString name = QString::fromUtf8(c.pickedName);
        // One answer is queued for the one call below, so nothing is left over for the next case.
        picker.picks().enqueue(media::PickedFile { name, {}, QByteArray("bytes") });
        const Picked picked = resultNow(selectMedia(&*fakes, &*clock, c.source, c.options));

        // Stops the test here when nothing came back, since the lines below dereference the
        // result.
        ASSERT_TRUE(picked.has_value());
        ASSERT_EQ(picked->size(), 1);
        const SelectedFile &file = picked->constFirst();
        EXPECT_TRUE(file.storagePath.startsWith(QStringLiteral("users/")));
        EXPECT_TRUE(file.storagePath.endsWith(timeName(QString::fromUtf8(c.expectedExtension))))
            << file.storagePath.toStdString();
        EXPECT_EQ(file.bytes, QByteArray("bytes"));
        EXPECT_EQ(file.originalFilename, name);

        const auto &request = picker.requests().back();
        EXPECT_EQ(request.source, c.expectedSource);
        EXPECT_EQ(request.video, c.options.isVideo);
        EXPECT_EQ(request.options.maxWidth, c.options.maxWidth);
        EXPECT_EQ(request.options.imageQuality, c.options.imageQuality);
    }
}

TEST_F(SelectMediaTest, NothingPickedOrAFailingPickerGivesAbsent)
{
    // No answer is queued, which the fake treats as a picker that was dismissed.
    EXPECT_FALSE(resultNow(selectMedia(&*fakes, &*clock, MediaSource::photoGallery)).has_value());

    LogCapture logs;
    picker.picks().enqueue(Error { QStringLiteral("no-camera"), QStringLiteral("No camera found."), {} });
    EXPECT_FALSE(resultNow(selectMedia(&*fakes, &*clock, MediaSource::camera)).has_value());
    // The caller gets the same absent value as for a dismissal, so the log is what tells a failure
    // apart.
    EXPECT_TRUE(logs.contains(QStringLiteral("No camera found.")));
}

TEST_F(SelectMediaTest, FilesPassTheirExtensionsAndEmptyFilesCountAsNothing)
{
    media::FakeFilePicker &files = fakes->fakeFilePicker();
    // The queue is used up in order: selectFile below takes the PDF, the first selectFiles takes
    // the empty file, and the second finds nothing left.
    files.picks().enqueue(media::PickedFile { QStringLiteral("Lecture 3.pdf"), {}, QByteArray("%PDF-1.7") });
    files.picks().enqueue(media::PickedFile { QStringLiteral("empty.txt"), {}, QByteArray() });

    const std::optional<SelectedFile> file
        = resultNow(selectFile(&*fakes, &*clock, { QStringLiteral("pdf"), QStringLiteral("png") }));
    ASSERT_TRUE(file.has_value());
    EXPECT_TRUE(file->storagePath.endsWith(timeName(QStringLiteral("pdf"))));
    EXPECT_EQ(file->originalFilename, QStringLiteral("Lecture 3.pdf"));
    EXPECT_EQ(file->bytes, QByteArray("%PDF-1.7"));

    EXPECT_FALSE(resultNow(selectFiles(&*fakes, &*clock)).has_value()); // empty bytes
    EXPECT_FALSE(resultNow(selectFiles(&*fakes, &*clock)).has_value()); // dismissed
    // The extensions reach the picker unchanged and in order, while a call that names none sends
    // an empty list.
    EXPECT_EQ(files.requests().front(), (QStringList { QStringLiteral("pdf"), QStringLiteral("png") }));
    EXPECT_TRUE(files.requests().back().isEmpty());
}

// Adds a window with a home page for the sheet to open over. These members are destroyed before
// those of the base, so the window goes while the clock and fakes still exist.
class SourceSheetTest : public SelectMediaTest {
protected:
    void SetUp() override
    {
        navigator = ui::test::showNavigator(window);
        home = new QLabel(QStringLiteral("home"));
        navigator->pushRoute(home, {});
        advance(*clock, 1000);
    }

    // The sheet's texts from top to bottom.
    QStringList sheetTexts() const
    {
        QStringList texts;
        const auto *sheet = window.findChild<MediaSourceSheet *>();
        // Without an open sheet the loop does not run and the list stays empty. Layout items that
        // are neither a label nor a button are skipped.
        for (int i = 0; sheet && i < sheet->layout()->count(); ++i) {
            QWidget *row = sheet->layout()->itemAt(i)->widget();
            if (auto *label = qobject_cast<QLabel *>(row))
                texts << label->text();
            else if (auto *button = qobject_cast<QPushButton *>(row))
                texts << button->text();
        }
        return texts;
    }

    // Gives null when no button carries the text, so a caller that clicks the result needs the
    // sheet to be open.
    QPushButton *entry(const QString &text) const
    {
        for (auto *button : window.findChildren<QPushButton *>())
            if (button->text() == text)
                return button;
        return nullptr;
    }

    ui::test::TestWindow window;
    ui::Navigator *navigator = nullptr;
    QLabel *home = nullptr;
};

TEST_F(SourceSheetTest, TheChosenEntryPicksOnePhotoAtTheSheetsSize)
{
    struct Case {
        const char *entry;
        media::ImageSource expected;
    };
    for (const Case c :
        { Case { "Gallery", media::ImageSource::Gallery }, Case { "Camera", media::ImageSource::Camera } }) {
        SCOPED_TRACE(c.entry);
        picker.picks().enqueue(media::PickedFile { QStringLiteral("IMG_1.jpg"), {}, QByteArray("jpeg") });
        // The outer optional says whether the task has finished, the inner one whether it picked
        // something.
        std::optional<Picked> result;
        collect(selectMediaWithSourceBottomSheet(home, &*fakes, &*clock, {}), &result);
        // Lets the entrance finish, so that the click below meets a sheet at rest.
        advance(*clock, ui::SheetOptions::kEnterMs);
        EXPECT_EQ(sheetTexts(),
            (QStringList { QStringLiteral("Choose Source"), QStringLiteral("Gallery"), QStringLiteral("Camera") }));

        entry(QString::fromUtf8(c.entry))->click();
        advance(*clock, ui::SheetOptions::kExitMs);
        // Both levels are checked before the result is dereferenced twice below.
        ASSERT_TRUE(result.has_value() && result->has_value());
        // The sheet's animations move the clock, so only the shape of the name is known here.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^users/[^/]*/uploads/\\d+\\.jpg$"))
                        .match((*result)->constFirst().storagePath)
                        .hasMatch());
        const auto &request = picker.requests().back();
        EXPECT_EQ(request.source, c.expected);
        EXPECT_FALSE(request.video);
        // The caller passed no size or quality; the sheet supplies its own limits.
        EXPECT_EQ(request.options.maxWidth, MediaSourceSheet::kMaxWidth);
        EXPECT_EQ(request.options.imageQuality, MediaSourceSheet::kImageQuality);
    }
}

TEST_F(SourceSheetTest, ClosingTheSheetOtherwiseGivesAbsentWithoutPicking)
{
    std::optional<Picked> result;
    collect(selectMediaWithSourceBottomSheet(home, &*fakes, &*clock, {}), &result);
    advance(*clock, ui::SheetOptions::kEnterMs);
    // Closes the sheet through the navigator, without an entry having been chosen.
    navigator->pop();
    advance(*clock, ui::SheetOptions::kExitMs);
    // The task must still finish, with an empty inner value; a caller awaiting it would otherwise
    // hang.
    ASSERT_TRUE(result.has_value());
    EXPECT_FALSE(result->has_value());
    // The picker was not even asked, so absent here does not come from a dismissed picker.
    EXPECT_TRUE(picker.requests().empty());
}

TEST(RequestPermissionTest, AsksTheDeviceAndWaitsForTheAnswer)
{
    ui::ScopedFakeDevice device;
    device->fakePermissions().setRequestAnswer(ui::Permission::Microphone, ui::PermissionStatus::Denied);
    bool answered = false;
    // The pointers are passed as parameters because a coroutine copies those into its frame;
    // captures would live in the lambda object, which is gone at the end of this statement.
    [](ui::Permissions *permissions, bool *done) -> QCoro::Task<> {
        co_await requestPermission(permissions, microphonePermission);
        co_await requestPermission(permissions, notificationsPermission);
        *done = true;
    }(&device->permissions(), &answered);
    // The fakes answer at once, so both awaits are over by now; the denied microphone did not keep
    // the second request from being made.
    EXPECT_TRUE(answered);
    EXPECT_EQ(device->fakePermissions().requests(),
        (std::vector<ui::Permission> { ui::Permission::Microphone, ui::Permission::Notifications }));
    EXPECT_EQ(device->fakePermissions().status(ui::Permission::Microphone), ui::PermissionStatus::Denied);
}

} // namespace
} // namespace ivra::shell
