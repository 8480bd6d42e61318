#include "picture_run.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ivra::ui {

namespace {

// Each widget of the tree alone, under its children, as Qt paints them. Qt's own render leaves out
// a child whose updates are off, as all are while a test runs the clock unpainted; here only those
// turned off on purpose are, as the children of a running widget, which paints its own picture,
// and the widgets of the runs inside, whose pictures are painted over it.
void paintTree(QWidget *widget, QPaintDevice *device, QPoint at, const QRegion &region,
    const std::vector<const QWidget *> &leftOut)
{
    widget->render(device, at, region, {});
    for (QObject *object : widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (!child || child->isWindow() || child->isHidden() || child->testAttribute(Qt::WA_ForceUpdatesDisabled)
            || std::ranges::find(leftOut, child) != leftOut.end())
            continue;
        QRegion part = region.intersected(child->geometry()).translated(-child->pos());
        if (!child->mask().isEmpty())
            part &= child->mask();
        if (!part.isEmpty())
            paintTree(child, device, at + child->pos(), part, leftOut);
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
{
    widget->installEventFilter(this);
}

// A widget going mid-run leaves a hole in the picture around it; that one paints without it.
PictureRun::~PictureRun()
{
    if (PictureRun *outer = m_outer)
        QMetaObject::invokeMethod(
            outer, [outer] { outer->m_widget->update(); }, Qt::QueuedConnection);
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

RunLook PictureRun::lookOf(const QWidget *widget)
{
    const PictureRun *run = widget ? of(widget) : nullptr;
    return run ? run->m_look : RunLook {};
}

QEvent::Type PictureRun::lookChangedEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

void PictureRun::setLook(QWidget *widget, const QObject *source, const RunLook &look)
{
    PictureRun *run = of(widget);
    if (!run && look.isRest())
        return;
    (run ? run : new PictureRun(widget))->setSourceLook(source, look);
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
        m_finished = true;
        m_widget->removeEventFilter(this);
        m_picture = QPixmap();
        leave();
        // At rest it paints itself, also in the picture of the run around it.
        if (widgetsStay)
            retake(true);
        else
            let();
        deleteLater();
    } else if (!m_held) {
        join();
        retake(true);
    } else if (m_picture.isNull() && inSight()) {
        // Taken as it comes in sight: a page fading in from nothing is laid out by then.
        retake(false);
    }
    // Inside a running widget it is painted by the run around it.
    for (PictureRun *run = this; run; run = run->m_outer)
        run->m_widget->update();
    QEvent changed(lookChangedEvent());
    QCoreApplication::sendEvent(m_widget, &changed);
}

PictureRun *PictureRun::around(const QWidget *widget)
{
    for (const QWidget *w = widget; !w->isWindow() && (w = w->parentWidget());) {
        if (PictureRun *run = of(w))
            return run;
    }
    return nullptr;
}

void PictureRun::join()
{
    m_outer = around(m_widget);
    if (m_outer)
        m_outer->m_inner.emplace_back(this);
    for (PictureRun *run : m_widget->findChildren<PictureRun *>()) {
        if (run == this || run->m_finished || around(run->m_widget) != this)
            continue;
        if (run->m_outer)
            std::erase(run->m_outer->m_inner, run);
        run->m_outer = this;
        m_inner.emplace_back(run);
    }
}

void PictureRun::leave()
{
    if (m_outer)
        std::erase(m_outer->m_inner, this);
    for (const QPointer<PictureRun> &run : std::exchange(m_inner, {})) {
        if (!run)
            continue;
        run->m_outer = m_outer;
        if (m_outer)
            m_outer->m_inner.push_back(run);
    }
}

void PictureRun::retake(bool aroundTakes)
{
    // The runs around it give back what they hold first: its picture is of its widget as it is.
    std::vector<PictureRun *> outer;
    for (PictureRun *run = m_outer; run; run = run->m_outer)
        outer.push_back(run);
    for (PictureRun *run : outer)
        run->let();
    let();
    if (!m_finished) {
        take();
        hold();
    }
    for (PictureRun *run : outer) {
        if (aroundTakes && run == m_outer)
            run->take();
        run->hold();
        run->m_widget->update();
    }
}

void PictureRun::later(bool takes)
{
    m_takeLater = m_takeLater || takes;
    if (std::exchange(m_later, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_later = false;
            if (m_finished)
                return;
            if (std::exchange(m_takeLater, false)) {
                retake(false);
            } else {
                let();
                hold();
            }
        },
        Qt::QueuedConnection);
}

bool PictureRun::inSight() const
{
    return m_look.opacity > 0.0 && m_widget->isVisible() && !m_widget->size().isEmpty();
}

void PictureRun::take()
{
    // Out of sight or not laid out, it shows nothing; the picture waits for the first look that
    // shows it.
    if (!inSight()) {
        m_picture = QPixmap();
        return;
    }
    // Not grab(): that fills a child's rectangle with the window's colour first.
    const double ratio = m_widget->devicePixelRatioF();
    m_picture = QPixmap(m_widget->size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    std::vector<const QWidget *> leftOut;
    for (const QPointer<PictureRun> &run : m_inner) {
        if (run)
            leftOut.push_back(run->m_widget);
    }
    paintTree(m_widget, &m_picture, QPoint(), m_widget->rect(), leftOut);
}

// Qt paints nothing of a widget whose updates are off; one turned off by someone else stays so.
void PictureRun::hold()
{
    m_held = true;
    seeThrough(m_widget);
    for (QObject *object : m_widget->children()) {
        auto *child = qobject_cast<QWidget *>(object);
        if (child && !child->isWindow() && !child->testAttribute(Qt::WA_ForceUpdatesDisabled)) {
            child->setUpdatesEnabled(false);
            m_quiet.emplace_back(child);
        }
    }
    m_passedBy = m_widget->testAttribute(Qt::WA_TransparentForMouseEvents);
    m_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureRun::let()
{
    if (!m_held)
        return;
    m_held = false;
    for (const QPointer<QWidget> &child : std::exchange(m_quiet, {})) {
        if (child)
            child->setUpdatesEnabled(true);
    }
    for (const Opaque &was : std::exchange(m_opaque, {})) {
        if (was.widget) {
            was.widget->setAttribute(Qt::WA_OpaquePaintEvent, was.paintsAll);
            was.widget->setAutoFillBackground(was.fills);
        }
    }
    m_widget->setAttribute(Qt::WA_TransparentForMouseEvents, m_passedBy);
}

// Qt paints nothing of a parent, nor of what lies under it, where a widget fills its background or
// says it paints all of itself: while the picture stands in, nothing in it says so.
void PictureRun::seeThrough(QWidget *widget)
{
    const Opaque was { widget, widget->testAttribute(Qt::WA_OpaquePaintEvent), widget->autoFillBackground() };
    if (was.paintsAll || was.fills) {
        m_opaque.push_back(was);
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        widget->setAutoFillBackground(false);
    }
    for (QObject *child : widget->children()) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            seeThrough(static_cast<QWidget *>(child));
    }
}

void PictureRun::paintLooked(QPainter &painter) const
{
    if (m_picture.isNull() || m_look.opacity <= 0.0)
        return;
    painter.save();
    painter.setClipRect(m_widget->rect(), Qt::IntersectClip);
    const QTransform look = m_look.transformAbout(QRectF(m_widget->rect()).center());
    painter.setTransform(look, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, !painter.transform().isIdentity());
    painter.setOpacity(painter.opacity() * std::min(m_look.opacity, 1.0));
    if (std::ranges::none_of(m_inner, [](const QPointer<PictureRun> &run) { return run; }))
        painter.drawPixmap(QPointF(), m_picture);
    else
        painter.drawPixmap(QPointF(), withInner());
    painter.restore();
}

// Over its own picture, then faded with it as one, as the widget and its children would be.
QPixmap PictureRun::withInner() const
{
    QPixmap layer(m_picture.size());
    layer.setDevicePixelRatio(m_picture.devicePixelRatio());
    layer.fill(Qt::transparent);
    {
        QPainter onLayer(&layer);
        onLayer.drawPixmap(QPointF(), m_picture);
        for (const QPointer<PictureRun> &run : m_inner) {
            if (!run || !m_widget->isAncestorOf(run->m_widget) || !run->m_widget->isVisibleTo(m_widget))
                continue;
            // Cut where the widgets between cut it, as they would at rest.
            onLayer.save();
            for (const QWidget *w = run->m_widget->parentWidget(); w != m_widget; w = w->parentWidget())
                onLayer.setClipRect(QRect(w->mapTo(m_widget, QPoint()), w->size()), Qt::IntersectClip);
            onLayer.translate(run->m_widget->mapTo(m_widget, QPoint()));
            run->paintLooked(onLayer);
            onLayer.restore();
        }
    }
    return layer;
}

bool PictureRun::eventFilter(QObject *, QEvent *event)
{
    if (!m_held)
        return false;
    switch (event->type()) {
    case QEvent::Paint: {
        QPainter painter(m_widget);
        paintLooked(painter);
        return true;
    }
    case QEvent::Show:
    case QEvent::Resize:
        // Its children are laid out and done with what their owners change as they show after
        // these events; the picture is taken once they are.
        later(true);
        break;
    case QEvent::ChildAdded:
    case QEvent::ChildRemoved:
        // One added waits with the rest; one taken elsewhere paints again, as it was.
        if (auto *child = qobject_cast<QWidget *>(static_cast<QChildEvent *>(event)->child())) {
            if (event->type() == QEvent::ChildAdded && !child->isWindow()) {
                child->setUpdatesEnabled(false);
                m_quiet.emplace_back(child);
            }
            later(false);
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace ivra::ui
