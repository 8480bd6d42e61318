#include <core/own_file.h>
#include <core/temp_folder.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <support/path_kind.h>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace ivra;
using ivra::test::bytesOf;
using ivra::test::kindAt;

namespace {

constexpr uid_t kSomeoneElse = 65534;

// What another user may have put at a name in the shared temporary folder. Another user's
// folder can only be made by root: without root, its row is left out.
struct Planted {
    const char *name;
    std::function<bool(const QString &path, const QString &outside)> plant;
    char kind; // as kindAt sees it
    bool needsRoot = false;
};

const Planted kPlanted[] = {
    { "link to a file outside",
        [](const QString &path, const QString &outside) { return QFile::link(outside + "/file", path); }, 'l' },
    { "link to a folder outside",
        [](const QString &path, const QString &outside) { return QFile::link(outside + "/folder", path); }, 'l' },
    { "dangling link to outside",
        [](const QString &path, const QString &outside) { return QFile::link(outside + "/missing", path); }, 'l' },
    { "FIFO",
        [](const QString &path, const QString &) { return ::mkfifo(QFile::encodeName(path).constData(), 0666) == 0; },
        'p' },
    { "another user's folder",
        [](const QString &path, const QString &) {
            return QDir().mkdir(path) && ::chown(QFile::encodeName(path).constData(), kSomeoneElse, kSomeoneElse) == 0;
        },
        'd', true },
};

mode_t modeOf(const QString &path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The temporary folder is one of the test's own, with no umask, so the modes seen are the ones
// the program asks for. Next to it, a folder of someone else's things the planted links name.
class TempFolderTest : public ::testing::Test {
protected:
    TempFolderTest()
        : m_savedTmpDir(qgetenv("TMPDIR"))
        , m_savedMask(::umask(0))
    {
        qputenv("TMPDIR", m_temp.path().toLocal8Bit());
        QFile file(outside() + "/file");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write("theirs") == 6);
        EXPECT_TRUE(QDir(outside()).mkpath(QStringLiteral("folder/inside")));
    }
    ~TempFolderTest() override
    {
        ::umask(m_savedMask);
        m_savedTmpDir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", m_savedTmpDir);
    }

    [[nodiscard]] QString outside() const { return m_outside.path(); }
    [[nodiscard]] QString folder() const
    {
        return m_temp.filePath(QStringLiteral("ivraai-") + QString::number(::geteuid()));
    }
    // Someone else's things as they stand: nothing added, nothing changed, nothing gone.
    void expectOutsideUntouched(const char *name) const
    {
        EXPECT_EQ(bytesOf(outside() + "/file"), QByteArray("theirs")) << name;
        EXPECT_EQ(QDir(outside()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            QStringList({ QStringLiteral("file"), QStringLiteral("folder") }))
            << name;
        EXPECT_EQ(QDir(outside() + "/folder").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
            QStringList { QStringLiteral("inside") })
            << name;
    }

    QTemporaryDir m_temp;
    QTemporaryDir m_outside;
    QByteArray m_savedTmpDir;
    mode_t m_savedMask;
};

// The student's files go only into a real folder of the user's own: whatever stood at its name is
// moved aside, never followed, and the sweep does not go through it either.
TEST_F(TempFolderTest, WhatStandsAtTheFoldersNameIsMovedAsideAndNothingGoesThroughIt)
{
    for (const Planted &p : kPlanted) {
        if (p.needsRoot && ::geteuid() != 0)
            continue;
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.plant(folder(), outside()));
        ASSERT_TRUE(clearOwnTempFolder().ok());
        expectOutsideUntouched(p.name);

        const Result<QString> made = ownTempFolder();
        ASSERT_TRUE(made.ok()) << made.error().toString().toStdString();
        EXPECT_EQ(*made, folder());
        EXPECT_EQ(kindAt(folder()), 'd');
        EXPECT_EQ(modeOf(folder()), 0700);
        EXPECT_EQ(QFileInfo(folder()).ownerId(), uint(::geteuid()));
        QFile answer;
        ASSERT_TRUE(createOwnFile(answer, *made + QStringLiteral("/answer")).ok());
        ASSERT_EQ(answer.write("the student's"), 13);
        answer.close();
        expectOutsideUntouched(p.name);

        const QStringList aside = QDir(m_temp.path())
                                      .entryList({ QFileInfo(folder()).fileName() + ".broken-*" },
                                          QDir::AllEntries | QDir::System | QDir::Hidden);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_EQ(kindAt(m_temp.filePath(aside[0])), p.kind);

        ASSERT_TRUE(clearOwnTempFolder().ok());
        EXPECT_EQ(kindAt(folder()), 'd');
        EXPECT_TRUE(QDir(folder()).isEmpty());
        ASSERT_TRUE(QDir(folder()).removeRecursively());
        ASSERT_TRUE(QFile::remove(m_temp.filePath(aside[0])) || QDir(m_temp.filePath(aside[0])).removeRecursively());
    }
}

// A folder of the user's own that others could enter keeps its files and is closed to them.
TEST_F(TempFolderTest, AnOwnFolderOpenToOthersIsClosed)
{
    ASSERT_TRUE(QDir().mkdir(folder(), QFileDevice::Permissions(0x7777)));
    ASSERT_EQ(modeOf(folder()), 0777);
    QFile kept(folder() + QStringLiteral("/kept"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    ASSERT_EQ(ownTempFolder().value(), folder());
    EXPECT_EQ(modeOf(folder()), 0700);
    EXPECT_TRUE(QFile::exists(kept.fileName()));
    EXPECT_EQ(QDir(m_temp.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
        QStringList { QFileInfo(folder()).fileName() });
}

// Each file is made new: what was at its name goes (a link itself, never what it names; a hard
// link's other name keeps its bytes), and the file is the owner's only.
TEST_F(TempFolderTest, AFileIsMadeNewAndOwnerOnlyWhateverWasAtItsName)
{
    const QString path = ownTempFolder().value() + QStringLiteral("/next");
    struct Case {
        const char *name;
        std::function<bool()> plant;
    };
    const Case cases[] = {
        { "nothing", [] { return true; } },
        { "hard link to a file outside",
            [&] { return ::link(QFile::encodeName(outside() + "/file").constData(), QFile::encodeName(path)) == 0; } },
        { "an earlier file",
            [&] {
                QFile earlier(path);
                return earlier.open(QIODevice::WriteOnly) && earlier.write("earlier, and longer than the new") > 0;
            } },
    };
    std::vector<std::pair<const char *, std::function<bool()>>> all;
    for (const Case &c : cases)
        all.emplace_back(c.name, c.plant);
    for (const Planted &p : kPlanted)
        if (!p.needsRoot)
            all.emplace_back(p.name, [&, plant = p.plant] { return plant(path, outside()); });
    for (const auto &[name, plant] : all) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(plant());
        QFile file;
        const Result<void> created = createOwnFile(file, path);
        ASSERT_TRUE(created.ok()) << created.error().toString().toStdString();
        EXPECT_EQ(file.fileName(), path);
        ASSERT_EQ(file.write("new"), 3);
        file.close();
        EXPECT_EQ(kindAt(path), 'f');
        EXPECT_EQ(modeOf(path), 0600);
        EXPECT_EQ(bytesOf(path), QByteArray("new"));
        expectOutsideUntouched(name);
        ASSERT_TRUE(QFile::remove(path));
    }

    // A folder at the name is not the file's to take.
    ASSERT_TRUE(QDir().mkdir(path));
    QFile file;
    EXPECT_FALSE(createOwnFile(file, path).ok());
    EXPECT_EQ(kindAt(path), 'd');
}

TEST_F(TempFolderTest, WithoutATemporaryFolderNothingIsMade)
{
    for (const QString &temp : { m_temp.filePath(QStringLiteral("missing")), QStringLiteral("relative") }) {
        qputenv("TMPDIR", temp.toLocal8Bit());
        const Result<QString> made = ownTempFolder();
        EXPECT_FALSE(made.ok()) << temp.toStdString();
        EXPECT_FALSE(QFileInfo::exists(temp)) << temp.toStdString();
    }
}

} // namespace
