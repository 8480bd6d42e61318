#pragma once

#include <model/timeline.h>

#include <QList>
#include <QPoint>
#include <QString>

#include <optional>

namespace ivra::widgets {

// A widget the student put on the desktop and where.
struct IvraPlacement {
    IvraKindId kind = IvraKindId::streak;
    IvraFamily family = IvraFamily::systemSmall;
    std::optional<QPoint> position; // none: the host picks one

    friend bool operator==(const IvraPlacement &, const IvraPlacement &) = default;
};

// The placements file: $XDG_CONFIG_HOME/IvraAI/widgets.json unless IVRA_WIDGETS_CONFIG names
// another.
[[nodiscard]] QString ivraPlacementsPath();

// Far more than a desktop holds, and each an open window: the rest of a longer list is dropped,
// as is a larger file, and the host adds no widget past the cap.
inline constexpr qsizetype kMaxPlacements = 64;
inline constexpr qint64 kMaxPlacementsBytes = 64 * 1024;

// The saved placements; the four widgets, one of each kind, when nothing was saved yet or the
// file cannot be read. What is at the path and is not read (a link, what is not a regular file,
// a file too large or damaged) is moved aside as "<file>.broken-<date>". Entries that name an
// unknown kind or a family the kind does not offer are dropped, and those past the first
// kMaxPlacements, which the log tells.
[[nodiscard]] QList<IvraPlacement> ivraLoadPlacements(const QString &path);
// Replaces what is at the path with a file of its own; a link there is never followed.
[[nodiscard]] bool ivraSavePlacements(const QString &path, const QList<IvraPlacement> &placements);

[[nodiscard]] QList<IvraPlacement> ivraDefaultPlacements();

} // namespace ivra::widgets
