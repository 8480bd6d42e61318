/*
 * Keeps the bucket name, hands out references to objects and builds two of the storage errors.
 */
#include "storage.h"

#include "firebase_app.h"
#include "object_name.h"

namespace ivra::firebase {

Storage::Storage(QString bucket, QObject *parent)
    : QObject(parent)
    , m_bucket(std::move(bucket))
{
}

Storage &Storage::instance()
{
    return FirebaseApp::instance().storage();
}

StorageRef Storage::ref(const QString &path)
{
    // A refused name is not reported here: the reference is given the whole Result, which holds
    // either the name or the error.
    return StorageRef(this, normalizeObjectName(path));
}

Error storageClosedError()
{
    return Error { QStringLiteral("cancelled"), QStringLiteral("The storage service was closed."), {} };
}

Error objectNotFoundError(const QString &name)
{
    return Error { QStringLiteral("object-not-found"), QStringLiteral("No object exists at \"%1\".").arg(name), {} };
}

} // namespace ivra::firebase
