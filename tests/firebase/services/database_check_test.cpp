/*
 * Checks how database files are judged and handled when something is wrong with them. The helpers
 * write real, cut and junk files; DatabaseCheck has to name the state of each without changing it,
 * list a project's databases and move a broken one aside. Further tests cover the probe of the
 * data folder and the version check in SqliteConnection::open(). The results are compared with the
 * files on disk, not just with what the calls return.
 */
#include "services_fixture.h"

#include <firebase/database_check.h>
#include <firebase/embedded/account_store.h>
#include <firebase/sqlite_connection.h>

#include <QDir>

using namespace ivra;
using namespace ivra::firebase;

namespace {

// A database of several pages, so a cut copy loses pages its header still counts.
void writeRealDatabase(const QString &path)
{
    // The connection is closed on return, so the caller reads a finished file.
    SqliteConnection db(path);
    // One migration with two statements. 200 rows of 500 random bytes make about 100,000 bytes,
    // above the 16 * 4096 = 65,536 that ReportsEachKindOfFile asks for.
    const std::vector<QStringList> schema { {
        QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body BLOB)"),
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
                       " INSERT INTO notes (body) SELECT randomblob(500) FROM n"),
    } };
    ASSERT_TRUE(db.open(schema));
}

// A missing file reads as empty, so the comparison before and after the check also works for the
// row that makes no file.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT leaves this helper, not the calling test, and needs a function that returns
    // void.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

using DatabaseCheckTest = ServicesTest;

// The version in a database's header is anyone's to set: one below the first migration is
// refused (it indexed the migrations out of range).
TEST_F(DatabaseCheckTest, ADatabaseOfAVersionNoMigrationWroteIsRefused)
{
    const QString path = dataDir() + QStringLiteral("/odd.sqlite");
    const std::vector<QStringList> schema { { QStringLiteral("CREATE TABLE t (x)") } };
    {
        SqliteConnection db(path);
        // Opened without migrations, just to have a file whose version can be set. The scope
        // closes it before the next connection reads the header.
        ASSERT_TRUE(db.open({}));
        ASSERT_TRUE(db.exec(QStringLiteral("PRAGMA user_version = -3")).ok());
    }
    const Result<void> opened = SqliteConnection(path).open(schema);
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error().message, QStringLiteral("Unknown database version -3"));
}

TEST_F(DatabaseCheckTest, ReportsEachKindOfFile)
{
    const QString real = path("real.sqlite");
    writeRealDatabase(real);
    const QByteArray realBytes = contents(real);
    // The file has to span many pages: its first half then keeps a header that counts pages no
    // longer there, which is what makes the truncated row damaged.
    ASSERT_GT(realBytes.size(), 16 * 4096);

    struct Case {
        const char *name;
        std::function<void(const QString &)> make;
        DatabaseHealth expected;
    };
    // A file of zero bytes is healthy because SQLite takes it for a new, empty database. The
    // read-only row holds the same bytes as the healthy one, so the permissions alone make the
    // difference.
    const Case cases[] = {
        { "missing", [](const QString &) {}, DatabaseHealth::Missing },
        { "healthy", [&](const QString &p) { writeFile(p, realBytes); }, DatabaseHealth::Ok },
        { "empty file", [](const QString &p) { writeFile(p, {}); }, DatabaseHealth::Ok },
        { "garbage", [](const QString &p) { writeFile(p, QByteArray(9000, 'x')); }, DatabaseHealth::Damaged },
        { "truncated", [&](const QString &p) { writeFile(p, realBytes.left(realBytes.size() / 2)); },
            DatabaseHealth::Damaged },
        { "read-only",
            [&](const QString &p) {
                writeFile(p, realBytes);
                // Write access goes last, since writeFile() still has to open the file for
                // writing.
                QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
            },
            DatabaseHealth::ReadOnly },
    };
    for (const Case &c : cases) {
        const QString file = path(QString::fromLatin1(c.name) + QStringLiteral(".sqlite"));
        c.make(file);
        const QByteArray before = contents(file);
        EXPECT_EQ(DatabaseCheck::check(file), c.expected) << c.name;
        EXPECT_EQ(contents(file), before) << c.name << ": the check changed the file";
    }
}

// The order of the reports is fixed, and a database that does not exist is still listed, as
// Missing. That is why there are three entries although two files were written.
TEST_F(DatabaseCheckTest, ProjectListsTheStoreTheAccountsAndTheFileIndex)
{
    const QString project = path("project");
    ASSERT_TRUE(QDir().mkpath(project));
    writeFile(AccountStore::pathIn(project), "not a database, not at all, but long enough to have a header");
    writeFile(project + "/storage.sqlite", "the file index, torn by a crash, but long enough to have a header");
    const auto reports = DatabaseCheck::checkProject(project);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0].path, FirebaseApp::firestorePathIn(project));
    EXPECT_EQ(reports[0].health, DatabaseHealth::Missing);
    EXPECT_EQ(reports[1].path, project + "/accounts.sqlite");
    EXPECT_EQ(reports[1].health, DatabaseHealth::Damaged);
    EXPECT_EQ(reports[2].path, project + "/storage.sqlite");
    EXPECT_EQ(reports[2].health, DatabaseHealth::Damaged);
}

// SQLite finds a write-ahead journal by the database's name plus "-wal". The two therefore move
// together and keep matching names; a journal left behind would sit beside the next database made
// under the old name.
TEST_F(DatabaseCheckTest, MovingAsideKeepsTheFileAndItsJournalUnderADatedName)
{
    const QString file = path("firestore.sqlite");
    writeFile(file, "broken");
    writeFile(file + "-wal", "journal");
    const Result<QString> first = DatabaseCheck::moveAside(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, file + ".broken-2026-01-05");
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(QFile::exists(file + "-wal"));
    EXPECT_EQ(contents(*first), "broken");
    EXPECT_EQ(contents(*first + "-wal"), "journal");

    // Broken twice the same day: the first copy stays.
    writeFile(file, "again");
    const Result<QString> second = DatabaseCheck::moveAside(file);
    ASSERT_TRUE(second);
    // The name with the date alone is taken, so a number is added, starting at 2.
    EXPECT_EQ(*second, file + ".broken-2026-01-05-2");
    EXPECT_EQ(contents(*first), "broken");
    EXPECT_EQ(contents(*second), "again");

    // With no file to move the call fails instead of returning a path.
    EXPECT_FALSE(DatabaseCheck::moveAside(path("nothing.sqlite")));
}

// The folder is made along with its missing parents and then tried with a probe file, which must
// be gone afterwards.
TEST_F(DatabaseCheckTest, FolderMustTakeANewFile)
{
    const QString fresh = path("a/b/project");
    EXPECT_TRUE(DatabaseCheck::ensureWritableFolder(fresh));
    EXPECT_TRUE(QDir(fresh).exists());
    EXPECT_TRUE(QDir(fresh).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) << "the probe is gone";

    writeFile(path("plain-file"), "x");
    // Two different causes with one message: here the folder cannot be made because a parent is a
    // plain file, while the locked one exists and cannot be written.
    const QString underAFile = path("plain-file/project");
    const QString locked = path("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    // Reading and entering stay allowed, so the folder is found and only creating a file in it
    // fails.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    for (const QString &dir : { underAFile, locked }) {
        const Result<void> checked = DatabaseCheck::ensureWritableFolder(dir);
        ASSERT_FALSE(checked) << dir.toStdString();
        EXPECT_EQ(checked.error().message, "Cannot create or write the data folder " + dir);
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
