/*
 * Turns location text into a path and a list of decoded parameters, and back into text. Parsing
 * cuts the text into fragment, query, path and pairs while it is still encoded and decodes the
 * pieces afterwards, so an encoded "&" or "=" inside a value does not split it.
 */
#include "location.h"

#include <QUrl>

namespace ivra::ui {

namespace {

QString decodeComponent(QString text)
{
    // Before the decoding, so that "%2B" still comes out as a real plus sign.
    text.replace(u'+', u' ');
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString encodeComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString normalisedPath(const QString &raw)
{
    QString path = QUrl::fromPercentEncoding(raw.toUtf8());
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    // The size check keeps the root: "/" stays "/", while "/a//" becomes "/a".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

std::optional<QString> parameterValue(const ParameterList &parameters, const QString &name)
{
    for (const auto &[key, value] : parameters) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

void setParameter(ParameterList &parameters, const QString &name, const QString &value)
{
    for (auto &entry : parameters) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    parameters.append({ name, value });
}

Location Location::parse(const QString &text)
{
    QStringView rest(text);
    // Cut first, so a "?" inside the fragment does not start a query.
    if (const qsizetype hash = rest.indexOf(u'#'); hash >= 0)
        rest = rest.left(hash);
    const qsizetype question = rest.indexOf(u'?');
    QStringView pathPart = question >= 0 ? rest.left(question) : rest;
    const QStringView queryPart = question >= 0 ? rest.mid(question + 1) : QStringView();

    if (const qsizetype scheme = pathPart.indexOf(u"://"); scheme >= 0) {
        const QStringView afterScheme = pathPart.mid(scheme + 3);
        const qsizetype slash = afterScheme.indexOf(u'/');
        pathPart = slash >= 0 ? afterScheme.mid(slash) : QStringView();
    }

    Location location;
    location.path = normalisedPath(pathPart.toString());
    for (const QStringView pair : queryPart.split(u'&', Qt::SkipEmptyParts)) {
        const qsizetype equals = pair.indexOf(u'=');
        const QString name = decodeComponent((equals >= 0 ? pair.left(equals) : pair).toString());
        const QString value = equals >= 0 ? decodeComponent(pair.mid(equals + 1).toString()) : QString();
        // Keeps names unique: "a=1&b=2&a=3" gives a=3, then b=2.
        setParameter(location.query, name, value);
    }
    return location;
}

QString Location::toString() const
{
    QString text = path;
    for (qsizetype i = 0; i < query.size(); ++i) {
        text += i == 0 ? u'?' : u'&';
        text += encodeComponent(query[i].first);
        text += u'=';
        text += encodeComponent(query[i].second);
    }
    return text;
}

} // namespace ivra::ui
