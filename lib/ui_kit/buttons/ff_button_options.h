#pragma once

#include <i18n/text_style.h>

#include <QColor>
#include <QMarginsF>

#include <optional>

namespace ivra::kit {

struct BorderSide {
    QColor color = Qt::black;
    double width = 1;
};

// How an FFButtonWidget looks; everything is optional. Invalid colours count as not given.
struct FFButtonOptions {
    Qt::Alignment textAlign = Qt::AlignCenter;
    std::optional<i18n::IvraTextStyle> textStyle; // absent: the theme's titleSmall
    std::optional<double> elevation;
    std::optional<double> height;
    std::optional<double> width; // absent: as wide as the content
    std::optional<QMarginsF> padding;
    QColor color; // absent: the theme's primary
    QColor disabledColor;
    QColor disabledTextColor;
    QColor splashColor;
    std::optional<double> iconSize;
    QColor iconColor;
    std::optional<QMarginsF> iconPadding;
    std::optional<double> borderRadius;
    std::optional<BorderSide> borderSide;
    QColor hoverColor;
    std::optional<BorderSide> hoverBorderSide;
    QColor hoverTextColor;
    std::optional<double> hoverElevation;
    std::optional<int> maxLines;
};

} // namespace ivra::kit
