#pragma once

#include <QChar>
#include <QString>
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

// The direction a paragraph reads in, on every one of its lines. Qt takes it from the first
// letter, so an Arabic text that opens with a name or a formula ("PDF وWord ...", "F = ma
// للمبتدئين") would read left to right. In a right-to-left interface any Arabic makes it right to
// left; elsewhere the first letter decides, so a text in another script keeps its own direction.
[[nodiscard]] inline Qt::LayoutDirection paragraphDirection(const QString &text, Qt::LayoutDirection interfaceDirection)
{
    if (interfaceDirection == Qt::RightToLeft && hasDirection(text, { QChar::DirR, QChar::DirAL }))
        return Qt::RightToLeft;
    return text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
}

} // namespace ivra::kit
