#include "scene_slot.h"

#include <onboarding/scenes/scene_view.h>

#include <QEvent>

#include <cmath>

namespace ivra::onboarding {

SceneSlot::SceneSlot(QWidget *parent, SceneView *scene, QWidget *room)
    : QWidget(parent)
    , m_scene(scene)
    , m_room(room)
{
    setSizePolicy(scene->sizePolicy());
    setMinimumSize(scene->minimumSize());
    scene->setParent(room);
    // The slot's place in room moves with it and with each widget on the way up.
    for (QWidget *w = this; w && w != room; w = w->parentWidget())
        w->installEventFilter(this);
}

QSize SceneSlot::sizeHint() const
{
    return m_scene ? m_scene->sizeHint() : QSize();
}

int SceneSlot::heightForWidth(int width) const
{
    return m_scene ? m_scene->heightForWidth(width) : -1;
}

bool SceneSlot::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
        place();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void SceneSlot::place()
{
    if (!m_scene)
        return;
    const QMarginsF reach = m_scene->paintReach() * m_scene->scaleIn(size());
    const QMargins room(int(std::ceil(reach.left())), int(std::ceil(reach.top())), int(std::ceil(reach.right())),
        int(std::ceil(reach.bottom())));
    m_scene->setGeometry(QRect(mapTo(m_room, QPoint()), size()).marginsAdded(room));
    m_scene->setFrame(QRect(QPoint(room.left(), room.top()), size()));
}

} // namespace ivra::onboarding
