#include <firebase/private_file.h>

#include <core/outside_file.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <support/path_kind.h>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace ivra;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

// Anything planted beside a secret, at a side name a writer might pick, is neither followed nor
// written through (a FIFO there held the write for good): the secret lands whole in an owner-only
// file of its own, and the planted thing and what it points at stay as they were.
TEST(PrivateFile, ASecretNeverGoesThroughWhatWasPlantedBesideIt)
{
    QTemporaryDir outside;
    const QString notes = outside.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(ivra::test::writeBytes(notes, "my own notes"));
    ASSERT_EQ(::chmod(QFile::encodeName(notes).constData(), 0644), 0);
    const QStringList outsideBefore = QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    const struct {
        const char *name;
        char kind;
        std::function<bool(const QString &at)> plant;
    } planted[] = {
        { "nothing", '-', [](const QString &) { return true; } },
        { "link to a file outside", 'l', [&](const QString &at) { return QFile::link(notes, at); } },
        { "link to nothing yet", 'l',
            [&](const QString &at) { return QFile::link(outside.filePath(QStringLiteral("new.txt")), at); } },
        { "FIFO", 'p', [](const QString &at) { return ::mkfifo(QFile::encodeName(at).constData(), 0600) == 0; } },
        { "folder", 'd', [](const QString &at) { return QDir().mkpath(at + QStringLiteral("/inside")); } },
    };
    for (const auto &c : planted) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("keys/session.json"));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        const QString beside = path + QStringLiteral(".new");
        ASSERT_TRUE(c.plant(beside));

        ASSERT_TRUE(firebase::writePrivateFile(path, "secret").ok());

        EXPECT_EQ(ivra::test::kindAt(path), 'f');
        EXPECT_EQ(ivra::test::bytesOf(path), "secret");
        EXPECT_EQ(modeOf(path), 0600);
        EXPECT_EQ(ivra::test::kindAt(beside), c.kind);
        QStringList left { QStringLiteral("session.json") };
        if (c.kind != '-')
            left << QStringLiteral("session.json.new");
        EXPECT_EQ(
            QDir(QFileInfo(path).absolutePath()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            left)
            << "no side file left behind";
        EXPECT_EQ(ivra::test::bytesOf(notes), "my own notes");
        EXPECT_EQ(modeOf(notes), 0644);
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), outsideBefore);
    }
}

// A link put where a secret is kept is not read through: what it names may be anyone's file, and
// would be taken for the secret. It reads as a secret that cannot be read; writing the secret
// again replaces the link, and the file it named stays as it was.
TEST(PrivateFile, ALinkAtTheSecretsPathIsNotRead)
{
    QTemporaryDir outside;
    const QString notes = outside.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(ivra::test::writeBytes(notes, "{\"uid\":\"someone\",\"refreshToken\":\"theirs\"}"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("session.json"));
    ASSERT_TRUE(QFile::link(notes, path));

    const Result<QByteArray> read = firebase::readPrivateFile(path);
    ASSERT_FALSE(read.ok()) << read->toStdString();
    EXPECT_EQ(read.error().code, codes::kFailedPrecondition);

    ASSERT_TRUE(firebase::writePrivateFile(path, "secret").ok());
    EXPECT_EQ(ivra::test::kindAt(path), 'f');
    EXPECT_EQ(ivra::test::bytesOf(notes), "{\"uid\":\"someone\",\"refreshToken\":\"theirs\"}");
}
