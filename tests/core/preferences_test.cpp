#include <core/preferences.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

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

TEST(PreferencesTest, CorruptFileStartsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("p.json");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{not json");
    f.close();
    Preferences prefs(path);
    EXPECT_FALSE(prefs.contains("anything"));
}
