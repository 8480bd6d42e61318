// The embedded backend keeps the sign-in in a session file in the project folder and reads it
// back at every start: whatever the file holds, the accounts start without a crash, signed in
// as the one account whose session it names, or signed out with the file gone.
#include "fuzz_check.h"
#include "fuzz_file.h"

#include <firebase/embedded/account_store.h>
#include <firebase/embedded/embedded_auth.h>

#include <core/log.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace ivra;
using namespace ivra::firebase;

namespace {

const QString kUid = QStringLiteral("U1");
// The session the seed corpus names ("c2Vzc2lvbi1zZWNyZXQtMDE=").
const QByteArray kSecret = QByteArrayLiteral("session-secret-01");

// A project folder with one account and its session, and the signing key its first start made,
// copied afresh for each input: a start that refuses a session takes it out of the database.
QString projectTemplate(const QTemporaryDir &root)
{
    const QString dir = root.filePath(QStringLiteral("template"));
    QDir().mkpath(dir);
    {
        AccountStore store(AccountStore::pathIn(dir));
        fuzzCheck(store.open().ok());
        AccountRecord record;
        record.uid = kUid;
        record.email = QStringLiteral("ann@example.com");
        record.password = { QByteArrayLiteral("salt"), QByteArrayLiteral("hash"), 1 };
        fuzzCheck(store.insert(record).ok());
        fuzzCheck(store.addSession(QCryptographicHash::hash(kSecret, QCryptographicHash::Sha256), kUid, 1).ok());
    }
    QFile session(dir + QStringLiteral("/auth_session"));
    fuzzCheck(session.open(QIODevice::WriteOnly));
    session.write("{\"uid\":\"U1\",\"secret\":\"" + kSecret.toBase64() + "\"}");
    session.close();
    {
        const EmbeddedAuth first(dir, QStringLiteral("demo-project"));
        fuzzCheck(first.currentUser().has_value());
    }
    QFile::remove(session.fileName());
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LogCapture quiet;
    static const QTemporaryDir root;
    static const QString original = projectTemplate(root);
    const QString project = root.filePath(QStringLiteral("project"));
    QDir(project).removeRecursively();
    QDir().mkpath(project);
    for (const QString &name : QDir(original).entryList(QDir::Files))
        QFile::copy(original + u'/' + name, project + u'/' + name);
    const QString session = project + QStringLiteral("/auth_session");
    if (!writeFuzzInput(session, data, size))
        return 0;

    const EmbeddedAuth auth(project, QStringLiteral("demo-project"));
    if (const OptionalUser &user = auth.currentUser())
        fuzzCheck(user->uid == kUid);
    else
        fuzzCheck(!QFile::exists(session));
    return 0;
}
