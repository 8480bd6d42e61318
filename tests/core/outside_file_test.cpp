#include <core/outside_file.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace ivra;

// What another program left at a path: only a regular file within the limit is read, and nothing
// there blocks (a FIFO with no writer held the open for good).
TEST(OutsideFile, OnlyARegularFileWithinTheLimitIsReadAndNothingBlocks)
{
    QTemporaryDir dir;
    const auto write = [&](const char *name, const QByteArray &bytes) {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(write("target", "{}"), link));

    const struct {
        QString path;
        const char *code; // none: read
        QByteArray bytes;
    } cases[] = {
        { write("small", "hello"), nullptr, "hello" },
        { write("empty", ""), nullptr, "" },
        { write("at the limit", QByteArray(8, 'x')), nullptr, QByteArray(8, 'x') },
        { link, nullptr, "{}" },
        { write("over the limit", QByteArray(9, 'x')), "out-of-range", {} },
        { dir.filePath(QStringLiteral("missing")), "not-found", {} },
        { fifo, "failed-precondition", {} },
        { dir.filePath(QStringLiteral("folder")), "failed-precondition", {} },
        { QStringLiteral("/dev/zero"), "failed-precondition", {} },
    };
    for (const auto &c : cases) {
        const Result<QByteArray> read = readOutsideFile(c.path, 8);
        if (!c.code) {
            ASSERT_TRUE(read.ok()) << qPrintable(c.path) << ": " << qPrintable(read.error().message);
            EXPECT_EQ(*read, c.bytes) << qPrintable(c.path);
        } else {
            ASSERT_FALSE(read.ok()) << qPrintable(c.path);
            EXPECT_EQ(read.error().code, QString::fromLatin1(c.code)) << qPrintable(c.path);
            EXPECT_TRUE(read.error().message.startsWith(c.path)) << qPrintable(read.error().message);
        }
    }
}
