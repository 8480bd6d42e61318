#include "picture_run.h"

#include <QChildEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ivra::ui {

namespace {

int depthOf(const QWidget *widget)
{
    int depth = 0;
    for (; widget; widget = widget->parentWidget())
        ++depth;
    return depth;
}

// Each widget of the tree alone, under its children, as Qt paints them. Qt's own render leaves out
// a child whose updates are off, as all are while a test runs the clock unpainted; here only those
// turned off on purpose are: the children of a run inside, which shows from its own picture.
void paintTree(QWidget *widget, QPaintDevice *device, QPoint at, const QRegion &region)
{
    widget->render(device, at, region, {});
    for (QObject *object : widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || child->isHidden() || child->testAttribute(Qt::WA_ForceUpdatesDisabled))
            continue;
        QRegion part = region.intersected(child->geometry()).translated(-child->pos());
        if (!child->mask().isEmpty())
            part &= child->mask();
        if (!part.isEmpty())
            paintTree(child, device, at + child->pos(), part);
    }
}

} // namespace

bool RunLook::isRest() const
{
    return opacity >= 1.0 && offset.isNull() && scale == 1.0 && turns == std::round(turns);
}

RunLook RunLook::then(const RunLook &other) const
{
    return { opacity * other.opacity, offset + other.offset, scale * other.scale, turns + other.turns };
}

QTransform RunLook::transformAbout(QPointF centre) const
{
    QTransform transform;
    transform.translate(centre.x() + offset.x(), centre.y() + offset.y());
    transform.rotate(turns * 360.0);
    transform.scale(scale, scale);
    transform.translate(-centre.x(), -centre.y());
    return transform;
}

PictureRun::PictureRun(QWidget *widget)
    : QObject(widget)
    , m_widget(widget)
    , m_hold(widget)
{
    widget->installEventFilter(this);
}

PictureRun *PictureRun::of(const QWidget *widget)
{
    for (QObject *child : widget->children()) {
        auto *run = qobject_cast<PictureRun *>(child);
        if (run && !run->m_finished)
            return run;
    }
    return nullptr;
}

PictureRun *PictureRun::around() const
{
    for (const QWidget *w = m_widget; !w->isWindow() && w->parentWidget();) {
        w = w->parentWidget();
        if (PictureRun *run = of(w))
            return run;
    }
    return nullptr;
}

RunLook PictureRun::lookOf(const QWidget *widget)
{
    const PictureRun *run = widget ? of(widget) : nullptr;
    return run ? run->m_look : RunLook {};
}

void PictureRun::setLook(QWidget *widget, const QObject *source, const RunLook &look)
{
    if (PictureRun *run = of(widget)) {
        run->setSourceLook(source, look);
    } else if (!look.isRest()) {
        run = new PictureRun(widget);
        run->setSourceLook(source, look);
        run->start();
    }
}

void PictureRun::setSourceLook(const QObject *source, const RunLook &look, bool widgetsStay)
{
    const auto it = std::ranges::find_if(m_sources, [source](const Source &s) { return s.object == source; });
    if (look.isRest()) {
        if (it == m_sources.end())
            return;
        m_sources.erase(it);
        disconnect(source, &QObject::destroyed, this, nullptr);
    } else if (it != m_sources.end()) {
        it->look = look;
    } else {
        m_sources.push_back({ source, look });
        if (source != m_widget)
            connect(source, &QObject::destroyed, this, [this, source] {
                if (!m_finished)
                    setSourceLook(source, {}, false);
            });
    }
    m_look = {};
    for (const Source &s : m_sources)
        m_look = m_look.then(s.look);
    if (m_look.isRest()) {
        finish(widgetsStay);
        return;
    }
    if (!m_hold.isHeld())
        return; // not started yet
    // Taken as it comes in sight: a page fading in from nothing is laid out by then.
    PictureRun *painter = m_holder ? m_holder.data() : this;
    if (m_picture.isNull() && m_look.opacity > 0.0 && m_widget->isVisible() && !m_widget->size().isEmpty())
        painter->retake(this);
    painter->m_widget->update();
}

void PictureRun::start()
{
    if (PictureRun *outer = around()) {
        m_holder = outer->m_holder ? outer->m_holder.data() : outer;
        m_holder->m_shown.emplace_back(this);
        m_holder->retake(m_holder);
        return;
    }
    // The runs going on inside it show in its picture from now on.
    for (PictureRun *inner : m_widget->findChildren<PictureRun *>()) {
        if (inner != this && !inner->m_finished && inner->m_holder != this) {
            inner->m_holder = this;
            m_shown.emplace_back(inner);
        }
    }
    retake(this);
}

void PictureRun::retake(const PictureRun *fresh)
{
    // Each picture leaves out the runs inside it, which hold their widgets again by then.
    std::erase_if(m_shown, [](const QPointer<PictureRun> &inner) { return !inner || inner->m_finished; });
    std::ranges::sort(
        m_shown, std::greater {}, [](const QPointer<PictureRun> &inner) { return depthOf(inner->m_widget); });
    m_hold.let();
    for (const QPointer<PictureRun> &inner : m_shown)
        inner->m_hold.let();
    for (const QPointer<PictureRun> &inner : m_shown) {
        inner->m_around = inner->around();
        if (inner == fresh || inner->m_picture.isNull())
            inner->take();
        inner->m_hold.hold();
    }
    if (fresh == this || m_picture.isNull())
        take();
    m_hold.hold();
    m_widget->update();
}

void PictureRun::retakeOwn()
{
    m_takeQueued = false;
    if (m_hold.isHeld())
        (m_holder ? m_holder.data() : this)->retake(this);
}

void PictureRun::take()
{
    // Out of sight or not laid out, it shows nothing; the picture waits for the first look that
    // shows it.
    if (m_look.opacity <= 0.0 || !m_widget->isVisible() || m_widget->size().isEmpty()) {
        m_picture = QPixmap();
        return;
    }
    // Not grab(): that fills a child's rectangle with the window's colour first.
    const double ratio = m_widget->devicePixelRatioF();
    m_picture = QPixmap(m_widget->size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    paintTree(m_widget, &m_picture, QPoint(), m_widget->rect());
}

void PictureRun::paint()
{
    // One shown by a run around it is painted by that one.
    if (m_holder || m_picture.isNull() || m_look.opacity <= 0.0)
        return;
    QPainter painter(m_widget);
    const auto shows = [this](const QPointer<PictureRun> &inner) {
        return inner && !inner->m_finished && !inner->m_picture.isNull() && inner->m_widget->isVisibleTo(m_widget);
    };
    if (std::ranges::none_of(m_shown, shows)) {
        paintLooked(painter, m_picture, QTransform(), 1.0);
        return;
    }
    // The runs inside over its own picture, then faded with it as one, as the widget and its
    // children would be; the outer ones first, as Qt paints them.
    QPixmap layer(m_picture.size());
    layer.setDevicePixelRatio(m_picture.devicePixelRatio());
    layer.fill(Qt::transparent);
    {
        QPainter onLayer(&layer);
        onLayer.drawPixmap(QPointF(), m_picture);
        for (auto inner = m_shown.rbegin(); inner != m_shown.rend(); ++inner) {
            double opacity = 1;
            if (shows(*inner))
                (*inner)->paintLooked(onLayer, (*inner)->m_picture, (*inner)->placeInHolder(&opacity), opacity);
        }
    }
    paintLooked(painter, layer, QTransform(), 1.0);
}

void PictureRun::paintLooked(QPainter &painter, const QPixmap &picture, const QTransform &place, double opacity) const
{
    if (m_look.opacity <= 0.0)
        return;
    painter.save();
    // Cut at its own rectangle.
    painter.setTransform(place, true);
    painter.setClipRect(m_widget->rect(), Qt::IntersectClip);
    const QTransform look = m_look.transformAbout(QRectF(m_widget->rect()).center());
    if (!look.isIdentity() || !place.isIdentity())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(look, true);
    painter.setOpacity(opacity * std::min(m_look.opacity, 1.0));
    painter.drawPixmap(QPointF(), picture);
    painter.restore();
}

QTransform PictureRun::placeInHolder(double *opacity) const
{
    const PictureRun *next = m_around ? m_around.data() : m_holder.data();
    const QPoint at = m_widget->mapTo(next->m_widget, QPoint());
    const QTransform place = QTransform::fromTranslate(at.x(), at.y());
    if (next == m_holder)
        return place;
    *opacity *= next->m_look.opacity;
    return place * next->m_look.transformAbout(QRectF(next->m_widget->rect()).center()) * next->placeInHolder(opacity);
}

void PictureRun::finish(bool widgetsStay)
{
    m_finished = true;
    m_widget->removeEventFilter(this);
    m_hold.let();
    m_picture = QPixmap();
    m_widget->update();
    if (!widgetsStay) {
        deleteLater();
        return;
    }
    // The run around it takes its picture with this widget as it is now; the runs it showed go on
    // by themselves.
    if (m_holder)
        m_holder->retake(m_holder);
    std::vector<QPointer<PictureRun>> shown = std::exchange(m_shown, {});
    std::erase_if(shown, [this](const QPointer<PictureRun> &inner) { return !inner || inner->m_holder != this; });
    for (const QPointer<PictureRun> &inner : shown)
        inner->m_holder = nullptr;
    for (const QPointer<PictureRun> &inner : shown) {
        if (inner && !inner->m_finished && !inner->m_holder)
            inner->start();
    }
    deleteLater();
}

bool PictureRun::eventFilter(QObject *, QEvent *event)
{
    if (!m_hold.isHeld())
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::Paint) {
        paint();
        return true;
    }
    if (type == QEvent::Show) {
        retakeOwn();
    } else if (type == QEvent::Resize && !m_takeQueued) {
        // Its children are laid out after this event; the picture is taken once they are.
        m_takeQueued = true;
        QMetaObject::invokeMethod(
            this, [this] { retakeOwn(); }, Qt::QueuedConnection);
    } else if (type == QEvent::ChildAdded) {
        m_hold.childAdded(static_cast<QChildEvent *>(event)->child());
    } else if (type == QEvent::ChildRemoved) {
        m_hold.childRemoved(static_cast<QChildEvent *>(event)->child());
    }
    return false;
}

} // namespace ivra::ui
