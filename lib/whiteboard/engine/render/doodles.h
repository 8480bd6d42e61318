#pragma once

#include <QColor>
#include <QPainterPath>
#include <QString>

#include <optional>
#include <vector>

namespace ivra::whiteboard {

// One path of a library icon, in a 100 × 100 box.
struct DoodlePart {
    QPainterPath path;
    std::optional<QColor> fill;
    std::optional<QColor> color; // absent: the board's ink
    double width = 1; // the board stroke is 2.1 times this
    bool stroke = true;
};

// The hand-drawn icon library: 43 icons by name, with alias words for common synonyms.
class Doodles {
public:
    // Lower-cased, trimmed, spaces and "-" turned into "_", then an alias resolved; nothing
    // for an unrecognised name.
    [[nodiscard]] static std::optional<std::vector<DoodlePart>> build(const QString &name);
    // The star an unrecognised name becomes, filled with the item's colour.
    [[nodiscard]] static std::vector<DoodlePart> fallbackStar(const QColor &fill);
    [[nodiscard]] static QStringList iconNames();
    [[nodiscard]] static QStringList aliases();
};

} // namespace ivra::whiteboard
