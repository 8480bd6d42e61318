#pragma once

#include <QChar>
#include <QStringView>

#include <initializer_list>

namespace ivra::kit {

// Whether text holds a code point of one of the directions. Walked in place, surrogate pairs
// joined: labels and text fields ask at every paint.
[[nodiscard]] inline bool hasDirection(QStringView text, std::initializer_list<QChar::Direction> directions)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const QChar::Direction direction = QChar::direction(code);
        for (const QChar::Direction wanted : directions)
            if (direction == wanted)
                return true;
    }
    return false;
}

} // namespace ivra::kit
