/*
 * Checks the data folder, then the databases reported for it, and asks the student about whatever
 * stands in the way. Questions go through the ask callback, with askStudent as the version that
 * shows the box and waits. Problems are taken one at a time in report order, and the first that is
 * not resolved ends the check.
 */
#include "storage_check.h"

#include "font_steps.h"

#include <i18n/localizations.h>

#include <core/preferences.h>
#include <firebase/database_check.h>

#include <QGuiApplication>

#include <app/app_log.h>
#include <qcoro/qcorosignal.h>

namespace ivra::app {

namespace {

using firebase::DatabaseCheck;
using firebase::DatabaseHealth;

// Called only for unhealthy databases, so whatever is not ReadOnly is worded as damaged.
QString problemReason(DatabaseHealth health, const QString &path)
{
    return path
        + (health == DatabaseHealth::ReadOnly ? QStringLiteral(" is read-only") : QStringLiteral(" is damaged"));
}

} // namespace

void logCouldNotStart(const QString &reason)
{
    log(lcApp(), QStringLiteral("IvraAI could not start: ") + reason);
}

QCoro::Task<bool> checkStorage(QString projectDir, StorageAsk ask)
{
    if (const Result<void> folder = DatabaseCheck::ensureWritableFolder(projectDir); !folder) {
        logCouldNotStart(folder.error().message);
        StorageProblemBox box(StorageProblem::FolderUnwritable, projectDir);
        // The answer is ignored because no choice makes the folder writable. The box lives in the
        // coroutine frame, so it outlasts the wait.
        co_await ask(&box);
        co_return false;
    }
    const std::vector<firebase::DatabaseReport> reports = DatabaseCheck::checkProject(projectDir);
    for (const firebase::DatabaseReport &report : reports) {
        // A missing database passes like a healthy one, since there is no file to be damaged or
        // read-only.
        if (report.health == DatabaseHealth::Ok || report.health == DatabaseHealth::Missing)
            continue;
        const StorageProblem problem
            = report.health == DatabaseHealth::ReadOnly ? StorageProblem::ReadOnly : StorageProblem::Damaged;
        StorageProblemBox box(problem, report.path);
        // Both conditions are needed: even if ask answers StartFresh for a read-only database,
        // start-up ends and the file is not moved.
        if (co_await ask(&box) != StorageChoice::StartFresh || problem != StorageProblem::Damaged) {
            logCouldNotStart(problemReason(report.health, report.path));
            co_return false;
        }
        // If the move fails the damaged file is still in place, so start-up ends rather than
        // opening it.
        const Result<QString> moved = DatabaseCheck::moveAside(report.path);
        if (!moved) {
            logCouldNotStart(moved.error().message);
            co_return false;
        }
        log(lcApp(), QStringLiteral("Moved the damaged database aside to ") + *moved);
    }
    co_return true;
}

QCoro::Task<StorageChoice> askStudent(StorageProblemBox *box)
{
    prepareFirstScreenFonts();
    // The app's window does this again once it exists; the box comes first.
    const i18n::Locale wanted = i18n::FFLocalizations::getStoredLocale(Preferences::instance())
                                    .value_or(i18n::FFLocalizationsDelegate::fromQLocale(QLocale::system()));
    i18n::FFLocalizationsDelegate::load(i18n::FFLocalizationsDelegate::resolve(wanted));
    // Closing the only window would otherwise end the app before its own window opens.
    const bool quitOnClose = QGuiApplication::quitOnLastWindowClosed();
    QGuiApplication::setQuitOnLastWindowClosed(false);
    // open() returns at once, and the wait for finished leaves the event loop running without a
    // nested exec().
    box->open();
    co_await qCoro(box, &QDialog::finished);
    QGuiApplication::setQuitOnLastWindowClosed(quitOnClose);
    co_return box->choice();
}

} // namespace ivra::app
