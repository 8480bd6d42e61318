#pragma once

#include <QPointer>
#include <QWidget>

namespace ivra::onboarding {

class SceneView;

// Stands in a layout for a scene, which lies over it in room (an ancestor with space around the
// slot), grown by what the scene paints past its design box and with that box fitted to the
// slot: the glows around its parts are not cut at the slot's edges, and the box keeps its place.
class SceneSlot final : public QWidget {
public:
    // A child of parent, whose layout it goes into; scene becomes room's child.
    SceneSlot(QWidget *parent, SceneView *scene, QWidget *room);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

private:
    QPointer<SceneView> m_scene;
};

} // namespace ivra::onboarding
