#include "companion.h"

#include <QEvent>

namespace ivra::ui {

Companion::Companion(QWidget *target, Layer layer)
    // A target without a parent yet holds its companion hidden until it gets one.
    : QWidget(target->parentWidget() ? target->parentWidget() : target)
    , m_target(target)
    , m_layer(layer)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    target->installEventFilter(this);
    connect(target, &QObject::destroyed, this, [this] {
        hide();
        deleteLater();
    });
}

void Companion::follow()
{
    if (!m_target)
        return;
    QWidget *home = m_target->parentWidget();
    if (!home) {
        hide();
        return;
    }
    if (parentWidget() != home)
        setParent(home); // hides; shown again below
    setGeometry(placeFor(m_target->geometry()));
    const bool show = wanted() && m_target->isVisibleTo(home);
    if (show != isVisibleTo(home))
        setVisible(show);
    restack();
}

void Companion::restack()
{
    if (m_layer == Layer::Below) {
        stackUnder(m_target);
        return;
    }
    // Directly above: under the first sibling that lies above the target, without moving it.
    const QObjectList &siblings = parentWidget()->children();
    const qsizetype at = siblings.indexOf(m_target);
    for (qsizetype i = at + 1; i < siblings.size(); ++i) {
        auto *sibling = qobject_cast<QWidget *>(siblings[i]);
        if (sibling == this)
            return;
        if (sibling) {
            stackUnder(sibling);
            return;
        }
    }
    raise();
}

bool Companion::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_target) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ivra::ui
