#pragma once

#include <QImage>

#include <algorithm>
#include <cstdlib>

namespace ivra::test {

// How far two pixels lie apart: their most different channel, in colour levels.
inline int levelsApart(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
        std::abs(qAlpha(a) - qAlpha(b)) });
}

// How far two pictures lie apart: the most a pixel both cover differs by.
inline int levelsApart(const QImage &a, const QImage &b)
{
    int most = 0;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            most = std::max(most, levelsApart(a.pixel(x, y), b.pixel(x, y)));
    }
    return most;
}

} // namespace ivra::test
