/*
 * Splits a path on "/", drops empty and "." segments and joins the rest, refusing input that has
 * no acceptable normal form.
 */
#include "object_name.h"

#include <QStringList>

namespace ivra::firebase {

Result<QString> normalizeObjectName(const QString &path)
{
    const auto refuse = [&path](const QString &why) {
        return Error { QStringLiteral("invalid-argument"),
            QStringLiteral("Invalid object name \"%1\": %2").arg(path, why), {} };
    };
    if (path.contains(u'\\'))
        return refuse(QStringLiteral("backslashes are not allowed"));
    if (path.contains(QChar(0)))
        return refuse(QStringLiteral("NUL characters are not allowed"));
    QStringList kept;
    // "/a//./b/" keeps a and b and gives "a/b", while "a/../b" is refused rather than resolved to
    // "b".
    for (const QString &segment : path.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u"..")
            return refuse(QStringLiteral("\"..\" segments are not allowed"));
        if (segment != u".")
            kept << segment;
    }
    if (kept.isEmpty())
        return refuse(QStringLiteral("the name is empty"));
    return kept.join(u'/');
}

} // namespace ivra::firebase
