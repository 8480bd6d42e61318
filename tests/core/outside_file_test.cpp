/*
 * Runs readOutsideFile and readOutsideFileStart over files, links, a FIFO, a folder and a device,
 * the planted ones made in a temporary folder. Both tests are tables: a row holds either the bytes
 * expected or the error code expected, and a null code picks the success branch of the loop. The
 * first test makes its reads inside the loop with one shared limit, while the second stores
 * finished results in its rows because function, limit and link policy differ between them.
 */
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
    // Returns the path, so a table row can create its file while the table is being built. The
    // QFile closes when the lambda returns, which puts the bytes on disk before the loop reads
    // them. A fatal ASSERT needs a void function, hence EXPECT here.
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
        // The limit is inclusive: with 8, the row of eight bytes is read whole and the row of nine
        // gives out-of-range rather than a shortened result.
        const Result<QByteArray> read = readOutsideFile(c.path, 8);
        if (!c.code) {
            // Fatal, because the next line dereferences the result, which holds bytes only on
            // success.
            ASSERT_TRUE(read.ok()) << qPrintable(c.path) << ": " << qPrintable(read.error().message);
            EXPECT_EQ(*read, c.bytes) << qPrintable(c.path);
        } else {
            ASSERT_FALSE(read.ok()) << qPrintable(c.path);
            EXPECT_EQ(read.error().code, QString::fromLatin1(c.code)) << qPrintable(c.path);
            // The message has to open with the path exactly as the caller passed it.
            EXPECT_TRUE(read.error().message.startsWith(c.path)) << qPrintable(read.error().message);
        }
    }
}

// A start read takes what a header needs from a file of any length, and a refused link fails
// whatever it points at; the other rules stand for both.
TEST(OutsideFile, AStartReadStopsAtItsLimitAndARefusedLinkIsNotFollowed)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file"));
    {
        // The inner scope closes the file, so its ten bytes are flushed before any read below.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("0123456789");
    }
    const QString link = dir.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(file, link));
    const QString device = dir.filePath(QStringLiteral("device"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device));
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const struct {
        const char *name;
        // Filled while the array is initialised, so every read has finished before the loop
        // starts. With ten bytes in the file, a limit of 4 gives "0123", 64 gives all ten, and 0
        // succeeds with no bytes.
        Result<QByteArray> read;
        const char *code; // none: read
        QByteArray bytes;
    } cases[] = {
        { "start of a longer file", readOutsideFileStart(file, 4), nullptr, "0123" },
        { "start of a shorter file", readOutsideFileStart(file, 64), nullptr, "0123456789" },
        { "nothing asked", readOutsideFileStart(file, 0), nullptr, "" },
        { "start through a link", readOutsideFileStart(link, 4), nullptr, "0123" },
        { "start of a FIFO", readOutsideFileStart(fifo, 4), "failed-precondition", {} },
        { "start of a device", readOutsideFileStart(QStringLiteral("/dev/zero"), 4), "failed-precondition", {} },
        { "refused link", readOutsideFile(link, 64, OutsideLinks::refuse), "failed-precondition", {} },
        { "refused link's file itself", readOutsideFile(file, 64, OutsideLinks::refuse), nullptr, "0123456789" },
        { "refused link to a device", readOutsideFile(device, 64, OutsideLinks::refuse), "failed-precondition", {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.code) {
            ASSERT_TRUE(c.read.ok()) << qPrintable(c.read.error().message);
            EXPECT_EQ(*c.read, c.bytes);
        } else {
            ASSERT_FALSE(c.read.ok());
            EXPECT_EQ(c.read.error().code, QString::fromLatin1(c.code));
        }
    }
}
