#include "lecture_meta.h"

#include <i18n/localizations.h>
#include <shell/widgets/date_format.h>

#include <QHash>

#include <cmath>

namespace ivra::lectures {

QString lectureDateText(const QDateTime &time)
{
    // The year, short month and day in each language's own order.
    static const QHash<QString, QString> patterns {
        { QStringLiteral("en"), QStringLiteral("MMM d, y") },
        { QStringLiteral("de"), QStringLiteral("d. MMM y") },
        { QStringLiteral("zh_Hant"), QStringLiteral("y年M月d日") },
    };
    const QString language = shell::FFLocalizations::of().languageCode();
    return shell::dateTimeFormat(patterns.value(language, QStringLiteral("d MMM y")), time, language);
}

QString lectureLengthText(qint64 milliseconds)
{
    if (milliseconds <= 0)
        return {};
    if (milliseconds < 60'000)
        return QString::number(std::llround(double(milliseconds) / 1000.0)) + QStringLiteral(" s");
    const auto minutes = qint64(std::llround(double(milliseconds) / 60000.0));
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min");
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace ivra::lectures
