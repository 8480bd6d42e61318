#include "resource_path.h"

#include <QRandomGenerator>

namespace ivra::firebase {

namespace {

Error refusal(const QString &what, const QString &text)
{
    return Error { QStringLiteral("invalid-argument"), QStringLiteral("Invalid %1: \"%2\"").arg(what, text), {} };
}

std::optional<Error> pathError(const QString &path, bool document)
{
    const QStringList segments = path.split(u'/');
    const bool emptySegment
        = std::any_of(segments.begin(), segments.end(), [](const QString &s) { return s.isEmpty(); });
    const bool even = segments.size() % 2 == 0;
    if (emptySegment || even != document)
        return refusal(document ? QStringLiteral("document path") : QStringLiteral("collection path"), path);
    return std::nullopt;
}

} // namespace

std::optional<Error> documentPathError(const QString &path)
{
    return pathError(path, true);
}

std::optional<Error> collectionPathError(const QString &path)
{
    return pathError(path, false);
}

std::optional<Error> idError(const QString &id)
{
    if (id.isEmpty() || id.contains(u'/'))
        return refusal(QStringLiteral("id"), id);
    return std::nullopt;
}

QString lastSegment(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString parentPath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

QString childPath(const QString &parent, const QString &id)
{
    QString path;
    path.reserve(parent.size() + 1 + id.size());
    path.append(parent).append(u'/').append(id);
    return path;
}

QString autoId()
{
    static constexpr char16_t kAlphabet[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    constexpr int kLength = 20;
    QString id(kLength, Qt::Uninitialized);
    for (QChar &c : id)
        c = QChar(kAlphabet[QRandomGenerator::system()->bounded(int(std::size(kAlphabet) - 1))]);
    return id;
}

} // namespace ivra::firebase
