#include "companion.h"

#include <QEvent>

#include <algorithm>

namespace ivra::ui {

namespace {

// A widget whose parent is deleting it has left the parent's list of children already; while
// that runs nothing may be moved into the dying tree, or it outlives it with a dangling parent.
bool isTearingDown(const QWidget *widget)
{
    for (const QWidget *w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        if (!w->parentWidget()->children().contains(w))
            return true;
    }
    return false;
}

} // namespace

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
    if (!m_target || isTearingDown(m_target))
        return;
    QWidget *home = m_target->parentWidget();
    if (!home) {
        hide();
        return;
    }
    QWidget *host = hostFor(home);
    watchUpTo(home, host);
    if (parentWidget() != host)
        setParent(host); // hides; shown again below
    setGeometry(placeFor(m_target->geometry()).translated(homeOffset()));
    const bool show = wanted() && m_target->isVisibleTo(host);
    if (show != isVisibleTo(host))
        setVisible(show);
    restack();
}

QPoint Companion::homeOffset() const
{
    QWidget *home = m_target ? m_target->parentWidget() : nullptr;
    QWidget *host = parentWidget();
    if (!home || !host || (home != host && !host->isAncestorOf(home)))
        return {};
    return home->mapTo(host, QPoint());
}

void Companion::watchUpTo(QWidget *home, QWidget *host)
{
    std::vector<QPointer<QWidget>> chain;
    for (QWidget *w = home; w; w = w->parentWidget()) {
        chain.emplace_back(w);
        if (w == host)
            break;
    }
    for (const QPointer<QWidget> &w : m_chain) {
        if (w && std::find(chain.begin(), chain.end(), w) == chain.end())
            w->removeEventFilter(this);
    }
    for (const QPointer<QWidget> &w : chain) {
        if (std::find(m_chain.begin(), m_chain.end(), w) == m_chain.end())
            w->installEventFilter(this);
    }
    m_chain = std::move(chain);
}

QWidget *Companion::branch() const
{
    QWidget *w = m_target;
    while (w && w->parentWidget() != parentWidget())
        w = w->parentWidget();
    return w;
}

void Companion::restack()
{
    QWidget *beside = branch();
    if (!beside)
        return;
    if (m_layer == Layer::Below) {
        stackUnder(beside);
        return;
    }
    // Directly above: under the first sibling that lies above the target, without moving it.
    const QObjectList &siblings = parentWidget()->children();
    const qsizetype at = siblings.indexOf(beside);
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
    const bool onPath = watched == m_target || std::find(m_chain.begin(), m_chain.end(), watched) != m_chain.end();
    if (onPath) {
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
