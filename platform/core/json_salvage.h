#pragma once

#include "value.h"

#include <QByteArray>
#include <QStringList>

namespace ivra {

// What could be read of a JSON object's text. A file cut short keeps the members before the
// cut; a member whose value cannot be read (1e400, a bad escape) is left out and the members
// after it still come.
struct SalvagedObject {
    ValueMap members; // in text order
    QStringList lost; // names of members whose value could not be read
    bool whole = false; // the text was one valid JSON object: nothing is missing
};

[[nodiscard]] SalvagedObject salvageJsonObject(const QByteArray &utf8);

} // namespace ivra
