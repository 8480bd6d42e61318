#include <core/clock.h>
#include <core/log.h>
#include <core/own_file.h>
#include <core/preferences.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <support/path_kind.h>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

using namespace ivra;

TEST(PreferencesTest, TypedValuesSurviveARestart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("config/prefs.json");
    {
        Preferences prefs(path);
        prefs.setBool("ff_expandMenu", false);
        prefs.setInt("ff_ProgressValue", 7);
        prefs.setDouble("ratio", 0.5);
        prefs.setString("ff_userName", "Lina");
        prefs.setStringList("list", { "a", "b" });
    } // not awaited, but written on destruction
    Preferences again(path);
    EXPECT_EQ(again.getBool("ff_expandMenu"), false);
    EXPECT_EQ(again.getInt("ff_ProgressValue"), 7);
    EXPECT_EQ(again.getDouble("ratio"), 0.5);
    EXPECT_EQ(again.getString("ff_userName"), QStringLiteral("Lina"));
    EXPECT_EQ(again.getStringList("list"), (QStringList { "a", "b" }));
}

TEST(PreferencesTest, WrongTypeReadsAsAbsentAndIsDetectable)
{
    QTemporaryDir dir;
    Preferences prefs(dir.filePath("p.json"));
    prefs.setString("ff_ProgressValue", "seven");
    EXPECT_FALSE(prefs.getInt("ff_ProgressValue"));
    EXPECT_TRUE(prefs.hasWrongType("ff_ProgressValue", Value::Type::Int));
    EXPECT_FALSE(prefs.getInt("missing"));
    EXPECT_FALSE(prefs.hasWrongType("missing", Value::Type::Int));
}

TEST(PreferencesTest, WritesLandWithoutBeingAwaited)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.json");
    Preferences prefs(path);
    prefs.setInt("n", 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(Preferences(path).getInt("n"), 1);
}

namespace {

struct DamagedCase {
    const char *name;
    QByteArray text;
    ValueMap kept;
    QString logged;
};

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QStringList asideFiles(const QTemporaryDir &dir)
{
    return QDir(dir.path())
        .entryList({ QStringLiteral("p.json.broken-*") }, QDir::AllEntries | QDir::System | QDir::Hidden, QDir::Name);
}

} // namespace

// The language, name and field of study are what a student would lose.
TEST(PreferencesTest, DamagedFileKeepsWhatCanBeReadAndGoesAsideBeforeAnyWrite)
{
    const DamagedCase cases[] = {
        { "cut short", R"({"ff_language":"ar","ff_userName":"Lina","ff_fieldOfStudy":"Medi)",
            { { "ff_language", "ar" }, { "ff_userName", "Lina" } }, "2 settings read, unreadable: ff_fieldOfStudy" },
        { "one unreadable value", R"({"ff_language":"ar","ff_ProgressValue":1e400,"ff_userName":"Lina"})",
            { { "ff_language", "ar" }, { "ff_userName", "Lina" } }, "2 settings read, unreadable: ff_ProgressValue" },
        { "binary garbage", QByteArray("\x00\x9c\xff\x10{\"ff_language\"", 18), {}, "0 settings read" },
        { "not an object", R"(["ar"])", {}, "0 settings read" },
        { "empty", "", {}, "0 settings read" },
    };
    for (const DamagedCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("p.json");
        writeFile(path, c.text);
        LogCapture logs;
        {
            Preferences prefs(path);
            EXPECT_EQ(prefs.keys(), c.kept.keys());
            for (const auto &[key, value] : c.kept)
                EXPECT_EQ(prefs.getString(key), value.toString());
            EXPECT_FALSE(prefs.getInt("ff_ProgressValue")); // its default holds
        }
        const QStringList aside = asideFiles(dir);
        ASSERT_EQ(aside.size(), 1);
        EXPECT_TRUE(QRegularExpression("^p\\.json\\.broken-\\d{8}-\\d{6}$").match(aside[0]).hasMatch())
            << aside[0].toStdString();
        EXPECT_EQ(ivra::test::bytesOf(dir.filePath(aside[0])), c.text);
        ASSERT_EQ(logs.lines().size(), 1);
        EXPECT_TRUE(logs.lines()[0].contains(c.logged)) << logs.lines()[0].toStdString();
        EXPECT_TRUE(logs.lines()[0].endsWith("moved it to " + dir.filePath(aside[0])));

        // What could be read is written back whole, so the next start finds a sound file.
        EXPECT_EQ(QFile::exists(path), !c.kept.isEmpty());
        Preferences again(path);
        EXPECT_EQ(again.keys(), c.kept.keys());
        EXPECT_EQ(asideFiles(dir).size(), 1);
    }
}

TEST(PreferencesTest, ASecondDamagedFileInTheSameSecondDoesNotReplaceTheFirst)
{
    ScopedFakeClock fakeClock;
    QTemporaryDir dir;
    const QString path = dir.filePath("p.json");
    LogCapture logs;
    writeFile(path, "{first");
    Preferences first(path);
    writeFile(path, "{second");
    first.reload();
    const QStringList aside = asideFiles(dir);
    ASSERT_EQ(aside.size(), 2);
    EXPECT_EQ(ivra::test::bytesOf(dir.filePath(aside[0])), "{first");
    EXPECT_EQ(aside[1], aside[0] + "-2");
    EXPECT_EQ(ivra::test::bytesOf(dir.filePath(aside[1])), "{second");
}

namespace {

// Settings a student keeps elsewhere, which a link at the path may point at.
const QByteArray kOutsideNotes = R"({"ff_userName": "not these"})";

} // namespace

// What stands at the path and cannot be read (a link, never followed; a FIFO, whose open once
// waited for a writer for good; a folder; a file past the cap) goes aside untouched, its target
// too. The defaults stand for this run, noted once, and the settings from then on are written to
// a file of their own.
TEST(PreferencesTest, WhatCannotBeReadGoesAsideAndTheSettingsStartFresh)
{
    QTemporaryDir outside;
    const QString notes = outside.filePath(QStringLiteral("notes.json"));
    writeFile(notes, kOutsideNotes);
    EXPECT_FALSE(Preferences(outside.filePath(QStringLiteral("none.json"))).unreadable()) << "a first start";

    const struct {
        const char *name;
        char kind; // what goes aside
        std::function<bool(const QString &path)> plant;
    } planted[] = {
        { "link to a file outside", 'l', [&](const QString &path) { return QFile::link(notes, path); } },
        { "FIFO", 'p', [](const QString &path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; } },
        { "folder", 'd', [](const QString &path) { return QDir().mkpath(path + QStringLiteral("/inside")); } },
        { "file past the cap", 'f',
            [](const QString &path) {
                QFile large(path);
                return large.open(QIODevice::WriteOnly)
                    && large.write("{\"n\": \"" + QByteArray(Preferences::kMaxFileBytes, 'x') + "\"}") > 0;
            } },
    };
    for (const auto &c : planted) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        ASSERT_TRUE(c.plant(path));
        LogCapture logs;
        {
            Preferences prefs(path);
            EXPECT_TRUE(prefs.unreadable());
            EXPECT_TRUE(prefs.keys().isEmpty());
            const QStringList aside = asideFiles(dir);
            ASSERT_EQ(aside.size(), 1);
            EXPECT_EQ(ivra::test::kindAt(dir.filePath(aside[0])), c.kind);
            ASSERT_EQ(logs.lines().size(), 1);
            EXPECT_TRUE(logs.lines()[0].startsWith("Preferences file " + path + " cannot be read"))
                << logs.lines()[0].toStdString();
            EXPECT_TRUE(logs.lines()[0].endsWith("moved it to " + dir.filePath(aside[0])));

            prefs.setString("ff_userName", "Lina");
            EXPECT_TRUE(prefs.flush());
        }
        EXPECT_EQ(ivra::test::kindAt(path), 'f');
        const Preferences again(path);
        EXPECT_FALSE(again.unreadable());
        EXPECT_EQ(again.getString("ff_userName"), QStringLiteral("Lina"));
        EXPECT_EQ(ivra::test::bytesOf(notes), kOutsideNotes);
    }
}

// A link that turns up at the path after the file was read is replaced by the next write, never
// written through: the file it names, or the one it would create, stays as it was.
TEST(PreferencesTest, AWriteReplacesALinkAtThePath)
{
    QTemporaryDir outside;
    const QString notes = outside.filePath(QStringLiteral("notes.json"));
    writeFile(notes, kOutsideNotes);
    for (const QString &target : { notes, outside.filePath(QStringLiteral("new.json")) }) {
        SCOPED_TRACE(target.toStdString());
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("p.json"));
        Preferences prefs(path);
        ASSERT_TRUE(QFile::link(target, path));
        prefs.setString("ff_userName", "Lina");
        EXPECT_TRUE(prefs.flush());
        EXPECT_EQ(ivra::test::kindAt(path), 'f');
        EXPECT_EQ(Preferences(path).getString("ff_userName"), QStringLiteral("Lina"));
        EXPECT_EQ(ivra::test::bytesOf(notes), kOutsideNotes);
        EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList { QStringLiteral("notes.json") });
    }
}

// What went aside may hold a student's settings; removing it takes the files and links set aside
// from this path (a link itself, never what it names) and nothing else in the folder. A folder
// that went aside stays: nothing was ever written into it.
TEST(PreferencesTest, WhatWentAsideCanBeRemoved)
{
    ScopedFakeClock fakeClock;
    QTemporaryDir outside;
    const QString notes = outside.filePath(QStringLiteral("notes.json"));
    writeFile(notes, kOutsideNotes);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.json"));
    const auto damaged = [&] {
        writeFile(path, R"({"ff_userName":"Lina",)");
        return QFile::exists(path);
    };
    const std::function<bool()> plant[] = {
        damaged,
        damaged,
        [&] { return QFile::link(notes, path); },
        [&] { return QFile::link(outside.filePath(QStringLiteral("gone.json")), path); },
        [&] { return QDir().mkpath(path + QStringLiteral("/inside")); },
    };
    for (const auto &step : plant) {
        ASSERT_TRUE(step());
        ASSERT_TRUE(moveAside(path).ok());
    }
    writeFile(path, "{}");
    const QStringList unrelated { QStringLiteral("p.json.broken"), QStringLiteral("p.json.broken-notes"),
        QStringLiteral("q.json.broken-20260101-000000") };
    for (const QString &name : unrelated)
        writeFile(dir.filePath(name), "{}");
    const QStringList aside = asideFiles(dir);
    ASSERT_EQ(aside.size(), 6) << aside.join(' ').toStdString();

    EXPECT_TRUE(removeMovedAside(path).ok());

    EXPECT_EQ(asideFiles(dir), (QStringList { aside[4], QStringLiteral("p.json.broken-notes") })) << "the folder stays";
    EXPECT_EQ(ivra::test::kindAt(dir.filePath(aside[4])), 'd');
    EXPECT_EQ(ivra::test::bytesOf(path), "{}");
    for (const QString &name : unrelated)
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();
    EXPECT_EQ(ivra::test::bytesOf(notes), kOutsideNotes);
    EXPECT_TRUE(removeMovedAside(dir.filePath(QStringLiteral("none.json"))).ok()) << "nothing set aside";
}
