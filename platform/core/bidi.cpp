/*
 * Wraps text pieces in Unicode direction isolates; an empty piece stays empty, so no invisible
 * marks are left behind.
 */
#include "bidi.h"

namespace ivra {

QString isolated(const QString &piece)
{
    if (piece.isEmpty())
        return piece;
    return kFirstStrongIsolate + piece + kPopDirectionalIsolate;
}

QString isolatedLtr(const QString &piece)
{
    if (piece.isEmpty())
        return piece;
    return kLeftToRightIsolate + piece + kPopDirectionalIsolate;
}

QString fillIsolated(QString text, QStringView placeholder, const QString &value)
{
    // An empty value just removes the placeholder.
    return text.replace(placeholder.toString(), isolated(value));
}

} // namespace ivra
