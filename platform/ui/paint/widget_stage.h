#pragma once

#include "companion.h"

#include <QPixmap>
#include <QPointF>
#include <QTransform>

#include <vector>

namespace ivra::ui {

// How a staged widget shows: an opacity and a move, scale and turn about its centre.
struct StageLook {
    double opacity = 1;
    QPointF offset;
    double scale = 1;
    double turns = 0;

    [[nodiscard]] bool isRest() const;
    // Both at once: opacities and scales multiply, offsets and turns add.
    [[nodiscard]] StageLook then(const StageLook &other) const;
    [[nodiscard]] QTransform transformAbout(QPointF centre) const;
};

// Shows a widget (with its children and underlays) as one picture with a StageLook, painted from
// a sibling directly above it while the widget and its underlays paint nothing. This replaces
// graphics effects for fades, entrances, pops and breathing: a stage paints into its own pixmap
// with its own painter, so stages nest inside each other and inside routes and overlays.
//
// Each source that moves the widget (a fade, an entrance, a press) sets its own look; the stage
// shows them combined. The picture is taken once, at the first frame a look leaves its rest,
// and again only when the widget is resized: what changes inside it during the run shows when
// it ends. At rest (every source at rest) the widget paints itself again and nothing is held.
class WidgetStage final : public Companion {
    Q_OBJECT
public:
    // The stage of target, made on first use; it lives in target's parent.
    [[nodiscard]] static WidgetStage *of(QWidget *target);
    // target's stage when it has one.
    [[nodiscard]] static WidgetStage *find(const QWidget *target);

    // A rest look drops source; a source that is destroyed drops itself.
    void setLook(const QObject *source, const StageLook &look);
    [[nodiscard]] StageLook look() const;
    // The target is painted by the stage (its look is not at rest, and it is not a window).
    [[nodiscard]] bool isActive() const { return m_active; }

protected:
    [[nodiscard]] QRect placeFor(const QRect &targetGeometry) const override;
    [[nodiscard]] bool wanted() const override { return m_active && m_look.opacity > 0; }
    // Beside the highest of the target's underlays, so the picture is not cut off sooner.
    [[nodiscard]] QWidget *hostFor(QWidget *home) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    explicit WidgetStage(QWidget *target);
    ~WidgetStage() override;

    void apply();
    void setActive(bool active);
    [[nodiscard]] QRect pictureRect() const; // target and its underlays, parent coordinates
    void takePicture();

    struct Source {
        const QObject *object;
        StageLook look;
    };
    std::vector<Source> m_sources;
    StageLook m_look;
    const QWidget *m_key; // the target as registered, also while it is being destroyed
    bool m_active = false;
    bool m_stale = true;
    QPixmap m_picture;
    QPoint m_pictureAt; // parent coordinates
};

} // namespace ivra::ui
