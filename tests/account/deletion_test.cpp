#include "settings_fixture.h"

#include <account/deleteacocunt_widget.h>
#include <account/deletealert_widget.h>

#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace ivra::account::test {
namespace {

const QString kRecentLoginText
    = QStringLiteral("Too long since most recent sign in. Sign in again before deleting your account.");

class DeletionTest : public SettingsTest {
protected:
    // Through the sheet to the last question; the question's widget.
    QPointer<DeletealertWidget> askToDelete()
    {
        m_deleting = page()->deleteAccount();
        settle();
        EXPECT_TRUE(shown<DeleteacocuntWidget>());
        kit::IvraGlowButton *goOn = button(shell::FFLocalizations::of().getText("13wcoda2"));
        EXPECT_TRUE(goOn);
        if (goOn)
            goOn->click();
        settle();
        EXPECT_FALSE(shown<DeleteacocuntWidget>());
        return shown<DeletealertWidget>();
    }

    // Makes the embedded account store refuse to remove accounts, as a full disk would.
    void refuseAccountRemoval()
    {
        QDirIterator files(dataDir(), { "accounts.sqlite" }, QDir::Files, QDirIterator::Subdirectories);
        ASSERT_TRUE(files.hasNext());
        {
            auto db = QSqlDatabase::addDatabase("QSQLITE", "refuse-removal");
            db.setDatabaseName(files.next());
            ASSERT_TRUE(db.open());
            QSqlQuery trigger(db);
            ASSERT_TRUE(trigger.exec("CREATE TRIGGER refuse BEFORE DELETE ON accounts "
                                     "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        }
        QSqlDatabase::removeDatabase("refuse-removal");
    }

    std::optional<QCoro::Task<>> m_deleting;
};

TEST_F(DeletionTest, TheAccountGoesAndTheAppMovesOnToTheSignedOutStart)
{
    openSignedIn();
    QPointer<DeletealertWidget> alert = askToDelete();
    ASSERT_TRUE(alert);
    alert->deleteButton()->click();
    EXPECT_TRUE(!alert || alert->isBusy());
    settle();
    EXPECT_FALSE(auth().currentUser());
    EXPECT_FALSE(backend::loggedIn());
    EXPECT_EQ(location(), "/welcomepage1Copy");
    EXPECT_FALSE(shell::AppStateNotifier::instance().pendingLocation()) << "nothing to return to after a sign-in";
    EXPECT_EQ(backend::test::outcome(
                  await(backend::FirebaseAuthManager::instance().signInWithEmail(m_context, kEmail, kPassword))),
        "none");
}

TEST_F(DeletionTest, FailuresKeepTheStudentSignedInOnSettingsWithTheMessage)
{
    const struct {
        const char *name;
        bool recentLoginTooOld;
        QString message;
    } cases[] = {
        { "sign-in too old", true, kRecentLoginText },
        { "store refuses", false, "Error: database or disk is full" },
    };
    for (const auto &c : cases) {
        const QString uid = openSignedIn();
        if (c.recentLoginTooOld)
            m_clock->advance(firebase::Auth::kRecentLoginMs + 1);
        else
            refuseAccountRemoval();
        QPointer<DeletealertWidget> alert = askToDelete();
        ASSERT_TRUE(alert) << c.name;
        QCoro::Task<> removing = alert->remove();
        QCoro::waitFor(std::move(removing));
        ASSERT_TRUE(alert) << c.name << ": still closing";
        EXPECT_FALSE(alert->isBusy()) << c.name;
        EXPECT_FALSE(alert->deleteButton()->isLoading()) << c.name;
        settle();

        EXPECT_FALSE(shown<DeletealertWidget>()) << c.name;
        EXPECT_EQ(backend::currentUserUid(), uid) << c.name;
        EXPECT_EQ(location(), "/accountsetting") << c.name;
        EXPECT_TRUE(snackBarText().contains(c.message)) << c.name << ": " << snackBarText().toStdString();
        EXPECT_EQ(bool(button("Sign in again")), c.recentLoginTooOld) << c.name << ": the offer to sign in again";
        if (!c.recentLoginTooOld) {
            EXPECT_TRUE(m_deleting->isReady()) << c.name;
        }

        // A later sign-out still refreshes the router as usual.
        EXPECT_TRUE(shell::AppStateNotifier::instance().refreshOnAuthChange()) << c.name;
        if (c.recentLoginTooOld)
            removeAccount();
    }
}

TEST_F(DeletionTest, SigningInAgainComesBackToSettings)
{
    openSignedIn();
    m_clock->advance(firebase::Auth::kRecentLoginMs + 1);
    QPointer<DeletealertWidget> alert = askToDelete();
    ASSERT_TRUE(alert);
    QCoro::waitFor(alert->remove());
    settle();
    kit::IvraGlowButton *again = button("Sign in again");
    ASSERT_TRUE(again);
    again->click();
    settle();
    EXPECT_FALSE(backend::loggedIn());
    EXPECT_EQ(location(), "/login2");
    EXPECT_EQ(shell::AppStateNotifier::instance().pendingLocation(), "/accountsetting");

    ASSERT_TRUE(await(auth().signInWithEmailAndPassword(kEmail, kPassword)).ok());
    settle();
    EXPECT_EQ(location(), "/accountsetting");
    QPointer<DeletealertWidget> again2 = askToDelete();
    ASSERT_TRUE(again2);
    QCoro::waitFor(again2->remove());
    settle();
    EXPECT_FALSE(auth().currentUser()) << "a fresh sign-in may delete";
    EXPECT_EQ(location(), "/welcomepage1Copy");
}

} // namespace
} // namespace ivra::account::test
