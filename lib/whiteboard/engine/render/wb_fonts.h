#pragma once

#include <i18n/text_style.h>

#include <QColor>
#include <QString>

namespace ivra::whiteboard {

using WbTextStyle = i18n::IvraTextStyle;

// The board's type roles. Texts with Arabic letters get an Arabic face; sizes are board units.
class WbFonts {
public:
    [[nodiscard]] static WbTextStyle hand(const QString &text, double size, const QColor &color);
    [[nodiscard]] static WbTextStyle body(const QString &text, double size, const QColor &color, bool bold = false);
    // Always ink, whatever the block's colour.
    [[nodiscard]] static WbTextStyle title(const QString &text);
    [[nodiscard]] static WbTextStyle ui(double size, const QColor &color, int weight = 500);
    [[nodiscard]] static WbTextStyle code(double size, const QColor &color, bool bold = false);
    // The families are bundled and registered once; this makes sure that has happened.
    static void preload();
};

} // namespace ivra::whiteboard
