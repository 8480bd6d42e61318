#include <core/app_group_storage.h>
#include <core/log.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace ivra;

namespace {

class AppGroupStorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        AppGroupStorage::setSharedDir(m_dir.filePath(QStringLiteral("shared")));
    }
    void TearDown() override { AppGroupStorage::setSharedDir({}); }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    LogCapture m_log;
};

TEST_F(AppGroupStorageTest, TextsRoundTripThroughTheGroupFile)
{
    AppGroupStorage storage(QStringLiteral("group.ivraai.widgets"));
    EXPECT_EQ(storage.string(QStringLiteral("ivra")), std::nullopt);
    ASSERT_TRUE(storage.setString(QStringLiteral("ivra"), QStringLiteral("{\"v\":1}")).ok());
    ASSERT_TRUE(storage.setString(QStringLiteral("other"), QStringLiteral("سلسلة")).ok());
    ASSERT_TRUE(storage.setString(QStringLiteral("ivra"), QStringLiteral("{\"v\":2}")).ok());

    EXPECT_EQ(storage.filePath(), m_dir.filePath(QStringLiteral("shared/group.ivraai.widgets.json")));
    // A second process opens the same group by its id alone.
    AppGroupStorage reader(QStringLiteral("group.ivraai.widgets"));
    EXPECT_EQ(reader.string(QStringLiteral("ivra")), QStringLiteral("{\"v\":2}"));
    EXPECT_EQ(reader.string(QStringLiteral("other")), QStringLiteral("سلسلة"));
    EXPECT_EQ(AppGroupStorage(QStringLiteral("another")).string(QStringLiteral("ivra")), std::nullopt);
}

TEST_F(AppGroupStorageTest, AWriteReplacesTheWholeFileAtOnce)
{
    AppGroupStorage storage(QStringLiteral("g"));
    ASSERT_TRUE(storage.setString(QStringLiteral("ivra"), QStringLiteral("old")).ok());
    const QByteArray before = contents(storage.filePath());

    // A reader that opened the file before the write keeps reading the old file whole.
    QFile reader(storage.filePath());
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    ASSERT_TRUE(storage.setString(QStringLiteral("ivra"), QString(10000, u'n')).ok());
    EXPECT_EQ(reader.readAll(), before);
    EXPECT_EQ(storage.string(QStringLiteral("ivra")), QString(10000, u'n'));

    // Nothing is left beside it: the new text was written to a side file and renamed.
    EXPECT_EQ(QDir(QFileInfo(storage.filePath()).absolutePath()).entryList(QDir::Files),
        QStringList { QStringLiteral("g.json") });
    EXPECT_EQ(QFile::permissions(storage.filePath()) & (QFileDevice::ReadOther | QFileDevice::WriteOther), 0);
}

TEST_F(AppGroupStorageTest, ADamagedFileIsReplacedAndAFailedWriteIsReported)
{
    AppGroupStorage storage(QStringLiteral("g"));
    QDir().mkpath(QFileInfo(storage.filePath()).absolutePath());
    {
        QFile damaged(storage.filePath());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write("{\"ivra\": \"cut sh");
    }
    EXPECT_EQ(storage.string(QStringLiteral("ivra")), std::nullopt);
    ASSERT_TRUE(storage.setString(QStringLiteral("ivra"), QStringLiteral("whole")).ok());
    EXPECT_EQ(storage.string(QStringLiteral("ivra")), QStringLiteral("whole"));

    // The shared folder's place is taken by a file: the write fails and says so.
    QFile blocker(m_dir.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppGroupStorage::setSharedDir(m_dir.filePath(QStringLiteral("blocked")));
    const Result<void> written
        = AppGroupStorage(QStringLiteral("g")).setString(QStringLiteral("ivra"), QStringLiteral("x"));
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().code, QStringLiteral("unavailable"));
}

// Another program may leave anything at the group's path: what is not a regular file reads as an
// empty group at once (a FIFO held the reader in its open for good), and so does a file too
// large; each says so in the log.
TEST_F(AppGroupStorageTest, WhatIsNotARegularFileOrIsTooLargeReadsAsAnEmptyGroup)
{
    AppGroupStorage storage(QStringLiteral("g"));
    ASSERT_TRUE(AppGroupStorage::prepareSharedDir().ok());
    ASSERT_EQ(::mkfifo(QFile::encodeName(storage.filePath()).constData(), 0600), 0);
    EXPECT_EQ(storage.string(QStringLiteral("ivra")), std::nullopt);
    EXPECT_TRUE(m_log.contains(QStringLiteral("not a regular file")));

    ASSERT_TRUE(QFile::remove(storage.filePath()));
    QFile large(storage.filePath());
    ASSERT_TRUE(large.open(QIODevice::WriteOnly));
    large.write("{\"ivra\": \"" + QByteArray(AppGroupStorage::kMaxFileBytes, 'x') + "\"}");
    large.close();
    m_log.clear();
    EXPECT_EQ(storage.string(QStringLiteral("ivra")), std::nullopt);
    EXPECT_TRUE(m_log.contains(QStringLiteral("larger than")));
}

TEST_F(AppGroupStorageTest, GroupIdsThatCouldNameAnotherPathAreRefused)
{
    const struct {
        const char *id;
        bool valid;
    } cases[] = {
        { "group.ivraai.widgets", true },
        { "A-b_9", true },
        { "", false },
        { ".", false },
        { "..", false },
        { "../escape", false },
        { "a/b", false },
        { "a b", false },
        { "ünï", false },
    };
    for (const auto &c : cases) {
        const QString id = QString::fromUtf8(c.id);
        EXPECT_EQ(AppGroupStorage::isValidGroupId(id), c.valid) << c.id;
        if (c.valid)
            continue;
        const Result<void> written = AppGroupStorage(id).setString(QStringLiteral("ivra"), QStringLiteral("x"));
        ASSERT_FALSE(written.ok()) << c.id;
        EXPECT_EQ(written.error().code, QStringLiteral("invalid-argument"));
        EXPECT_FALSE(AppGroupStorage(id).requestReload(QStringLiteral("K")).ok()) << c.id;
    }
    EXPECT_FALSE(QFileInfo::exists(m_dir.filePath(QStringLiteral("escape.json"))));
}

TEST_F(AppGroupStorageTest, ReloadNoticesCountPerKind)
{
    AppGroupStorage storage(QStringLiteral("g"));
    EXPECT_EQ(storage.reloadCount(QStringLiteral("IvraCardWidget")), 0);
    ASSERT_TRUE(storage.requestReload(QStringLiteral("IvraCardWidget")).ok());
    ASSERT_TRUE(storage.requestReload(QStringLiteral("IvraStreakWidget")).ok());
    ASSERT_TRUE(storage.requestReload(QStringLiteral("IvraCardWidget")).ok());

    AppGroupStorage watcher(QStringLiteral("g"));
    EXPECT_EQ(watcher.reloadCount(QStringLiteral("IvraCardWidget")), 2);
    EXPECT_EQ(watcher.reloadCount(QStringLiteral("IvraStreakWidget")), 1);
    EXPECT_EQ(watcher.reloadCount(QStringLiteral("IvraSnapWidget")), 0);
    EXPECT_EQ(contents(storage.reloadFilePath()), QByteArray(R"({"IvraCardWidget":2,"IvraStreakWidget":1})"));
    // The notice file does not disturb the stored texts.
    EXPECT_EQ(storage.string(QStringLiteral("IvraCardWidget")), std::nullopt);

    // Another program left the largest counter there: the next request starts again, a change
    // all the same (it overflowed).
    QFile notices(storage.reloadFilePath());
    ASSERT_TRUE(notices.open(QIODevice::WriteOnly));
    notices.write(R"({"IvraCardWidget":9223372036854775807})");
    notices.close();
    ASSERT_TRUE(storage.requestReload(QStringLiteral("IvraCardWidget")).ok());
    EXPECT_EQ(watcher.reloadCount(QStringLiteral("IvraCardWidget")), 1);
}

TEST_F(AppGroupStorageTest, TheSharedFolderIsOwnerOnlyAndAnotherUsersFolderIsRefused)
{
    constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    const auto modeOf = [](const QString &path) {
        return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
    };
    // Created under a lax umask, and an existing one left open to the group.
    const mode_t before = ::umask(002);
    ASSERT_TRUE(AppGroupStorage(QStringLiteral("g")).setString(QStringLiteral("ivra"), QStringLiteral("a")).ok());
    ::umask(before);
    const QString shared = AppGroupStorage::sharedDir();
    EXPECT_EQ(modeOf(shared), kOwnerOnly);
    ASSERT_TRUE(QFile::setPermissions(shared, kOwnerOnly | QFileDevice::WriteGroup | QFileDevice::ReadGroup));
    ASSERT_TRUE(AppGroupStorage::prepareSharedDir().ok());
    EXPECT_EQ(modeOf(shared), kOwnerOnly);

    // Someone else's folder (as root, one given away; otherwise the system's shared /tmp).
    QString foreign = QStringLiteral("/tmp");
    if (::geteuid() == 0) {
        foreign = m_dir.filePath(QStringLiteral("theirs"));
        ASSERT_TRUE(QDir().mkdir(foreign));
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    }
    AppGroupStorage::setSharedDir(foreign);
    EXPECT_EQ(AppGroupStorage::prepareSharedDir().error().code, QStringLiteral("permission-denied"));
    // A file planted there is not read, and nothing is written there.
    const AppGroupStorage storage(QStringLiteral("ivra-foreign-folder-test.%1").arg(::getpid()));
    QFile planted(storage.filePath());
    ASSERT_TRUE(planted.open(QIODevice::WriteOnly));
    planted.write(R"({"ivra": "planted"})");
    planted.close();
    EXPECT_EQ(storage.string(QStringLiteral("ivra")), std::nullopt);
    const Result<void> written
        = AppGroupStorage(storage.groupId()).setString(QStringLiteral("ivra"), QStringLiteral("x"));
    planted.remove();
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().code, QStringLiteral("permission-denied"));
}

} // namespace
