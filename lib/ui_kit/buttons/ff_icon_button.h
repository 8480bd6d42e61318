#pragma once

#include "ff_pressable.h"

#include <QColor>

namespace ivra::kit {

// An icon as the generated pages give it: code point, colour (invalid: the theme's primary
// text) and size.
struct IconSpec {
    uint codePoint = 0;
    QColor color;
    double size = 24;
};

struct FlutterFlowIconButtonOptions {
    QColor borderColor; // invalid: none
    double borderRadius = 0;
    double borderWidth = 0;
    double buttonSize = 40;
    QColor fillColor; // invalid: none
    QColor disabledColor;
    QColor disabledIconColor;
    QColor hoverColor;
    QColor hoverIconColor;
    bool showLoadingIndicator = false;
};

// A square icon button of the button size with a rounded border and fill, named by its icon.
// Its press handling is FFButtonWidget's; while loading a spinner in the icon colour takes its
// place.
class FlutterFlowIconButton final : public FFPressable {
    Q_OBJECT
public:
    static constexpr double kSpinnerStroke = 4;

    FlutterFlowIconButton(
        QWidget *parent, IconSpec icon, AsyncAction action, FlutterFlowIconButtonOptions options = {});

    void setIcon(IconSpec icon);
    // The icon as drawn now: its own colour and size, or the disabled and hover colours.
    [[nodiscard]] QColor iconColor() const;
    [[nodiscard]] double iconSize() const { return m_icon.size; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    [[nodiscard]] bool highlighted() const { return isHovered() || hasFocus(); }

    IconSpec m_icon;
    FlutterFlowIconButtonOptions m_options;
};

} // namespace ivra::kit
