#pragma once

#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/paint_picture.h>

#include <QMarginsF>
#include <QRegion>
#include <QTransform>
#include <QWidget>

#include <functional>
#include <span>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::onboarding {

// A scene drawn in the fixed 360 × 320 design box, scaled as a whole to fit the widget and centred
// there, so no geometry depends on the screen. Subclasses paint in design units. What a scene
// paints past the widget (the glows around its parts) what holds it paints (HeldShadows::cast).
class SceneView : public QWidget, public kit::Casting {
    Q_OBJECT
public:
    static constexpr double kWidth = 360;
    static constexpr double kHeight = 320;

    explicit SceneView(QWidget *parent);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    // Design units to the widget's pixels.
    [[nodiscard]] QTransform designTransform() const;
    // Design units to pixels for a frame of that size.
    [[nodiscard]] double scaleIn(QSize frame) const;
    // The scene is never drawn wider than this.
    void setMaxDrawnWidth(double width) { m_maxWidth = width; }
    // What the scene paints past its design box (the glows around its parts, the shadow of a card
    // that fills it), in design units.
    [[nodiscard]] virtual QMarginsF paintReach() const { return {}; }
    // How far painted (design units) reaches past the design box.
    [[nodiscard]] static QMarginsF reachOf(const QRectF &painted);
    // The pixels its paint covers past the widget, with the widget; empty while it covers none.
    [[nodiscard]] QRect castArea() const override;
    // What the scene paints past the widget, where region (its coordinates) is repainted.
    void paintCast(QPainter &p, const QRegion &region) override;

protected:
    void paintEvent(QPaintEvent *event) override;
    virtual void paintScene(QPainter &p) = 0;
    // Repaints the whole scene, and what it casts.
    void repaintWhole();
    // A clock of the scene, repeating or run once from the start, that repaints the whole scene on
    // every frame unless the scene repaints what its frames change itself.
    enum class Repaint { Whole, ByScene };
    ui::AnimationController *addClock(int periodMs, bool repeat, Repaint repaint = Repaint::Whole);
    // A rectangle in design units as the widget's pixels it touches.
    [[nodiscard]] QRect designArea(const QRectF &rect) const;
    // Whether a box in design units meets what the current paint covers: a scene that repaints
    // small parts of itself skips what lies elsewhere.
    [[nodiscard]] bool meetsPaint(const QRectF &box) const { return m_painting.intersects(box); }
    // The pixels of the current paint a box in design units reaches.
    [[nodiscard]] QRegion paintedPart(const QRectF &box) const { return m_region & designArea(box); }
    // Clips p (in design units) to pixels, for a part drawn whole that must keep to the paint.
    void clipToPixels(QPainter &p, const QRegion &pixels) const;
    // All its paint covers, past the widget too: what its pictures hold.
    [[nodiscard]] QRect pictureArea() const;
    // Paints what draw paints (in design units, the whole scene) from picture, copied only where
    // this paint reaches: for parts that rest while small things move under them.
    void paintFromPicture(QPainter &p, kit::PaintPicture &picture, const std::function<void(QPainter &)> &draw);
    // A part of a scene in its place in the drawing order, and whether it has come to rest.
    struct Layer {
        std::function<void(QPainter &)> paint;
        bool rests;
    };
    // The layers from the first on that have come to rest, kept as one picture.
    struct StillLayers {
        kit::PaintPicture picture;
        int count = 0;
    };
    // Paints layers in order: those at rest before the first that moves from still's picture,
    // taken again when their number changes, and the others as they are now.
    void paintLayers(QPainter &p, StillLayers &still, std::span<const Layer> layers);
    [[nodiscard]] bool rtl() const { return layoutDirection() == Qt::RightToLeft; }
    // Device pixels a design unit in the current paint: what pictures of parts are taken at.
    [[nodiscard]] double unitPixels() const { return m_unitPixels; }
    void setUnitPixels(double pixels) { m_unitPixels = pixels; }

private:
    // Paints region (its pixels) on p, which lies over its coordinates.
    void paintRegion(QPainter &p, const QRegion &region);

    double m_maxWidth = 600;
    QTransform m_base; // its coordinates to p's of the current paint: none but for what it casts
    QRectF m_painting; // what the current paint covers, in design units
    QRegion m_region; // what the current paint covers, in pixels
    double m_unitPixels = 1;
};

} // namespace ivra::onboarding
