#pragma once

#include "ff_button_options.h"
#include "ff_pressable.h"

#include <ui_kit/kit/held_shadows.h>

#include <optional>

namespace ivra::kit {

// The generated pages' button: a rounded filled button with an optional icon before its
// label. While its action runs (with the indicator on) a spinner stands in for the label, in a
// box as wide as the label, so the button never changes size. Named by its label; its focus
// ring follows its corners. One with an elevation casts a shadow, which what holds it paints
// (HeldShadows::cast).
class FFButtonWidget final : public FFPressable, public Casting {
    Q_OBJECT
public:
    static constexpr double kSpinnerSize = 23;
    static constexpr double kSpinnerStroke = 4;
    static constexpr double kMinFontSize = 12; // the label shrinks to fit down to this size

    FFButtonWidget(QWidget *parent, QString text, AsyncAction action, FFButtonOptions options = {},
        std::optional<uint> icon = std::nullopt, bool showLoadingIndicator = true);

    void setText(const QString &text);
    [[nodiscard]] QString text() const { return m_text; }
    // The colours the current state resolves to.
    [[nodiscard]] QColor foregroundColor() const;
    [[nodiscard]] QColor backgroundColor() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QRect castArea() const override;
    void paintCast(QPainter &p, const QRegion &region) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    [[nodiscard]] i18n::IvraTextStyle textStyle() const;
    [[nodiscard]] QMarginsF padding() const;
    [[nodiscard]] double iconRoom() const;
    [[nodiscard]] double radius() const;
    void fitLabel();
    [[nodiscard]] double elevation() const;

    QString m_text;
    FFButtonOptions m_options;
    std::optional<uint> m_icon;
    QMargins m_reach; // the shadow's reach at the higher of its elevations, in whole pixels
    QFont m_labelFont; // shrunk to fit
    QString m_labelText; // wrapped or elided to the maximum lines
};

} // namespace ivra::kit
