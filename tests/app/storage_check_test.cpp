/*
 * Runs checkStorage() against healthy, damaged, read-only and uncreatable storage in a temporary
 * folder, and checks what the student is asked and what happens to the files. The fixture's run()
 * plays the student: it records each problem box, clicks a button and hands the choice back to the
 * check. The later tests cover the messages shown in a window once the app is running, for refused
 * writes, unreadable settings and an unreadable cloud configuration. Those need a Messenger on the
 * window and the environment's clock advanced before the message is looked for.
 */
#include "app/app_test_env.h"

#include <app/storage_check.h>
#include <app/store_write_notice.h>

#include <firebase/embedded/account_store.h>
#include <firebase/firestore/firestore.h>

#include <ui/overlay/messenger.h>

#include <core/log.h>
#include <core/preferences.h>

#include "ui/navigation/ui_test_support.h"

#include <QAbstractButton>
#include <QDir>
#include <QLabel>

#include <gtest/gtest.h>

namespace ivra::app {
namespace {

using test::AppTestEnv;

// What one box showed.
struct Shown {
    QString title;
    QString text;
    bool offersFreshStart = false;
};

// Wraps a choice already made in the task the check awaits. It does not wait for the student, so
// the button must be clicked before this is called.
QCoro::Task<StorageChoice> answered(StorageProblemBox *box)
{
    co_return box->choice();
}

// A file that cannot be opened gives the same empty result as an empty one, so compare with
// contents known not to be empty.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, as the project folder does not exist when a test begins. A
// failed assertion leaves this helper but not the test that called it.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Has no SQLite header, so it cannot pass for a database; being non-empty, it also differs from
// what contents() gives for a missing file.
const QByteArray kGarbage(9000, 'x');

class StorageCheckTest : public ::testing::Test {
protected:
    // A path inside the temporary folder that nothing creates in advance, so a test can begin with
    // no project at all.
    [[nodiscard]] QString project() const { return m_dir.filePath(QStringLiteral("project")); }
    [[nodiscard]] QString store() const { return firebase::FirebaseApp::firestorePathIn(project()); }
    // Lists by name whatever files are there, so a backup copy or other leftover beside a database
    // makes an exact comparison fail.
    [[nodiscard]] QStringList filesInProject() const { return QDir(project()).entryList(QDir::Files); }

    // Runs the check; every box is shown offscreen, recorded and answered by clicking.
    std::optional<bool> run(StorageChoice click)
    {
        std::optional<bool> passed;
        const StorageAsk ask = [this, click](StorageProblemBox *box) {
            box->show();
            // Recorded before the click, while the box still stands as the student would see it.
            m_shown.push_back({ box->windowTitle(), box->text(), box->startFreshButton() != nullptr });
            // Falls back to quitting when the box has no fresh-start button, so
            // run(StorageChoice::StartFresh) is also valid for problems that cannot be solved that
            // way, and then gives false.
            QAbstractButton *button = click == StorageChoice::StartFresh && box->startFreshButton()
                ? box->startFreshButton()
                : box->quitButton();
            button->click();
            return answered(box);
        };
        // The result stays empty if the check never finishes, which fails a comparison with true
        // as well as with false.
        ivra::test::collect(checkStorage(project(), ask), &passed);
        return passed;
    }

    AppTestEnv m_env;
    LogCapture m_logs;
    QTemporaryDir m_dir;
    std::vector<Shown> m_shown;
};

TEST_F(StorageCheckTest, UsableStorageAsksNothing)
{
    EXPECT_EQ(run(StorageChoice::Quit), true) << "a new folder, no databases yet";
    // The store is a temporary: it creates the database and is gone by the end of the statement,
    // before the check opens the file.
    ASSERT_TRUE(firebase::AccountStore(firebase::AccountStore::pathIn(project())).open());
    EXPECT_EQ(run(StorageChoice::Quit), true) << "a healthy database";
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(StorageCheckTest, StartingFreshMovesTheDamagedFileAsideAndGoesOn)
{
    writeFile(store(), kGarbage);
    EXPECT_EQ(run(StorageChoice::StartFresh), true);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_TRUE(m_shown[0].text.contains(store()));
    EXPECT_TRUE(m_shown[0].offersFreshStart);
    EXPECT_FALSE(QFile::exists(store()));
    // The damaged bytes must survive whole under the new name; starting fresh moves them and does
    // not delete them.
    EXPECT_EQ(contents(store() + QStringLiteral(".broken-2026-01-05")), kGarbage);

    // The store opens fresh where the damaged one was.
    QObject owner;
    firebase::Firestore fresh(store(), &owner);
    std::optional<Result<void>> written;
    ivra::test::collect(fresh.doc(QStringLiteral("users/u1")).set({ { QStringLiteral("n"), 1 } }), &written);
    ASSERT_TRUE(written.has_value());
    EXPECT_TRUE(*written);
}

TEST_F(StorageCheckTest, QuittingLeavesTheDamagedFileAlone)
{
    writeFile(store(), kGarbage);
    EXPECT_EQ(run(StorageChoice::Quit), false);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(filesInProject(), QStringList { QStringLiteral("firestore.sqlite") });
    EXPECT_EQ(contents(store()), kGarbage);
    EXPECT_TRUE(m_logs.contains(QStringLiteral("IvraAI could not start: ") + store() + QStringLiteral(" is damaged")));
}

TEST_F(StorageCheckTest, ReadOnlyDatabaseOffersOnlyToQuit)
{
    const QString accounts = firebase::AccountStore::pathIn(project());
    // Makes a healthy database first, so that the missing write permission is the one thing wrong
    // with it.
    ASSERT_TRUE(firebase::AccountStore(accounts).open());
    const QByteArray before = contents(accounts);
    QFile::setPermissions(accounts, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    EXPECT_EQ(run(StorageChoice::StartFresh), false);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_FALSE(m_shown[0].offersFreshStart);
    EXPECT_TRUE(m_shown[0].text.contains(accounts));
    EXPECT_EQ(contents(accounts), before);
    EXPECT_EQ(filesInProject(), QStringList { QStringLiteral("accounts.sqlite") });
    EXPECT_TRUE(m_logs.contains(accounts + QStringLiteral(" is read-only")));
}

TEST_F(StorageCheckTest, UnwritableFolderIsNamedInTheBoxAndOnStderr)
{
    // A plain file takes the folder's own path, so the folder can neither be created nor written
    // to.
    writeFile(m_dir.filePath(QStringLiteral("project")), "a file where the folder should be");
    EXPECT_EQ(run(StorageChoice::StartFresh), false);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_FALSE(m_shown[0].offersFreshStart);
    EXPECT_TRUE(m_shown[0].text.contains(project()));
    EXPECT_TRUE(
        m_logs.contains(QStringLiteral("IvraAI could not start: Cannot create or write the data folder ") + project()));
}

// Each language has its own title and message, and the path replaces the slot in every one.
TEST_F(StorageCheckTest, BoxSpeaksEveryLanguage)
{
    const QString path = QStringLiteral("/data/IvraAI/p/firestore.sqlite");
    QSet<QString> titles;
    QSet<QString> texts;
    for (const QString &language : i18n::FFLocalizations::languages()) {
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(language));
        for (StorageProblem problem :
            { StorageProblem::Damaged, StorageProblem::ReadOnly, StorageProblem::FolderUnwritable }) {
            const StorageProblemBox box(problem, path);
            EXPECT_TRUE(box.text().contains(path)) << language.toStdString();
            // A slot still in the text would mean that the path was added elsewhere instead of
            // replacing it.
            EXPECT_FALSE(box.text().contains(QStringLiteral("{}"))) << language.toStdString();
            texts.insert(box.text());
            titles.insert(box.windowTitle());
        }
    }
    // Sets drop duplicates, so a language that fell back to another's text would lower the counts.
    // The three problems share one title per language but have a message each: 8 languages would
    // give 8 titles and 24 texts.
    EXPECT_EQ(titles.size(), i18n::FFLocalizations::languages().size());
    EXPECT_EQ(texts.size(), 3 * i18n::FFLocalizations::languages().size());
}

TEST_F(StorageCheckTest, RefusedWritesShowTheKitsErrorMessage)
{
    QWidget window;
    window.resize(400, 700);
    ui::Messenger messenger(&window);
    window.show();
    noticeStoreWriteFailures(&window);

    // The caller's own mistake is the caller's to report.
    std::optional<Result<void>> written;
    ivra::test::collect(
        firebase::Firestore::instance().doc(QStringLiteral("users/none")).update({ { QStringLiteral("n"), 1 } }),
        &written);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(written->error().code, QStringLiteral("not-found"));
    // Gives a message time to appear, so that finding none means something.
    m_env.clock().advance(300);
    EXPECT_EQ(messenger.currentSnackBar(), nullptr);

    writeFile(store(), kGarbage);
    firebase::Firestore broken(store(), &window);
    firebase::Firestore::setInstance(&broken);
    // Called again because it takes no store: the first call was made while another instance was
    // current.
    noticeStoreWriteFailures(&window);
    // Cleared so that the value found below comes from this write and not from the earlier one.
    written.reset();
    ivra::test::collect(broken.doc(QStringLiteral("users/u1")).set({ { QStringLiteral("n"), 1 } }), &written);
    // Put back before the assertions, because a failing one returns at once and would leave the
    // global instance pointing at a local object.
    firebase::Firestore::setInstance(&firebase::FirebaseApp::instance().firestore());
    ASSERT_TRUE(written.has_value());
    EXPECT_FALSE(*written);
    m_env.clock().advance(300);
    auto *label = qobject_cast<QLabel *>(messenger.currentSnackBar());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Something went wrong. Please try again."));
}

TEST_F(StorageCheckTest, UnreadableSettingsAreToldOnce)
{
    QWidget window;
    window.resize(400, 700);
    ui::Messenger messenger(&window);
    window.show();
    noticeUnreadablePreferences(&window);
    m_env.clock().advance(300);
    EXPECT_EQ(messenger.currentSnackBar(), nullptr) << "settings read (or none yet) need no word";

    // A folder at the settings path exists but cannot be read as a file, which sets it apart from
    // settings that were never written.
    const QString folder = m_dir.filePath(QStringLiteral("settings-as-a-folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    Preferences::setInstancePath(folder);
    noticeUnreadablePreferences(&window);
    m_env.clock().advance(300);
    auto *label = qobject_cast<QLabel *>(messenger.currentSnackBar());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(
        label->text(), QStringLiteral("Your settings couldn't be read, so IvraAI is using its defaults for now."));
}

TEST_F(StorageCheckTest, AnUnreadableCloudConfigurationIsToldUntilTheStudentClosesIt)
{
    using firebase::FirebaseApp;
    // Both variables are saved because the configuration and the data are moved into the temporary
    // folder for this test. Later tests in the process would otherwise inherit the change.
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QByteArray savedData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    // The path is asked for after the variables are set, so the file lands in the temporary
    // folder.
    writeFile(FirebaseApp::configFilePath(), "not a plist at all");
    // Initialization still succeeds with a broken file; the problem is reported separately,
    // through unreadableConfiguration().
    ASSERT_TRUE(ivra::test::await(FirebaseApp::initialize()));
    ASSERT_TRUE(FirebaseApp::unreadableConfiguration());

    QWidget window;
    window.resize(400, 700);
    ui::Messenger messenger(&window);
    window.show();
    noticeUnreadableCloudConfiguration(&window);
    m_env.clock().advance(10 * 60 * 1000);
    QWidget *notice = messenger.currentSnackBar();
    ASSERT_NE(notice, nullptr) << "still there after ten minutes";
    // This notice holds a label and a close button, so the label is looked up among its children;
    // in the tests above the snack bar is itself the label.
    const auto *label = notice->findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("The cloud configuration couldn't be read")));
    auto *close = notice->findChild<QAbstractButton *>();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->accessibleName().isEmpty());
    close->click();
    // The clock is not advanced after the click, so closing has to take effect at once.
    EXPECT_EQ(messenger.currentSnackBar(), nullptr);

    // Back to the test's own project, with nothing left to tell.
    QFile::remove(FirebaseApp::configFilePath());
    // Runs while the variables still point at the temporary folder, now without the broken file;
    // they are restored afterwards.
    ASSERT_TRUE(ivra::test::await(FirebaseApp::initialize()));
    for (const auto &[name, saved] : { std::pair { "XDG_CONFIG_HOME", savedConfig }, { "XDG_DATA_HOME", savedData } }) {
        // A null value means the variable was not set, as opposed to set but empty, so it is
        // removed again rather than set to nothing.
        if (saved.isNull())
            qunsetenv(name);
        else
            qputenv(name, saved);
    }
}

} // namespace
} // namespace ivra::app
