#include "lecture_meta.h"

#include <lectures/lecture_texts.h>

#include <backend/records/recording_record.h>

#include <core/bidi.h>
#include <i18n/localizations.h>
#include <i18n/text_pick.h>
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
    const QString language = i18n::FFLocalizations::of().languageCode();
    return shell::dateTimeFormat(patterns.value(language, QStringLiteral("d MMM y")), time, language);
}

QString lectureLengthText(qint64 milliseconds)
{
    if (milliseconds <= 0)
        return {};
    // Seconds only while they round to less than a minute: 59.5 s reads "1 min", never "60 s".
    const auto seconds = qint64(std::llround(double(milliseconds) / 1000.0));
    if (seconds < 60)
        return QString::number(seconds) + QStringLiteral(" s");
    const auto minutes = qint64(std::llround(double(milliseconds) / 60000.0));
    if (minutes < 60)
        return QString::number(minutes) + QStringLiteral(" min");
    return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString lectureTitle(const backend::RecordingRecord &record)
{
    const QString title = record.title().trimmed();
    return title.isEmpty() ? lectureText(QStringLiteral("lecture")) : title;
}

QString lectureSubtitle(const backend::RecordingRecord &record, const QString &separator, bool isolated)
{
    QStringList parts;
    if (const auto &time = record.time())
        parts << lectureDateText(time->toDateTime());
    parts << lectureLengthText(record.timer());
    parts.removeAll(QString());
    if (!isolated)
        return parts.join(separator);
    for (QString &part : parts)
        part = ivra::isolated(part);
    // Isolates do not count for the line's direction: a mark of the interface's own sets it.
    return QChar(i18n::ivraIsAr() ? 0x200F : 0x200E) + parts.join(separator);
}

} // namespace ivra::lectures
