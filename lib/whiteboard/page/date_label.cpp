/*
 * Chooses the label by how many local calendar days lie between the two times.
 */
#include "date_label.h"

#include "page_texts.h"

namespace ivra::whiteboard {

QString wbDateLabel(const QDateTime &time, const QDateTime &now, bool isAr)
{
    const QDateTime local = time.toLocalTime();
    // 23:50 seen at 00:10 counts as 1 day. A date still ahead gives a negative count and is
    // written out in full.
    const qint64 days = local.date().daysTo(now.toLocalTime().date());
    if (days == 0)
        return wbtext::kToday.pick(isAr) + QStringLiteral(" · ") + local.toString(QStringLiteral("HH:mm"));
    if (days == 1)
        return wbtext::kYesterday.pick(isAr);
    const QDate date = local.date();
    return QStringLiteral("%1/%2/%3").arg(date.day()).arg(date.month()).arg(date.year());
}

} // namespace ivra::whiteboard
