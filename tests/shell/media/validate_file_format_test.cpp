/*
 * Checks that a file's format is judged from its path and that a refused one is named in a snack
 * bar. Tests pass a path and a page to validateFileFormat, then look at the messenger's current
 * snack bar, with a fake clock timing how long it stays.
 */
#include "support/qt_printers.h"
#include "ui/navigation/ui_test_support.h"

#include <shell/media/validate_file_format.h>

#include <ui/overlay/messenger.h>

#include <QLabel>

#include <gtest/gtest.h>

namespace ivra::shell {
namespace {

class ValidateFileFormatTest : public ::testing::Test {
protected:
    // Empty both when no snack bar is up and when the one shown is not a QLabel.
    [[nodiscard]] QString snackBarText() const
    {
        auto *label = qobject_cast<QLabel *>(messenger->currentSnackBar());
        return label ? label->text() : QString();
    }

    ScopedFakeClock clock;
    ui::test::TestWindow window;
    ui::Messenger *messenger = new ui::Messenger(&window);
    QWidget *page = new QWidget(&window);
};

TEST_F(ValidateFileFormatTest, AcceptsPngJpegMp4AndGifByNameAlone)
{
    // No such files are created. The list includes an upper-case ending and a name with two dots.
    for (const char *path :
        { "users/abc/uploads/1.png", "scan.final.PNG", "IMG_1.jpg", "photo.jpeg", "clip.mp4", "fun.gif" }) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(validateFileFormat(QString::fromUtf8(path), page));
    }
    EXPECT_EQ(messenger->currentSnackBar(), nullptr);
}

TEST_F(ValidateFileFormatTest, OtherTypesReplaceTheSnackBarWithTheTypeForFourSeconds)
{
    // An older message is up first, so the test tells replacing it from queueing behind it.
    messenger->showSnackBar(QStringLiteral("an older message"));
    EXPECT_FALSE(validateFileFormat(QStringLiteral("users/abc/uploads/1.webp"), page));
    EXPECT_EQ(snackBarText(), QStringLiteral("Invalid file format: image/webp"));

    EXPECT_FALSE(validateFileFormat(QStringLiteral("notes.txt"), page));
    EXPECT_EQ(snackBarText(), QStringLiteral("Invalid file format: text/plain"));
    // 3999 + 1 ms: still there just before four seconds, gone at four.
    ui::test::advance(*clock, 3999);
    EXPECT_EQ(snackBarText(), QStringLiteral("Invalid file format: text/plain"));
    ui::test::advance(*clock, 1);
    EXPECT_EQ(messenger->currentSnackBar(), nullptr);
}

} // namespace
} // namespace ivra::shell
