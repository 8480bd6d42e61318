/*
 * Exercises WriteQueue on real SQLite files in a temporary folder. One test checks the file modes
 * of the database and its write-ahead log, for a new queue and for one reopened over files with
 * wider modes. The other builds a database with the first table layout by hand, opens it as a
 * WriteQueue and checks that old and new rows live side by side. Inner scopes end the first use of
 * a path before the queue is opened on it again.
 */
#include <firebase/cloud/write_queue.h>

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::firebase;

namespace {

constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QFileDevice::Permissions modeOf(const QString &path)
{
    // Qt adds the "user" bits as a copy of the owner's; only the real ones count here.
    return QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
}

} // namespace

TEST(WriteQueue, QueueAndJournalsAreOwnerOnlyWhateverTheFolderAndTheOldFilesAllow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cloud_writes.sqlite"));
    {
        WriteQueue queue(path);
        ASSERT_TRUE(queue.push(QStringLiteral("u1"), "w1", 1));
        // Checked while the queue is open, because SQLite normally deletes the log when the last
        // connection closes.
        EXPECT_EQ(modeOf(path), kOwnerOnly);
        EXPECT_EQ(modeOf(path + QStringLiteral("-wal")), kOwnerOnly);
    }
    // A queue from an earlier version, left readable by everyone with its log.
    const auto open = kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    // Append creates the log if closing removed it, and leaves its content alone if not.
    QFile journal(path + QStringLiteral("-wal"));
    ASSERT_TRUE(journal.open(QIODevice::Append));
    journal.close();
    for (const QString &file : { path, path + QStringLiteral("-wal") })
        ASSERT_TRUE(QFile::setPermissions(file, open));
    WriteQueue reopened(path);
    const auto entries = reopened.all();
    ASSERT_TRUE(entries);
    // The write pushed before the reopening is still there.
    EXPECT_EQ(entries->size(), 1u);
    EXPECT_EQ(modeOf(path), kOwnerOnly);
    EXPECT_EQ(modeOf(path + QStringLiteral("-wal")), kOwnerOnly);
}

TEST(WriteQueue, AQueueFromBeforeTheMadeAtColumnKeepsItsWritesAndTakesNewOnes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cloud_writes.sqlite"));
    {
        // The first form of the queue, as an older app left it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v1"));
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(QStringLiteral(
            "CREATE TABLE writes (id INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL, write BLOB NOT NULL)")));
        // A blob literal of the two bytes 01 and 02, which the first entry has to give back
        // unchanged.
        ASSERT_TRUE(query.exec(QStringLiteral("INSERT INTO writes (uid, write) VALUES ('ann', x'0102')")));
        ASSERT_TRUE(query.exec(QStringLiteral("PRAGMA user_version = 1")));
        db.close();
    }
    // Qt wants no QSqlDatabase or QSqlQuery left on a connection when it is removed, hence the
    // scope above.
    QSqlDatabase::removeDatabase(QStringLiteral("v1"));

    WriteQueue queue(path);
    const Result<qint64> pushed = queue.push(QStringLiteral("bo"), QByteArray("\x03", 1), 42);
    ASSERT_TRUE(pushed) << pushed.error().toString().toStdString();
    const auto all = queue.all();
    ASSERT_TRUE(all) << all.error().toString().toStdString();
    ASSERT_EQ(all->size(), 2U);
    EXPECT_EQ(all->at(0).uid, "ann");
    EXPECT_EQ(all->at(0).write, QByteArray("\x01\x02", 2));
    EXPECT_EQ(all->at(0).madeAtMicros, 0); // unknown: shown as made now
    EXPECT_FALSE(all->at(0).guard); // never sent with one
    EXPECT_EQ(all->at(1).id, *pushed);
    EXPECT_EQ(all->at(1).madeAtMicros, 42);
    ASSERT_TRUE(queue.remove({ all->at(0).id }));
    EXPECT_EQ(queue.all()->size(), 1U);
}
