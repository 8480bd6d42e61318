#include <media/open_file.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ivra::media {
namespace {

TEST(OpenFileTest, FilterListsBothLetterCasesOfEachExtension)
{
    EXPECT_EQ(nameFilter(QStringLiteral("Images"), { QStringLiteral("png"), QStringLiteral("JPG") }),
        QStringLiteral("Images (*.png *.PNG *.jpg *.JPG)"));
}

TEST(OpenFileTest, TheAllowedKindsComeFirstAndAnyFileStaysOnOffer)
{
    EXPECT_EQ(openFilter({ QStringLiteral("pdf") }), QStringLiteral("Allowed files (*.pdf *.PDF);;All files (*)"));
    EXPECT_EQ(openFilter({}), QStringLiteral("All files (*)"));
}

TEST(OpenFileTest, ReadsTheChosenFileOrSaysWhyNot)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("notes"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello");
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
}

} // namespace
} // namespace ivra::media
