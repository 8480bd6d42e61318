#pragma once

#include "glow_style.h"
#include "held_shadows.h"
#include "pressable.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QTransform>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBrush;
class QPainterPath;
class QRegion;

namespace ivra::ui {
class AnimatedValue;
class AnimationController;
} // namespace ivra::ui

namespace ivra::kit {

class SpinnerAnimation;

struct IvraGlowButtonStyle {
    double radius = 19;
    double pressedScale = 0.96;
    IvraPressStyle press = { .pressMs = 120, .ringRadius = 19 }; // the ring follows radius
    double disabledOpacity = 0.45;
    int fadeMs = 250;
    QColor gradientEnd = kGlowFillEnd;
    IvraGlowStyle glow = kGlowButtonGlow;
    int shineMs = 2800;
    double sheenWidth = 0.28; // of the button's width
    double sheenStart = -0.4; // of the width, where the band starts at p = 0
    double sheenTravel = 1.8; // of the width, how far it moves from p = 0 to p = 1
    double sheenSkew = -0.4;
    double sheenAlpha = 0.16;
    double paddingX = 16;
    double spinnerSize = 22;
    double spinnerStroke = 2.6;
    double iconSize = 20;
    double iconGap = 8;
    double labelSize = 18;
    int labelWeight = 800;
};

inline const IvraGlowButtonStyle kGlowButtonStyle;

// The sheen's position in its cycle: easeInOut of value / 0.55, clamped to 0..1, so it
// crosses in the first 55 % of the cycle and rests for the rest.
[[nodiscard]] double ivraSeg(double value);

struct IvraGlowButtonOptions {
    QString label;
    std::function<void()> onTap; // none: the button does not react
    bool enabled = true;
    bool loading = false;
    std::optional<uint> icon; // icon code point
    double height = 56;
    QColor color; // invalid: the white gradient
    QColor textColor; // invalid: navy
};

// The white glowing primary button with a sweeping sheen, named by its label. It reacts to
// touches only while active: enabled, not loading and with onTap. Its glow, with its press scale
// and disabled fade as the button has them, lies around and under it: what holds it paints that
// (HeldShadows::cast), and the button paints itself over it. Its width is set by its parent.
class IvraGlowButton final : public IvraPressable, public Casting {
    Q_OBJECT
public:
    IvraGlowButton(QWidget *parent, const IvraGlowButtonStyle &st, IvraGlowButtonOptions options);
    IvraGlowButton(QWidget *parent, IvraGlowButtonStyle &&st, IvraGlowButtonOptions options) = delete;
    ~IvraGlowButton() override;

    void setLabel(const QString &label);
    void setLoading(bool loading);
    void setIcon(std::optional<uint> icon);
    void setColor(const QColor &color);
    void setTextColor(const QColor &color);

    [[nodiscard]] QString label() const { return m_options.label; }
    [[nodiscard]] bool isLoading() const { return m_options.loading; }
    [[nodiscard]] bool isActive() const { return isInteractive(); }
    [[nodiscard]] QColor textColor() const;
    // What it glows with now: none while disabled.
    [[nodiscard]] std::vector<BoxShadow> glows() const;
    // The glow's and the button's: 1 at rest, pressedScale held down.
    [[nodiscard]] double scale() const;
    // The glow's and the button's: 1 while enabled, disabledOpacity once it faded.
    [[nodiscard]] double opacity() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QRect castArea() const override;
    void paintCast(QPainter &p, const QRegion &region) override;

protected:
    [[nodiscard]] bool acceptsTaps() const override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Content;
    struct Face;
    class Pane;

    // Shows the pane over the opaque middle while the sheen crosses.
    void refreshPane();
    // The straight middle where its face is opaque as it rests, on whole pixels; empty
    // where there is none.
    [[nodiscard]] QRect opaqueMiddle() const;
    // Asks for area to be painted again, by the pane where it covers it.
    void repaintArea(const QRect &area);
    // The sheen's band at a point of its crossing, before its skew, and the skew about its centre.
    [[nodiscard]] QRectF sheenBand(double progress) const;
    [[nodiscard]] QTransform sheenSkew(const QRectF &band) const;
    // What the band covers at that point, in whole pixels; empty while it rests.
    [[nodiscard]] QRect sheenArea(double progress) const;
    [[nodiscard]] double sheenProgress() const;
    [[nodiscard]] QPainterPath outline() const;
    [[nodiscard]] QBrush fillBrush() const;
    [[nodiscard]] Content content() const;
    // The resting face at the device's pixel ratio, made again when what it shows changed.
    [[nodiscard]] const Face &face(const QPainter &p);
    // Its glow and what holds it have changed: both are painted again.
    void glowChanged();
    // Paints region: the button's own paint and the pane's.
    void paintRegion(QPainter &p, const QRegion &region);
    // Copies the resting face where p paints it pixel for pixel; false where it cannot.
    bool paintFromFace(QPainter &p, const QRegion &region);
    void paintDirect(QPainter &p, const QRegion &region);
    void paintSheen(QPainter &p, const QRegion &region);
    void paintContent(QPainter &p, const Content &content, const QRegion &region);

    const IvraGlowButtonStyle &m_st;
    IvraGlowButtonOptions m_options;
    ui::AnimatedValue *m_opacity;
    ui::AnimationController *m_shine;
    SpinnerAnimation *m_spinner;
    Pane *m_pane;
    std::unique_ptr<Face> m_face;
    bool m_paneFits = true; // false once the pane was painted scaled
    QRect m_sheenArea; // where the sheen was last painted; empty while it rests
};

} // namespace ivra::kit
