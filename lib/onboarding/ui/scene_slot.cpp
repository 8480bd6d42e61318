/*
 * Takes over a scene's size rules so that a layout treats the slot like the scene, and leaves
 * placing the scene to a SlotCover.
 */
#include "scene_slot.h"

#include <onboarding/scenes/scene_view.h>

#include <ui_kit/kit/slot_cover.h>

namespace ivra::onboarding {

SceneSlot::SceneSlot(QWidget *parent, SceneView *scene, QWidget *room)
    : QWidget(parent)
    , m_scene(scene)
{
    setSizePolicy(scene->sizePolicy());
    setMinimumSize(scene->minimumSize());
    new kit::SlotCover(this, scene, room,
        { .reach = [scene](QSize slot) { return scene->paintReach() * scene->scaleIn(slot); },
            .frame = [scene](const QRect &frame) { scene->setFrame(frame); } });
}

QSize SceneSlot::sizeHint() const
{
    // The scene may be deleted before the slot; the pointer is then null and no size is asked for.
    return m_scene ? m_scene->sizeHint() : QSize();
}

int SceneSlot::heightForWidth(int width) const
{
    return m_scene ? m_scene->heightForWidth(width) : -1;
}

} // namespace ivra::onboarding
