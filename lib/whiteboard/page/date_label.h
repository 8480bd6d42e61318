#pragma once

#include <QDateTime>
#include <QString>

namespace ivra::whiteboard {

// A saved lesson's date: "Today · 09:05", "Yesterday", else "5/3/2026". Days count by the local
// calendar, not by elapsed hours, so a daylight-saving change never moves a lesson to another day.
[[nodiscard]] QString wbDateLabel(const QDateTime &time, const QDateTime &now, bool isAr);

} // namespace ivra::whiteboard
