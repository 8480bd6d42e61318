#pragma once

#include "recent_items.h"

#include <core/error.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

namespace ivra::home {

// The student's saved whiteboard lessons, newest first, as the whiteboard's sessions service
// lists them. The one place the home tab reads them, so the whiteboard's own client can take
// over here.
[[nodiscard]] QCoro::Task<Result<std::vector<HomeLesson>>> loadSavedLessons();

// The sessions service's answer read leniently: entries that are not maps are skipped, an id
// missing reads "null", a date missing reads the epoch.
[[nodiscard]] std::vector<HomeLesson> savedLessonsFrom(const Value &answer);

// Tests answer in place of the service; an empty source: back to the service.
using SavedLessonsSource = std::function<QCoro::Task<Result<std::vector<HomeLesson>>>()>;
void setSavedLessonsSource(SavedLessonsSource source);

} // namespace ivra::home
