#pragma once

#include <QRect>

namespace ivra::kit {

// A widget that paints glows around what it draws, past the box it is laid out for.
class Glowing {
public:
    // All its paint covers, its glows included, in its coordinates.
    [[nodiscard]] virtual QRect paintedArea() const = 0;

protected:
    Glowing() = default;
    Glowing(const Glowing &) = default;
    Glowing &operator=(const Glowing &) = default;
    ~Glowing() = default;
};

} // namespace ivra::kit
