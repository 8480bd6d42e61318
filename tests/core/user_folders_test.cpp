/*
 * Checks that dialogStartFolder falls back to the home folder until the requested one exists, with
 * the environment redirected to a temporary home.
 */
#include <core/user_folders.h>

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ivra {
namespace {

// Points the user's folders at a temporary home for one test.
class ScopedHome {
public:
    explicit ScopedHome(const QString &home)
    {
        for (const char *name : { "HOME", "XDG_CONFIG_HOME" })
            m_saved.append({ name, qgetenv(name) });
        qputenv("HOME", home.toLocal8Bit());
        // Qt looks up the user's folder names in the configuration folder, so that has to move
        // along with HOME.
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
    }
    ~ScopedHome()
    {
        for (const auto &[name, value] : m_saved)
            qputenv(name, value);
    }

private:
    QList<std::pair<const char *, QByteArray>> m_saved;
};

TEST(UserFoldersTest, ADialogStartsInTheUsersFolderOrElseAtHome)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ScopedHome scoped(home.path());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Stops the test before mkpath could create a folder outside the temporary home.
    ASSERT_TRUE(documents.startsWith(home.path()));

    EXPECT_EQ(dialogStartFolder(QStandardPaths::DocumentsLocation), QDir::homePath()) << "no documents folder yet";
    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(dialogStartFolder(QStandardPaths::DocumentsLocation), documents);
}

} // namespace
} // namespace ivra
