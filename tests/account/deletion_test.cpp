/*
 * Drives the deletion of an account from the settings page to its end, then checks what is left in
 * the stores, on disk and on screen. A typical test signs in through the fixture, opens the sheet,
 * goes on to the question, confirms there, and lets pending work settle before it looks. The
 * fixture class supplies these steps, along with a way to make the account store fail and a way to
 * start the app again on the same folder. Environment variables, the clock, the language and the
 * stores are shared with whatever runs next, so tests put back what they change. Two tests at the
 * end work without the fixture: one starts a second test process, the other measures the buttons
 * of a dialog.
 */
#include "settings_fixture.h"
#include "support/text_fit.h"
#include "ui/navigation/ui_test_support.h"

#include "account/deletion_steps.h"

#include <account/account_texts.h>
#include <account/deleteacocunt_widget.h>
#include <account/deletealert_widget.h>
#include <account/settings_actions.h>
#include <app/owed_deletions_at_start.h>
#include <app/student_traces.h>
#include <backend/auth/account_deletion.h>
#include <backend/auth/pending_email_change.h>
#include <backend/queries.h>
#include <backend/records/flashcards_record.h>
#include <backend/records/quizzes_record.h>
#include <backend/records/recording_record.h>
#include <chat/engine/conversations.h>
#include <i18n/text_pick.h>
#include <lectures/api/lecture_spool.h>
#include <lectures/engine/audio_cache.h>
#include <sign_in/auth_form.h>
#include <sign_in/auth_page.h>
#include <solve/solving/solve_ledger.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/sheets/confirm.h>
#include <ui_kit/sheets/dialog_frame.h>
#include <ui_kit/sheets/ghost_button.h>

#include <ui/layout/app_direction.h>
#include <ui/text/app_fonts.h>
#include <ui/text/icons.h>

#include <firebase/firestore/firestore.h>
#include <firebase/storage.h>

#include <core/preferences.h>
#include <core/temp_folder.h>

#include <QDirIterator>
#include <QLineEdit>
#include <QProcess>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>

namespace ivra::account::test {
namespace {

// Looked for inside the snack bar's text with contains(), so other words may stand around it, but
// this sentence itself must match the app's wording exactly.
const QString kRecentLoginText
    = QStringLiteral("Too long since most recent sign in. Sign in again before deleting your account.");

// Adds to the settings fixture the steps that deletion tests share. The usual order is
// openSignedIn(), then askToDelete(), then the question's button or its remove(), then settle()
// before the expectations.
class DeletionTest : public SettingsTest {
protected:
    // The sheet's button with this label, main or outlined; null when none.
    kit::IvraPressable *sheetButton(const char *key) const
    {
        // The button is found by its text in the language now loaded, so callers pass the key of a
        // text and not the text itself.
        const QString label = i18n::FFLocalizations::of().getText(QString::fromLatin1(key));
        // The main buttons are tried first and the outlined ones after. A caller that cares which
        // kind it got casts the result, as the test for keeping the account does.
        if (kit::IvraGlowButton *main = button(label))
            return main;
        // isVisibleTo() asks whether the button would show if the router did, so this also works
        // in tests that do not show the window. It skips hidden buttons with the same label.
        for (kit::IvraGhostButton *b : m_router->findChildren<kit::IvraGhostButton *>())
            if (b->label() == label && b->isVisibleTo(m_router))
                return b;
        return nullptr;
    }

    // Through the sheet to the last question; the question's widget.
    QPointer<DeletealertWidget> askToDelete()
    {
        // The task ends only when the student has answered, so it is kept in a member: tests ask
        // it later whether the deletion came to its end.
        m_deleting = page()->deleteAccount();
        settle();
        EXPECT_TRUE(shown<DeleteacocuntWidget>());
        kit::IvraPressable *goOn = sheetButton("4wkd3521");
        // An ASSERT cannot be used here, since it returns no value from a function that must
        // return one. The failure is recorded instead and the null button skipped, which leaves
        // the caller with a null question to assert on.
        EXPECT_TRUE(goOn);
        if (goOn)
            goOn->click();
        settle();
        EXPECT_FALSE(shown<DeleteacocuntWidget>());
        // A QPointer turns null when the widget is destroyed, so callers can hold it across the
        // closing of the question and test it afterwards.
        return shown<DeletealertWidget>();
    }

    // Makes the embedded account store refuse to remove accounts, as a full disk would.
    void refuseAccountRemoval()
    {
        // The database is searched for below the data folder, so its exact place need not be
        // known. hasNext() is asserted first because next() is called on the strength of it.
        QDirIterator files(dataDir(), { "accounts.sqlite" }, QDir::Files, QDirIterator::Subdirectories);
        ASSERT_TRUE(files.hasNext());
        {
            // The inner block ends the lives of the query and the database handle before
            // removeDatabase() runs. Qt warns that the connection is still in use when a handle
            // outlives that call.
            auto db = QSqlDatabase::addDatabase("QSQLITE", "refuse-removal");
            db.setDatabaseName(files.next());
            ASSERT_TRUE(db.open());
            QSqlQuery trigger(db);
            // The trigger is stored in the database file, so it outlives restart() and holds until
            // it is dropped. It aborts deletes from this one table, while reading and inserting
            // still work: another student can sign up meanwhile.
            ASSERT_TRUE(trigger.exec("CREATE TRIGGER refuse BEFORE DELETE ON accounts "
                                     "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END"));
        }
        QSqlDatabase::removeDatabase("refuse-removal");
    }

    // The app's next start, as after a kill: the same folder, the account signed in as it was
    // left, the app's start-up resuming what was owed.
    void restart()
    {
        // The widgets go first, while the app they were built on still exists. emplace() then
        // replaces that app with a new one on the same folder, and m_app has to be pointed at the
        // new one.
        delete m_router;
        m_app = &m_firebase.emplace(dataDir()).app();
        // Set again because the Auth object is new. The low count keeps password hashing quick in
        // tests.
        auth().setPasswordHashIterations(10);
        // Awaited to the end before anything else runs, so that callers see the state after the
        // resumed deletion and not one midway.
        await(app::resumeOwedDeletions());
        settle();
    }

    // What is left of the account with this uid: its documents, its stored file, it signing in,
    // its spool and its deletion still owed. Empty when nothing.
    QStringList leftOf(const QString &uid, const QStringList &documents, const QString &file)
    {
        // Findings are gathered in a list instead of being asserted one by one, so that a
        // comparison with an empty list names everything left over at once.
        QStringList left;
        for (const QString &path : documents)
            if (await(firebase::Firestore::instance().doc(path).get())->exists)
                left << path;
        if (await(firebase::Storage::instance().ref(file).getMetadata()).ok())
            left << file;
        // This must come before the sign-in attempt below, which would itself make a user current.
        if (auth().currentUser())
            left << QStringLiteral("signed in");
        // Whether the account exists is tested by signing in with the fixture's address and
        // password, so this method fits only accounts made with those. When the sign-in works it
        // is undone at once, which means a caller ends up signed out.
        if (await(auth().signInWithEmailAndPassword(kEmail, kPassword)).ok()) {
            left << QStringLiteral("the account");
            (void)await(auth().signOut());
        }
        if (QFileInfo::exists(lectures::ivraLectureSpoolFolder(uid)))
            left << QStringLiteral("the spool");
        // The whole list is looked at, not just the entries for this uid, so a deletion owed for
        // another account would show here too.
        if (!backend::OwedDeletions::of(*m_app).all().empty())
            left << QStringLiteral("owed");
        return left;
    }

    // Holds the deletion that the settings page is running. Empty until a test starts one;
    // isReady() then tells whether it has finished.
    std::optional<QCoro::Task<>> m_deleting;
};

// The plain path, confirmed by a click on the real button. The address and password are tried once
// more at the end, through the app's own sign-in, to show that the account is gone and not just
// signed out.
TEST_F(DeletionTest, TheAccountGoesAndTheAppMovesOnToTheSignedOutStart)
{
    openSignedIn();
    QPointer<DeletealertWidget> alert = askToDelete();
    ASSERT_TRUE(alert);
    alert->deleteButton()->click();
    // After the click the question may already be gone or still be working; both are right. What
    // must not happen is a question that stays open and idle.
    EXPECT_TRUE(!alert || alert->isBusy());
    settle();
    EXPECT_FALSE(auth().currentUser());
    EXPECT_FALSE(backend::Session::instance().loggedIn());
    EXPECT_EQ(location(), "/welcomepage1Copy");
    EXPECT_FALSE(shell::AppStateNotifier::instance().pendingLocation()) << "nothing to return to after a sign-in";
    EXPECT_EQ(
        backend::test::outcome(await(app::appServices().auth.signInWithEmail(m_notice, kEmail, kPassword))), "none");
}

TEST_F(DeletionTest, TheMainButtonOfTheSheetKeepsTheAccount)
{
    const QString uid = openSignedIn();
    m_deleting = page()->deleteAccount();
    settle();
    ASSERT_TRUE(shown<DeleteacocuntWidget>());
    kit::IvraPressable *stay = sheetButton("13wcoda2");
    // sheetButton() returns either kind of button, so the cast is what proves that the outlined
    // one was not picked.
    ASSERT_TRUE(qobject_cast<kit::IvraGlowButton *>(stay)) << "staying is the main button";
    stay->click();
    settle();
    EXPECT_FALSE(shown<DeleteacocuntWidget>());
    EXPECT_FALSE(shown<DeletealertWidget>()) << "no step toward deleting";
    // The settings page's task must end with the sheet when the student stays, instead of waiting
    // for a question that does not come.
    EXPECT_TRUE(m_deleting->isReady());
    EXPECT_EQ(backend::Session::instance().uid(), uid);
    EXPECT_EQ(location(), "/accountsetting");
}

// Closing the sheet builds the settings again behind it: the student, scrolled down to "Delete
// account", stays there, whether they keep the account or go on to the question.
TEST_F(DeletionTest, SettingsKeepTheirPlaceBehindTheSheetAndTheQuestion)
{
    // Here asks tells whether the question must follow the button: pressing the first closes the
    // sheet and ends there, pressing the second leads on to the question.
    const struct {
        const char *name;
        const char *button;
        bool asks;
    } cases[] = {
        { "staying", "13wcoda2", false },
        { "going on to the question", "4wkd3521", true },
    };
    // The window is low enough for the settings to need scrolling, and it is shown so that the
    // layout gives the scroll bar its range. Without a range the offset would be 0 before and
    // after, and the comparison would prove nothing.
    m_window.resize(430, 600);
    m_window.show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        openSignedIn();
        const QPointer<AccountsettingWidget> settings = page();
        // The scroll bar is looked up afresh at each use because the page's content is built again
        // behind the sheet. A pointer taken before that could refer to a widget that is gone.
        const auto bar = [&settings] { return settings->findChild<QScrollArea *>()->verticalScrollBar(); };
        ASSERT_GT(bar()->maximum(), 0) << "a page taller than the window";
        bar()->setValue(bar()->maximum());
        const int offset = bar()->value();

        m_deleting = settings->deleteAccount();
        settle();
        kit::IvraPressable *choice = sheetButton(c.button);
        ASSERT_TRUE(choice);
        choice->click();
        settle();
        // The settings widget itself must survive the rebuild. The lambda above reads through this
        // pointer, so it is checked before the offset is.
        ASSERT_TRUE(settings);
        EXPECT_EQ(bool(shown<DeletealertWidget>()), c.asks);
        EXPECT_EQ(bar()->value(), offset);
        if (c.asks) {
            // Escape answers the question without deleting, so the account is still there for
            // removeAccount() below.
            QTest::keyClick(shown<DeletealertWidget>(), Qt::Key_Escape);
            settle();
            EXPECT_FALSE(shown<DeletealertWidget>());
            EXPECT_EQ(bar()->value(), offset) << "and after the question";
        }
        // Neither case deletes the account, so it is removed here and the next round starts anew.
        removeAccount();
    }
}

TEST_F(DeletionTest, TheStudentsDocumentsFilesSpoolAndSettingsGoWithTheAccount)
{
    // The spool lives in the data folder: a temporary one here.
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    // Set before the sign-in and before the spool folder is asked for, since that folder's place
    // is worked out from this variable.
    qputenv("XDG_DATA_HOME", path(QStringLiteral("xdg-data")).toLocal8Bit());
    // The guard runs on each way out, a failed ASSERT included. A null value means the variable
    // was not set before, which differs from set but empty, so it is unset again and not written
    // as an empty string.
    const auto restoreDataHome = qScopeGuard(
        [&] { savedDataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", savedDataHome); });
    const QString uid = openSignedIn();
    const Value me(DocumentReference { QStringLiteral("users/") + uid });
    const Value other(DocumentReference { QStringLiteral("users/someone-else") });
    firebase::Firestore &store = firebase::Firestore::instance();
    // One row for each way a document names its owner: a reference in userID or userRef, or a
    // plain string in uid. Rows with theirs set must go; the others belong to someone else and
    // must stay, which catches a deletion that reaches too far.
    const struct {
        const char *path;
        ValueMap data;
        bool theirs;
    } documents[] = {
        { "recording/mine", { { "userID", me } }, true },
        { "recording/other", { { "userID", other } }, false },
        { "flashcards/mine", { { "userRef", me } }, true },
        { "flashcards/live", { { "uid", uid } }, true },
        { "Quizzes/mine", { { "userRef", me } }, true },
        { "Quizzes/other", { { "uid", QStringLiteral("someone-else") } }, false },
        { "ivraProblems/mine", { { "uid", uid } }, true },
        { "conversations/mine", { { "userRef", me } }, true },
        { "conversations/other", { { "userRef", other } }, false },
    };
    for (const auto &d : documents)
        ASSERT_TRUE(await(store.doc(QString::fromLatin1(d.path)).set(d.data)).ok()) << d.path;
    // This document lies below the user document. In Firestore, deleting a document leaves its
    // subcollections in place, so the lesson needs its own check.
    const firebase::DocumentRef lesson
        = store.doc(QStringLiteral("users/") + uid + QStringLiteral("/whiteboard_live/current"));
    ASSERT_TRUE(await(lesson.set({ { "status", "done" } })).ok());
    // The second path holds no uid, only the id of recording/mine, so it can be found just through
    // that record. The third belongs to recording/other and has to survive.
    const QString files[] = { QStringLiteral("users/") + uid + QStringLiteral("/uploads/1.jpg"),
        QStringLiteral("lectures/mine/audio/chunk_001.wav"), QStringLiteral("lectures/other/audio/chunk_001.wav") };
    for (const QString &file : files)
        ASSERT_TRUE(await(firebase::Storage::instance().ref(file).putData("x").result()).ok());
    const QString spool = lectures::ivraLectureSpoolFolder(uid);
    // Makes sure the folder really lies in the temporary place before anything is erased. Were the
    // variable ignored, the test would stop here and leave the real data folder alone.
    ASSERT_TRUE(spool.startsWith(path(QStringLiteral("xdg-data"))));
    ASSERT_TRUE(QDir().mkpath(spool + QStringLiteral("/lectures/mine/audio")));
    base::FFAppState::instance().setUserName(QStringLiteral("Lina"));
    Preferences::instance().setString(QStringLiteral("ivra_country"), QStringLiteral("JO"));

    QPointer<DeletealertWidget> alert = askToDelete();
    ASSERT_TRUE(alert);
    // The removal is started directly and awaited, where the first test clicks the button. When
    // waitFor() returns the task is done, and settle() then lets the closing and the change of
    // page happen.
    QCoro::waitFor(alert->remove());
    settle();
    ASSERT_FALSE(auth().currentUser());

    // The expected value is the opposite of theirs: recording/mine must not exist and
    // recording/other must, both checked by the same line.
    for (const auto &d : documents)
        EXPECT_EQ(await(store.doc(QString::fromLatin1(d.path)).get())->exists, !d.theirs) << d.path;
    EXPECT_FALSE(await(lesson.get())->exists);
    EXPECT_FALSE(await(store.doc(QStringLiteral("users/") + uid).get())->exists) << "the user document";
    EXPECT_FALSE(await(firebase::Storage::instance().ref(files[0]).getMetadata()).ok());
    EXPECT_FALSE(await(firebase::Storage::instance().ref(files[1]).getMetadata()).ok());
    EXPECT_TRUE(await(firebase::Storage::instance().ref(files[2]).getMetadata()).ok()) << "another's lecture";
    EXPECT_FALSE(QFileInfo::exists(spool));
    EXPECT_EQ(base::FFAppState::instance().userName(), QString());
    // Either state will do: the key is gone, or it is there with an empty string. What fails is a
    // name that is still stored.
    EXPECT_FALSE(Preferences::instance().contains(QStringLiteral("ff_userName"))
        && !Preferences::instance().getString(QStringLiteral("ff_userName"))->isEmpty());
    EXPECT_FALSE(Preferences::instance().contains(QStringLiteral("ivra_country")));
}

TEST_F(DeletionTest, NothingOfTheStudentStaysOnDisk)
{
    // Every folder the app writes to inside the test's own, the temporary one too.
    const char *const homes[] = { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "TMPDIR" };
    std::vector<std::pair<const char *, QByteArray>> saved;
    // The folders are made before the variables point to them, and all of this comes before the
    // sign-in, so that what the app writes from then on lands where the scan at the end looks.
    for (const char *name : homes) {
        saved.emplace_back(name, qgetenv(name));
        ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(name))));
        qputenv(name, path(QString::fromLatin1(name)).toLocal8Bit());
    }
    const auto restore = qScopeGuard([&] {
        for (const auto &[name, value] : saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    });

    const QString uid = openSignedIn();
    const DocumentReference me { QStringLiteral("users/") + uid };
    // What the student typed, each once.
    const QString name = QStringLiteral("Quillon Marbery");
    const QString university = QStringLiteral("Vexmoor Institute");
    const QString major = QStringLiteral("Glaciology of Zarnia");
    const QString question = QStringLiteral("why do vortigan crystals hum");
    const QString chatLine = QStringLiteral("explain the plinkett theorem");
    const QString lectureTitle = QStringLiteral("Brastow lecture on tides");
    const QString cardsTitle = QStringLiteral("Ostrava verbs deck");
    const QString newEmail = QStringLiteral("quillon.new@example.com");
    // These texts are searched for in file names and file contents at the end. They are made of
    // invented words, so a hit means a leftover and not a chance match with the app's own data. A
    // new kind of personal data needs its text added here and written somewhere below.
    const QStringList typed { kEmail, uid, name, university, major, question, chatLine, lectureTitle, cardsTitle,
        newEmail };

    // The profile: name, onboarding answers, an address change waiting, a password reset.
    saveUserName(base::FFAppState::instance(), name);
    ASSERT_TRUE(await(auth().updateDisplayName(name)).ok());
    // The user document the app's sign-up writes (the fixture signs up below the app).
    ASSERT_TRUE(
        await(backend::maybeCreateUser(&firebase::FirebaseApp::instance(), &*m_clock, *auth().currentUser(), true))
            .ok());
    // update() fails on a document that does not exist, so this has to follow maybeCreateUser().
    // The name is now held by the preferences, the account and the user document.
    const Result<void> renamed = await(backend::Session::instance().reference()->update({ { "display_name", name } }));
    ASSERT_TRUE(renamed.ok()) << renamed.error().toString().toStdString();
    base::FFAppState::instance().setStudentsMajor(major);
    Preferences &prefs = Preferences::instance();
    prefs.setString(QStringLiteral("ivra_uni"), university);
    prefs.setString(QStringLiteral("ivra_country"), QStringLiteral("JO"));
    prefs.setString(QString::fromLatin1(backend::kPendingEmailChangePrefix) + uid,
        Value(ValueMap { { "email", newEmail } }).toJsonText());
    ASSERT_TRUE(await(auth().sendPasswordResetEmail(kEmail)).ok());
    // A solve, its start and its answer.
    const Result<solve::SolveStart> start
        = await(solve::recordSolveStart(&firebase::FirebaseApp::instance(), &backend::Session::instance(), &*m_clock));
    ASSERT_TRUE(start.ok());
    // The answer is recorded against the start made just above, so the two calls cannot change
    // places. Its text contains the question, which the scan looks for.
    ASSERT_TRUE(await(solve::recordSolveAnswer(&firebase::FirebaseApp::instance(), &backend::Session::instance(),
                          &*m_clock, *start, QStringLiteral("Answer to ") + question))
                    .ok());
    // A chat.
    auto asked = std::make_shared<chat::IvraChatMessage>();
    asked->text = chatLine;
    const std::optional<ValueMap> conversation = chat::ivraConversationDocument(
        { asked }, std::nullopt, me, Timestamp { m_clock->nowMicros() }, Timestamp { m_clock->nowMicros() });
    ASSERT_TRUE(conversation);
    ASSERT_TRUE(
        await(chat::ivraNewConversationRef(firebase::FirebaseApp::instance().firestore()).set(*conversation)).ok());
    // The whiteboard's ideas and live lesson.
    prefs.setStringList(QStringLiteral("wb_ideas_") + uid + QStringLiteral("_en"), { question, question, question });
    firebase::Firestore &store = firebase::Firestore::instance();
    ASSERT_TRUE(await(store.doc(QStringLiteral("users/") + uid + QStringLiteral("/whiteboard_live/current"))
                          .set({ { "question", question } }))
                    .ok());
    // Flashcards, a quiz, a lecture with its audio, an uploaded photo.
    ASSERT_TRUE(await(backend::FlashcardsRecord::collection(firebase::Firestore::instance())
                          .doc()
                          .set(backend::createFlashcardsRecordData(
                              { .subject = cardsTitle, .uid = uid, .fullCardDetails = question, .userRef = me })))
                    .ok());
    ASSERT_TRUE(await(backend::QuizzesRecord::collection(firebase::Firestore::instance())
                          .doc()
                          .set(backend::createQuizzesRecordData({ .uid = uid, .userRef = me })))
                    .ok());
    // The reference is kept because its id becomes part of the audio's path: the stored file is
    // tied to the lecture by that id and by nothing else in the path.
    const firebase::DocumentRef lecture = backend::RecordingRecord::collection(firebase::Firestore::instance()).doc();
    ASSERT_TRUE(await(lecture.set(backend::createRecordingRecordData({ .title = lectureTitle, .userID = me }))).ok());
    // Its audio, uploaded, played (so downloaded into the cache) and still waiting in the spool.
    const QByteArray audio = question.toUtf8().repeated(20);
    // The audio is the question's text repeated twenty times. A copy left behind in the store, the
    // cache or the spool is then found by the same text search as the rest.
    const firebase::StorageRef chunk = firebase::Storage::instance().ref(
        QStringLiteral("lectures/") + lecture.id() + QStringLiteral("/audio/chunk_001.wav"));
    ASSERT_TRUE(await(chunk.putData(audio).result()).ok());
    const Result<QString> link = await(chunk.getDownloadURL());
    ASSERT_TRUE(link.ok());
    lectures::LectureAudioCache cache(lectures::defaultAudioCacheFolder(), nullptr);
    ASSERT_TRUE(await(cache.downloadAndCache(*link, false)).ok());
    // Shows that the cache lies inside the folder scanned at the end. A cache elsewhere would
    // escape the scan, and the test would pass without having looked at it.
    ASSERT_TRUE(QFileInfo(cache.folder()).absoluteFilePath().startsWith(dataDir()));
    QFile spooled(lectures::ivraLectureSpoolFolder(uid) + QStringLiteral("/chunk_000002.wav.part"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(spooled).absolutePath()));
    ASSERT_TRUE(spooled.open(QIODevice::WriteOnly) && spooled.write(audio) == audio.size());
    spooled.close();
    ASSERT_TRUE(await(firebase::Storage::instance()
                          .ref(QStringLiteral("users/") + uid + QStringLiteral("/uploads/1.jpg"))
                          .putData(chatLine.toUtf8())
                          .result())
                    .ok());
    // The file on disk must be up to date before it is cut, or the copy set aside would lack the
    // texts written above.
    prefs.flush();
    // The preferences once found cut short: the file went aside whole, name and answers in it.
    {
        QFile file(prefs.filePath());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Cutting at the last closing brace drops it and what follows, so {"a":1} becomes {"a":1
        // and no longer parses as JSON. The values before it stay in the file, which is what makes
        // the set-aside copy worth searching for.
        ASSERT_TRUE(file.resize(file.readAll().lastIndexOf('}')));
    }
    // Reloading meets the damaged file. The two checks below show that exactly one copy was set
    // aside and that the university can still be read, so the deletion has two places to clear and
    // not one.
    prefs.reload();
    ASSERT_EQ(QDir(dataDir()).entryList({ QStringLiteral("preferences.json.broken-*") }).size(), 1);
    ASSERT_EQ(prefs.getString(QStringLiteral("ivra_uni")), university);
    // A voice question, a spoken answer and a rendered PDF left in the app's temporary folder, as
    // when the app was stopped while they were in use (text stands in for the sound).
    const Result<QString> temp = ownTempFolder();
    ASSERT_TRUE(temp.ok() && temp->startsWith(path(QStringLiteral("TMPDIR"))));
    // One of the names contains the lecture's title, so a file that stays behind would be caught
    // by its name as well as by its contents.
    for (const QString &name : { QStringLiteral("wb_q_1.wav"), QStringLiteral("wb_1_0.mp3"),
             lectureTitle + QStringLiteral(" - IvraAI.pdf") }) {
        QFile left(*temp + u'/' + name);
        ASSERT_TRUE(left.open(QIODevice::WriteOnly) && left.write(question.toUtf8()) > 0);
    }

    QPointer<DeletealertWidget> alert = askToDelete();
    ASSERT_TRUE(alert);
    QCoro::waitFor(alert->remove());
    settle();
    ASSERT_FALSE(auth().currentUser());

    int scanned = 0;
    // Hidden and system entries are asked for by flag because QDirIterator leaves them out
    // otherwise, and a leftover in a dot file counts as much as one elsewhere.
    QDirIterator files(dataDir(), QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray bytes = in.readAll();
        ++scanned;
        // The raw bytes are searched, not the records. SQLite can keep deleted text in freed pages
        // that no query returns, and such text counts as left over here. The second search covers
        // text stored as UTF-16: the question has 28 characters, so 56 bytes are looked for.
        for (const QString &text : typed) {
            EXPECT_FALSE(file.contains(text)) << file.toStdString() << " is named after " << text.toStdString();
            EXPECT_FALSE(bytes.contains(text.toUtf8())) << file.toStdString() << " holds " << text.toStdString();
            EXPECT_FALSE(bytes.contains(QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2)))
                << file.toStdString() << " holds " << text.toStdString() << " in UTF-16";
        }
    }
    // Guards against an empty scan: with no files to read, the checks above would pass without
    // having tested anything.
    EXPECT_GT(scanned, 3) << "the databases and the preferences are still there";
}

TEST_F(DeletionTest, FailuresKeepTheStudentSignedInOnSettingsWithTheMessage)
{
    // Refused before anything went: the student keeps the account, signed in.
    const struct {
        const char *name;
        bool recentLoginTooOld;
        QString message;
    } cases[] = {
        { "sign-in too old", true, kRecentLoginText },
        { "deletion cannot be noted", false, "Error: Cannot replace" },
    };
    for (const auto &c : cases) {
        const QString uid = openSignedIn();
        // The list of owed deletions is a file of this name, and the deletion has to be noted
        // there before anything is erased. A folder in its place makes that note fail.
        const QString owedList = m_app->projectDir() + QStringLiteral("/owed_deletions.json");
        // One millisecond past the limit is enough to make the sign-in too old. Moving the clock
        // keeps the account and its session otherwise as they were.
        if (c.recentLoginTooOld)
            m_clock->advance(firebase::Auth::kRecentLoginMs + 1);
        else
            ASSERT_TRUE(QDir().mkpath(owedList)); // a folder where the list goes
        // The folder must go again, or later deletions could not be noted either. In the case that
        // makes no folder there is nothing to remove and this does no harm.
        const auto removeFolder = qScopeGuard([&] { QDir(owedList).removeRecursively(); });
        base::FFAppState::instance().setUserName(QStringLiteral("Lina"));
        QPointer<DeletealertWidget> alert = askToDelete();
        ASSERT_TRUE(alert) << c.name;
        QCoro::Task<> removing = alert->remove();
        QCoro::waitFor(std::move(removing));
        // Checked before settle(): the question must still exist right after the failure, with its
        // busy state taken back, and it closes only once pending events have run.
        ASSERT_TRUE(alert) << c.name << ": still closing";
        EXPECT_FALSE(alert->isBusy()) << c.name;
        EXPECT_FALSE(alert->deleteButton()->isLoading()) << c.name;
        settle();

        EXPECT_FALSE(shown<DeletealertWidget>()) << c.name;
        EXPECT_EQ(backend::Session::instance().uid(), uid) << c.name;
        EXPECT_EQ(location(), "/accountsetting") << c.name;
        EXPECT_TRUE(snackBarText().contains(c.message)) << c.name << ": " << snackBarText().toStdString();
        EXPECT_EQ(bool(button(deletion::_x(QStringLiteral("relogin")))), c.recentLoginTooOld)
            << c.name << ": the offer to sign in again";
        // With a sign-in that is too old, the offer to sign in again is still open at this point,
        // so the end of the task is expected just in the other case.
        if (!c.recentLoginTooOld) {
            EXPECT_TRUE(m_deleting->isReady()) << c.name;
        }
        EXPECT_EQ(base::FFAppState::instance().userName(), "Lina") << c.name << ": nothing erased";

        // A later sign-out still refreshes the router as usual.
        EXPECT_TRUE(shell::AppStateNotifier::instance().refreshOnAuthChange()) << c.name;
        if (c.recentLoginTooOld)
            removeAccount();
    }
}

TEST_F(DeletionTest, SigningInAgainComesBackToSettings)
{
    openSignedIn();
    // Makes the first attempt fail for its age, which is what brings up the offer to sign in
    // again.
    m_clock->advance(firebase::Auth::kRecentLoginMs + 1);
    QPointer<DeletealertWidget> alert = askToDelete();
    ASSERT_TRUE(alert);
    QCoro::waitFor(alert->remove());
    settle();
    kit::IvraGlowButton *again = button(deletion::_x(QStringLiteral("relogin")));
    ASSERT_TRUE(again);
    again->click();
    settle();
    // Accepting the offer signs the student out and remembers the settings as the place to return
    // to. That pending location is what the sign-in further down must follow.
    EXPECT_FALSE(backend::Session::instance().loggedIn());
    EXPECT_EQ(location(), "/login2");
    EXPECT_EQ(shell::AppStateNotifier::instance().pendingLocation(), "/accountsetting");

    // Through the sign-in page, as the student does it: its own step after signing in must not
    // take the student on to the home tab.
    const auto *routePage = qobject_cast<shell::RoutePage *>(m_router->navigator()->currentRoute()->page());
    // The route's page is a wrapper with the sign-in page inside it, hence two casts. A failure of
    // either gives null, which the ASSERT reports.
    auto *signIn = routePage ? qobject_cast<sign_in::IvraAuthPage *>(routePage->page()) : nullptr;
    ASSERT_TRUE(signIn);
    signIn->form()->emailField()->lineEdit()->setText(kEmail);
    signIn->form()->passwordField()->lineEdit()->setText(kPassword);
    QCoro::waitFor(signIn->emailAction());
    settle();
    ASSERT_TRUE(backend::Session::instance().loggedIn());
    EXPECT_EQ(location(), "/accountsetting");
    // The clock has not moved since the new sign-in, so the same question now goes through.
    QPointer<DeletealertWidget> again2 = askToDelete();
    ASSERT_TRUE(again2);
    QCoro::waitFor(again2->remove());
    settle();
    EXPECT_FALSE(auth().currentUser()) << "a fresh sign-in may delete";
    EXPECT_EQ(location(), "/welcomepage1Copy");
}

// A deletion killed after any of its steps goes on at the next start, before anything shows,
// and nothing of the account is left: not the account, its data or its sign-in.
TEST_F(DeletionTest, ADeletionKilledAfterAnyStepFinishesAtTheNextStart)
{
    const QByteArray savedDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", path(QStringLiteral("xdg-data")).toLocal8Bit());
    const auto restoreDataHome = qScopeGuard(
        [&] { savedDataHome.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", savedDataHome); });
    // Each round signs in anew, lets the deletion run up to one kill point and starts the app
    // again. The uid is part of the document ids, so a leftover is traced to its own round.
    for (const ivra::test::DeletionKill &kill : ivra::test::kDeletionKills) {
        const QString uid = openSignedIn();
        const Value me(DocumentReference { QStringLiteral("users/") + uid });
        firebase::Firestore &store = firebase::Firestore::instance();
        const QStringList documents { QStringLiteral("users/") + uid, QStringLiteral("recording/kept-") + uid,
            QStringLiteral("recording/first-") + uid };
        ASSERT_TRUE(await(store.doc(documents[0]).set({ { "uid", uid } })));
        ASSERT_TRUE(await(store.doc(documents[1]).set({ { "userID", me } })));
        ASSERT_TRUE(await(store.doc(documents[2]).set({ { "userID", me } })));
        const QString file = QStringLiteral("users/") + uid + QStringLiteral("/uploads/1.jpg");
        ASSERT_TRUE(await(firebase::Storage::instance().ref(file).putData("x").result()));
        ASSERT_TRUE(QDir().mkpath(lectures::ivraLectureSpoolFolder(uid)));

        ivra::test::runDeletionSteps(kill.steps, uid, store.doc(documents[2]));
        restart();

        // leftOf() must find nothing, whichever step was the last to run. The message names the
        // step, since the rounds share this line.
        EXPECT_EQ(leftOf(uid, documents, file), QStringList()) << "killed after " << kill.after;
    }
}

// A deletion that cannot finish (here the account store refuses to remove the account) never
// leaves the student signed in to what is left: they are signed out and told, each start tells
// them again, and their next sign-in finishes it instead of signing in.
TEST_F(DeletionTest, ADeletionThatCannotFinishSignsOutAndTheNextSignInFinishesIt)
{
    const QString uid = openSignedIn();
    const QString lecture = QStringLiteral("recording/mine");
    ASSERT_TRUE(await(firebase::Firestore::instance().doc(lecture).set(
        { { "userID", Value(DocumentReference { QStringLiteral("users/") + uid }) } })));
    refuseAccountRemoval();
    QPointer<DeletealertWidget> alert = askToDelete();
    ASSERT_TRUE(alert);
    QCoro::waitFor(alert->remove());
    settle();
    EXPECT_FALSE(auth().currentUser());
    EXPECT_EQ(location(), "/welcomepage1Copy");
    EXPECT_EQ(snackBarText(), backend::unfinishedDeletionText());
    EXPECT_FALSE(await(firebase::Firestore::instance().doc(lecture).get())->exists) << "the data went";
    // The owed entry has to stay, as it is what the next start and the next sign-in work from.
    ASSERT_EQ(backend::OwedDeletions::of(*m_app).all().size(), 1U);

    // The old message is taken away first, so that the empty text below shows that resuming alone
    // says nothing, and the text after it comes from the notice.
    m_messenger->hideCurrentSnackBar();
    restart();
    ASSERT_EQ(snackBarText(), QString());
    app::noticeUnfinishedDeletion(&m_window);
    EXPECT_EQ(snackBarText(), backend::unfinishedDeletionText()) << "told at the start";

    // Meanwhile another student uses this computer: the settings are theirs now.
    ASSERT_TRUE(await(auth().createUserWithEmailAndPassword(QStringLiteral("noor@example.com"), kPassword)).ok());
    base::FFAppState::instance().setUserName(QStringLiteral("Noor"));
    // The resumed deletion fails again here, since the trigger is still in the database. It must
    // leave the settings alone meanwhile, because they now hold another student's name, and must
    // not sign that student out.
    restart();
    EXPECT_EQ(base::FFAppState::instance().userName(), "Noor");
    EXPECT_TRUE(auth().currentUser());
    ASSERT_EQ(backend::OwedDeletions::of(*m_app).all().size(), 1U);

    {
        // Removes the cause of the failure. The block closes the handle before removeDatabase(),
        // as in refuseAccountRemoval().
        auto db = QSqlDatabase::addDatabase("QSQLITE", "allow-removal");
        db.setDatabaseName(m_app->projectDir() + QStringLiteral("/accounts.sqlite"));
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(QSqlQuery(db).exec("DROP TRIGGER refuse"));
    }
    QSqlDatabase::removeDatabase("allow-removal");
    // The password is right, yet no user comes back: this sign-in finishes the owed deletion.
    // leftOf() below also demands that nobody is signed in, so the other student's session must
    // have ended too.
    EXPECT_EQ(
        backend::test::outcome(await(app::appServices().auth.signInWithEmail(m_notice, kEmail, kPassword))), "none");
    EXPECT_EQ(shownText(), backend::finishedDeletionText());
    EXPECT_EQ(leftOf(uid, { lecture }, QStringLiteral("users/") + uid), QStringList());
}

// A link put where the spool or the audio cache goes is removed itself: what it points at is not
// the app's to erase.
TEST_F(DeletionTest, ALinkInPlaceOfAFolderGoesWithoutWhatItPointsAt)
{
    const char *const homes[] = { "XDG_DATA_HOME", "XDG_CACHE_HOME" };
    std::vector<std::pair<const char *, QByteArray>> saved;
    for (const char *name : homes) {
        saved.emplace_back(name, qgetenv(name));
        qputenv(name, path(QString::fromLatin1(name)).toLocal8Bit());
    }
    const auto restore = qScopeGuard([&] {
        for (const auto &[name, value] : saved)
            value.isNull() ? qunsetenv(name) : qputenv(name, value);
    });
    // No account is needed: the erasing is given a uid and works on folders of this computer, so a
    // made-up uid will do.
    const QString uid = QStringLiteral("linked-student");
    const QString elsewhere = path(QStringLiteral("elsewhere"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    QFile kept(elsewhere + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly) && kept.write("mine") == 4);
    kept.close();
    for (const QString &folder : { lectures::ivraLectureSpoolFolder(uid), lectures::defaultAudioCacheFolder() }) {
        // Just the parent folder is made, because the link itself must take the folder's name, and
        // QFile::link() fails when that name is taken.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
        ASSERT_TRUE(QFile::link(elsewhere, folder)) << folder.toStdString();
    }

    await(app::eraseStudentTraces(uid));

    EXPECT_TRUE(kept.exists());
    // isSymLink() looks at the link itself. exists() would follow it to the target, which has to
    // be there still, and so could not tell a removed link from one whose target is gone.
    EXPECT_FALSE(QFileInfo(lectures::ivraLectureSpoolFolder(uid)).isSymLink());
    EXPECT_FALSE(QFileInfo(lectures::defaultAudioCacheFolder()).isSymLink());
}

// Test programs run side by side, and many delete an account: a deletion in one wipes the lecture
// audio it cached, never the audio another is playing (nor its other folders).
TEST(SideBySideTest, ADeletionInAnotherTestProcessLeavesThisOnesFilesAlone)
{
    // One small file goes into each of the three shared places as this process resolves them: the
    // audio cache, the app's data folder and the temporary folder. The other process must resolve
    // them differently or leave them alone.
    QStringList mine;
    for (const QString &folder : { lectures::defaultAudioCacheFolder(),
             QStandardPaths::writableLocation(QStandardPaths::AppDataLocation), QDir::tempPath() }) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile file(folder + QStringLiteral("/side_by_side.wav"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("RIFF") == 4) << folder.toStdString();
        mine << file.fileName();
    }
    const auto removeMine = qScopeGuard([&] {
        for (const QString &file : mine)
            QFile::remove(file);
    });

    QProcess other;
    other.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same program with a single test that deletes an account. The filter repeats that
    // test's name, so the two must be renamed together: by default GoogleTest exits with 0 when a
    // filter matches nothing.
    other.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=DeletionTest.TheAccountGoesAndTheAppMovesOnToTheSignedOutStart") });
    // Waits without a time limit, as a loaded machine may be slow. The channels are merged so that
    // the message on failure holds the other process's error output as well.
    ASSERT_TRUE(other.waitForFinished(-1));
    ASSERT_EQ(other.exitCode(), 0) << other.readAll().toStdString();

    for (const QString &file : mine)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
}

// The offer to sign in again on a phone, in every language of the app: its buttons show their
// labels whole (a long one takes a smaller size or a second line), never cut with an ellipsis.
TEST(SignInAgainOfferTest, ItsButtonsShowTheirLabelsWholeOnAPhoneInEveryLanguage)
{
    // The widths of the labels depend on the font, so the app's own fonts must be there before
    // anything is laid out.
    ui::registerAppFonts();
    ScopedFakeClock clock;
    for (const char *code : { "en", "ar", "es", "fr", "hi", "zh", "tr", "de" }) {
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QString::fromLatin1(code)));
        // Set after the language is loaded, because ivraIsAr() answers for the current one. Arabic
        // lays the dialog out from right to left.
        ui::setAppDirection(i18n::ivraIsAr() ? Qt::RightToLeft : Qt::LeftToRight);
        for (const int width : { 400, 430 }) {
            SCOPED_TRACE(std::string(code) + " " + std::to_string(width));
            ui::test::TestWindow window;
            window.resize(width, 860);
            ui::Navigator *navigator = ui::test::showNavigator(window);
            auto *home = new QLabel(QStringLiteral("settings"));
            navigator->pushRoute(home, {});
            // The confirmation is left unanswered, so that the dialog stays open while its buttons
            // are looked at.
            std::optional<bool> answer;
            ivra::test::collect(kit::ivraConfirm(home,
                                    { .title = deletion::_x(QStringLiteral("relogin_t")),
                                        .message = deletion::_x(QStringLiteral("relogin_s")),
                                        .icon = icons::round::kErrorOutline,
                                        .confirmLabel = deletion::_x(QStringLiteral("relogin")),
                                        .haptics = nullptr }),
                &answer);
            // Moves the fake clock on, so that the dialog is measured once it has opened and not
            // during its opening.
            ui::test::advance(*clock, 600);
            auto *dialog = navigator->currentRoute()->page()->findChild<kit::IvraDialogFrame *>();
            ASSERT_TRUE(dialog);
            for (auto *button : dialog->findChildren<kit::IvraPressable *>()) {
                // The runs of text are checked, not the label property, which would hold the full
                // text even where the drawing is cut. 0x2026 is the single ellipsis character.
                for (const ivra::test::TextRun &run : ivra::test::textRuns(button))
                    EXPECT_FALSE(run.text.contains(QChar(0x2026))) << "cut: " << run.text.toStdString();
            }
            const QString faults = ivra::test::describeTextFaults(dialog);
            EXPECT_TRUE(faults.isEmpty()) << faults.toStdString();
            // The navigator goes, and its events settle, while the window and answer are still in
            // scope: collect() was given the address of answer.
            delete navigator;
            ui::test::settle();
        }
    }
    // Language and direction hold for the whole process, so English from left to right is put back
    // for the tests that follow.
    i18n::FFLocalizationsDelegate::load(i18n::createLocale(QStringLiteral("en")));
    ui::setAppDirection(Qt::LeftToRight);
}

} // namespace
} // namespace ivra::account::test
