#pragma once

#include <QString>

namespace ivra::lectures {

// A lecture's title in the lists (the lectures list, recent activity): the stored title trimmed,
// or for one without the stored word "Lecture" in every language (the lecture page translates it).
[[nodiscard]] inline QString lectureListTitle(const QString &stored)
{
    const QString trimmed = stored.trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Lecture") : trimmed;
}

} // namespace ivra::lectures
