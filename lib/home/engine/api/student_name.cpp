/*
 * Picks the typed name unless it trims to nothing, then falls back to the trimmed document name.
 */
#include "student_name.h"

#include <base/ecma_regex.h>

namespace ivra::home {

QString studentName(const QString &typed, const std::optional<backend::UsersRecord> &document)
{
    const QString own = base::trimSpace(typed);
    if (!own.isEmpty() || !document)
        return own;
    return base::trimSpace(document->displayName());
}

} // namespace ivra::home
