// Kills a cloud client mid-write, again and again, with the document service up, and counts the
// writes applied twice. A child process increments one counter, each write awaited, until it is
// killed (SIGKILL at a random moment); the next child starts on the same queue and sends what it
// holds first. At the end a child drains the queue, and the counter is held against the number of
// increments ever queued (the queue's last row id): more means a write was applied twice, fewer
// that one was lost.
//   cloud_kill_trial [kills=50]
#include "awaited.h"

#include <support/emulators/cloud_emulators.h>

#include <firebase/cloud/cloud_documents_maker.h>
#include <firebase/firestore/document_backend.h>
#include <firebase/firestore/firestore.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

using namespace ivra;
using namespace ivra::firebase;

namespace {

const QString kCounter = QStringLiteral("trial/counter");

std::unique_ptr<Firestore> openStore(const QString &dir)
{
    return std::make_unique<Firestore>([dir](Firestore *s) {
        return makeServiceDocuments(s, nullptr, QString::fromLatin1(test::CloudEmulators::kProjectId), dir);
    });
}

// Increments until killed.
int writeForever(const QString &dir)
{
    const auto store = openStore(dir);
    std::printf("writing\n");
    std::fflush(stdout);
    for (;;)
        (void)bench::awaited(store->doc(kCounter).set({ { "n", FieldValue::increment(1) } }, SetOptions::merge()));
}

// Sends what is queued, then prints the counter as the service holds it.
int drainAndRead(const QString &dir)
{
    const auto store = openStore(dir);
    bool settled = false;
    qint64 n = -1;
    Subscription live = store->doc(kCounter).snapshots().listen([&](const DocumentSnapshot &snapshot) {
        settled = !snapshot.metadata.hasPendingWrites && !snapshot.metadata.fromCache;
        n = snapshot.data.value(QStringLiteral("n")).toInt(-1);
    });
    while (!settled)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    std::printf("%lld\n", qlonglong(n));
    return 0;
}

// How many writes were ever queued: ids are never reused.
qint64 queuedEver(const QString &dir)
{
    qint64 last = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("trial"));
        db.setDatabaseName(dir + QStringLiteral("/cloud_writes.sqlite"));
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name = 'writes'")) && query.next())
                last = query.value(0).toLongLong();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("trial"));
    return last;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"--write")
        return writeForever(args[2]);
    if (args.size() == 3 && args[1] == u"--drain")
        return drainAndRead(args[2]);

    const int kills = args.size() > 1 ? args[1].toInt() : 50;
    test::CloudEmulators emulators;
    if (const QString failed = emulators.startDocuments(); !failed.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failed));
        return 1;
    }
    qputenv("FIRESTORE_EMULATOR_HOST", emulators.documentsHost().toUtf8());
    QTemporaryDir dir;
    for (int kill = 0; kill < kills; ++kill) {
        QProcess child;
        child.start(app.applicationFilePath(), { QStringLiteral("--write"), dir.path() });
        if (!child.waitForReadyRead(30000)) {
            std::fprintf(stderr, "the writer did not start\n");
            return 1;
        }
        QThread::msleep(50 + QRandomGenerator::global()->bounded(400));
        child.kill();
        child.waitForFinished();
    }
    QProcess reader;
    reader.start(app.applicationFilePath(), { QStringLiteral("--drain"), dir.path() });
    reader.waitForFinished(10 * 60 * 1000);
    const qint64 counted = reader.readAllStandardOutput().trimmed().toLongLong();
    const qint64 queued = queuedEver(dir.path());
    std::printf("%d kills: %lld writes queued, the counter holds %lld: %lld applied twice, %lld lost\n", kills,
        qlonglong(queued), qlonglong(counted), qlonglong(std::max<qint64>(0, counted - queued)),
        qlonglong(std::max<qint64>(0, queued - counted)));
    return counted == queued ? 0 : 2;
}
