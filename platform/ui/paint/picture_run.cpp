#include "picture_run.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ivra::ui {

namespace {

// Qt leaves a masked widget's tree out of its paint pass and out of what it counts as covering
// what lies under it, and passes the pointer on past it. A mask with none of the widget in it
// keeps all of it out while its snapshot stands in; focus and keys stay with it.
QRegion nowhere()
{
    constexpr int kFar = 1 << 20;
    return QRegion(-kFar, -kFar, 1, 1);
}

// Set while a run takes its snapshot: the snapshots of runs inside it are painted with it, not
// into it.
int taking = 0;

} // namespace

// Stands in a running widget's place: paints its snapshot with its look in its own paint event.
class Snapshot final : public QWidget {
public:
    Snapshot(QWidget *parent, PictureRun *run)
        : QWidget(parent)
        , m_run(run)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (taking > 0)
            return;
        QPainter painter(this);
        m_run->paintSnapshot(painter);
    }

private:
    PictureRun *m_run;
};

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
    , m_ownMask(widget->mask())
{
    widget->installEventFilter(this);
}

// The widget goes with its run: only the snapshot beside it is left to take down.
PictureRun::~PictureRun()
{
    delete m_snapshot;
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

QEvent::Type PictureRun::lookChangedEvent()
{
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
}

RunLook PictureRun::lookOf(const QWidget *widget)
{
    const PictureRun *run = widget ? of(widget) : nullptr;
    return run ? run->m_look : RunLook {};
}

void PictureRun::setLook(QWidget *widget, const QObject *source, const RunLook &look)
{
    PictureRun *run = of(widget);
    if (!run) {
        if (look.isRest())
            return;
        run = new PictureRun(widget);
    }
    run->setSourceLook(source, look);
}

void PictureRun::setSourceLook(const QObject *source, const RunLook &look, bool tellRunsAround)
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
            connect(source, &QObject::destroyed, this, [this, source] { setSourceLook(source, {}, false); });
    }
    m_look = {};
    for (const Source &s : m_sources)
        m_look = m_look.then(s.look);
    if (m_look.isRest()) {
        finish(tellRunsAround);
        return;
    }
    if (!m_snapshot) {
        place();
        // The run around it took this widget into its snapshot: from now on it paints this one's.
        if (m_snapshot && tellRunsAround)
            retakeAround();
    }
    // Taken as it comes in sight: a page fading in from nothing is laid out by then.
    if (m_picture.isNull() && !m_takeQueued)
        take();
    showLook();
    QEvent changed(lookChangedEvent());
    QCoreApplication::sendEvent(m_widget, &changed);
}

void PictureRun::place()
{
    QWidget *parent = m_widget->parentWidget();
    if (!parent || m_widget->isWindow()) {
        delete m_snapshot;
        m_widget->setMask(m_ownMask);
        return;
    }
    if (!m_snapshot) {
        m_snapshot = new Snapshot(parent, this);
        m_widget->setMask(nowhere());
    } else if (m_snapshot->parentWidget() != parent) {
        m_snapshot->setParent(parent);
    }
    m_snapshot->setGeometry(m_widget->geometry());
    m_snapshot->stackUnder(m_widget);
    m_snapshot->setVisible(!m_widget->isHidden());
}

void PictureRun::take()
{
    m_takeQueued = false;
    takePicture();
    showLook();
}

void PictureRun::takePicture()
{
    // Qt paints nothing of a widget whose updates are off, so it keeps what it has; its first
    // paint takes one.
    if (!m_widget->updatesEnabled())
        return;
    // Out of sight or not laid out, it shows nothing; the snapshot waits for the first look that
    // shows it.
    if (!m_snapshot || m_look.opacity <= 0.0 || !m_widget->isVisible() || m_widget->size().isEmpty()) {
        m_picture = QPixmap();
        return;
    }
    // Not grab(): that fills a child's rectangle with the window's colour first.
    const double ratio = m_widget->devicePixelRatioF();
    m_picture = QPixmap(m_widget->size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    ++taking;
    m_widget->render(&m_picture, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::IgnoreMask);
    --taking;
}

void PictureRun::takeLater()
{
    if (m_takeQueued)
        return;
    m_takeQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_finished && m_takeQueued)
                take();
        },
        Qt::QueuedConnection);
}

PictureRun *PictureRun::around() const
{
    for (QWidget *outer = m_widget->parentWidget(); outer; outer = outer->parentWidget()) {
        if (PictureRun *run = of(outer))
            return run;
        if (outer->isWindow())
            break;
    }
    return nullptr;
}

void PictureRun::retakeAround() const
{
    if (PictureRun *outer = around(); outer && m_widget->isVisible())
        outer->take();
}

void PictureRun::showLook() const
{
    // The outermost run shows it: each one around repaints its snapshot.
    for (const PictureRun *run = this; run; run = run->around()) {
        if (run->m_snapshot)
            run->m_snapshot->update();
    }
}

void PictureRun::paintSnapshot(QPainter &painter)
{
    if (m_picture.isNull())
        takePicture();
    if (m_picture.isNull() || m_look.opacity <= 0.0)
        return;
    // The runs inside it, each with the looks of the runs between, in the order Qt paints them.
    struct Inner {
        const PictureRun *run;
        QTransform place;
        double opacity;
    };
    std::vector<Inner> inners;
    for (const PictureRun *inner : m_widget->findChildren<PictureRun *>()) {
        if (inner == this || inner->m_finished || inner->m_picture.isNull() || !inner->m_widget->isVisibleTo(m_widget))
            continue;
        Inner &placed = inners.emplace_back(Inner { inner, QTransform(), 1.0 });
        for (const QWidget *w = inner->m_widget; w != m_widget; w = w->parentWidget()) {
            placed.place *= QTransform::fromTranslate(w->x(), w->y());
            if (const PictureRun *between = w->parentWidget() != m_widget ? of(w->parentWidget()) : nullptr) {
                placed.place *= between->m_look.transformAbout(QRectF(w->parentWidget()->rect()).center());
                placed.opacity *= between->m_look.opacity;
            }
        }
    }
    if (inners.empty()) {
        paintLooked(painter, m_picture, QTransform(), 1.0);
        return;
    }
    // Over its own snapshot, then faded with it as one, as the widget and its children would be.
    QPixmap layer(m_picture.size());
    layer.setDevicePixelRatio(m_picture.devicePixelRatio());
    layer.fill(Qt::transparent);
    {
        QPainter onLayer(&layer);
        onLayer.drawPixmap(QPointF(), m_picture);
        for (const Inner &inner : inners)
            inner.run->paintLooked(onLayer, inner.run->m_picture, inner.place, inner.opacity);
    }
    paintLooked(painter, layer, QTransform(), 1.0);
}

void PictureRun::paintLooked(QPainter &painter, const QPixmap &picture, const QTransform &place, double opacity) const
{
    if (m_look.opacity <= 0.0)
        return;
    painter.save();
    // Cut at its own rectangle, as the snapshot beside it is.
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

void PictureRun::finish(bool tellRunsAround)
{
    m_finished = true;
    m_widget->removeEventFilter(this);
    if (m_snapshot) {
        delete m_snapshot;
        m_widget->setMask(m_ownMask);
        // At rest it paints itself, also in the snapshot of a run around it.
        if (tellRunsAround)
            retakeAround();
    }
    m_picture = QPixmap();
    QEvent changed(lookChangedEvent());
    QCoreApplication::sendEvent(m_widget, &changed);
    deleteLater();
}

bool PictureRun::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget || m_finished)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (m_snapshot) {
            m_snapshot->show();
            take();
        }
        break;
    case QEvent::Hide:
        if (m_snapshot && m_widget->isHidden())
            m_snapshot->hide();
        break;
    case QEvent::Move:
        if (m_snapshot)
            m_snapshot->move(m_widget->pos());
        break;
    case QEvent::Resize:
        // Its children are laid out after this event; the picture is taken once they are.
        if (m_snapshot) {
            m_snapshot->resize(m_widget->size());
            takeLater();
        }
        break;
    case QEvent::ZOrderChange:
        if (m_snapshot)
            m_snapshot->stackUnder(m_widget);
        break;
    case QEvent::ParentChange:
        place();
        take();
        break;
    default:
        break;
    }
    return false;
}

} // namespace ivra::ui
