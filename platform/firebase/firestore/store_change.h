#pragma once

#include <core/value.h>

#include <QString>

namespace ivra::firebase {

// Announced after every committed write: the document's path and what it holds now.
struct StoreChange {
    qint64 sequence = 0; // counts the store's commits
    QString path;
    bool exists = false;
    ValueMap data;
};

} // namespace ivra::firebase
