#pragma once

#include <core/value.h>

#include <QMap>
#include <QString>

namespace ivra::firebase {

// What an upload may set on the stored object.
struct SettableMetadata {
    QString contentType; // empty: none
    QMap<QString, QString> customMetadata;
};

// What the store knows about an object.
struct FullMetadata {
    QString bucket;
    QString fullPath;
    QString name;
    qint64 size = 0;
    QString contentType;
    QMap<QString, QString> customMetadata;
    Timestamp timeCreated;
    Timestamp updated;
    QString md5Hash; // Base64, as the cloud reports it

    friend bool operator==(const FullMetadata &, const FullMetadata &) = default;
};

} // namespace ivra::firebase
