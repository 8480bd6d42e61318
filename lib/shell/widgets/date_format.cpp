#include "date_format.h"

#include "relative_time.h"

#include <core/clock.h>

#include <QLocale>

#include <cmath>

namespace ivra::shell {

namespace {

// The date patterns the pages write use the common pattern letters; Qt's formatter names a
// few of them differently.
QString qtPattern(const QString &pattern)
{
    QString out;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            // Quoted text (and '' for a quote) passes through as it is.
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() : end + 1;
            out += pattern.mid(i, stop - i);
            i = stop;
            continue;
        }
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c)
            ++run;
        switch (c.unicode()) {
        case u'E':
            out += run >= 4 ? QStringLiteral("dddd") : QStringLiteral("ddd");
            break;
        case u'a':
            out += QStringLiteral("AP");
            break;
        case u'y':
            out += run == 2 ? QStringLiteral("yy") : QStringLiteral("yyyy");
            break;
        case u'L':
            out += QString(run, u'M');
            break;
        case u'S':
            out += run >= 3 ? QStringLiteral("zzz") : QStringLiteral("z");
            break;
        default:
            out += QString(run, c);
        }
        i += run;
    }
    return out;
}

// The pages write their numbers (counts, lengths, relative times) with Western digits in every
// language: a date written with Arabic-Indic ones would mix two systems on one page.
QString westernDigits(QString text)
{
    for (QChar &c : text) {
        const char16_t u = c.unicode();
        if (u >= 0x0660 && u <= 0x0669)
            c = QChar(u'0' + (u - 0x0660));
        else if (u >= 0x06F0 && u <= 0x06F9)
            c = QChar(u'0' + (u - 0x06F0));
    }
    return text;
}

} // namespace

QString dateTimeFormat(const QString &pattern, const QDateTime &dateTime, const QString &locale)
{
    if (!dateTime.isValid())
        return {};
    const QLocale qtLocale = locale.isEmpty() ? QLocale() : QLocale(locale);
    return westernDigits(qtLocale.toString(dateTime.toLocalTime(), qtPattern(pattern)));
}

QString relativeDateTime(const QDateTime &dateTime, const QString &locale, const Clock &clock)
{
    if (!dateTime.isValid())
        return {};
    return relativeTimeText(clock.now().toMSecsSinceEpoch() - dateTime.toMSecsSinceEpoch(), locale);
}

qint64 secondsSinceEpoch(const QDateTime &dateTime)
{
    return std::llround(double(dateTime.toMSecsSinceEpoch()) / 1000.0);
}

} // namespace ivra::shell
