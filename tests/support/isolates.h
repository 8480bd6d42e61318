#pragma once

#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace ivra::test {

// A text as read: filled-in values come in Unicode isolates, which show nothing themselves.
inline QString plain(QString text)
{
    static const QRegularExpression isolates(QStringLiteral("[\\x{2066}-\\x{2069}]"));
    return text.remove(isolates);
}

inline QStringList plain(const QStringList &texts)
{
    QStringList out;
    for (const QString &text : texts)
        out << plain(text);
    return out;
}

} // namespace ivra::test
