/*
 * Checks the helpers behind a file dialog: building its filter text and reading the file that was
 * chosen. Reading gives the name, path and content, or a "read-failed" error for a path that is
 * missing or not a regular file.
 */
#include <media/open_file.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace ivra::media {
namespace {

TEST(OpenFileTest, FilterListsBothLetterCasesOfEachExtension)
{
    // Matching can be case-sensitive, so an extension appears in lower and then upper case,
    // whichever way it was given: "JPG" becomes *.jpg *.JPG.
    EXPECT_EQ(nameFilter(QStringLiteral("Images"), { QStringLiteral("png"), QStringLiteral("JPG") }),
        QStringLiteral("Images (*.png *.PNG *.jpg *.JPG)"));
}

TEST(OpenFileTest, TheAllowedKindsComeFirstAndAnyFileStaysOnOffer)
{
    EXPECT_EQ(openFilter({ QStringLiteral("pdf") }), QStringLiteral("Allowed files (*.pdf *.PDF);;All files (*)"));
    // With no extensions there is no group of allowed files, just the general entry.
    EXPECT_EQ(openFilter({}), QStringLiteral("All files (*)"));
}

TEST(OpenFileTest, ReadsTheChosenFileOrSaysWhyNot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello");
    // Closing writes the buffered text to disk; the read below could otherwise find an empty file.
    file.close();

    const Result<PickedFile> read = readPickedFile(path);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->name, QStringLiteral("notes"));
    EXPECT_EQ(read->path, path);
    EXPECT_EQ(read->bytes, QByteArray("hello"));

    const Result<PickedFile> missing = readPickedFile(dir.filePath(QStringLiteral("gone.pdf")));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().code, QStringLiteral("read-failed"));
    EXPECT_TRUE(missing.error().message.contains(QStringLiteral("gone.pdf")));

    // A FIFO typed into the dialog is refused at once (its open waited for a writer for good).
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    // Must succeed, or the read would fail merely because the path is missing and the FIFO case
    // would go untested.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const Result<PickedFile> refused = readPickedFile(fifo);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().code, QStringLiteral("read-failed"));
}

} // namespace
} // namespace ivra::media
