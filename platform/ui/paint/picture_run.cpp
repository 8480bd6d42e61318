#include "picture_run.h"

#include "widget_picture.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ivra::ui {

namespace {

// Qt paints nothing of a parent under an opaque child, so while a run paints its picture the
// widget and everything in it let what lies behind show. Runs nest: the last one to let go puts
// the flags back.
constexpr const char *kSeeThroughCount = "ivraRunSeeThrough";
constexpr const char *kOpaqueFlags = "ivraRunOpaque";
constexpr int kOpaquePaint = 1;
constexpr int kAutoFill = 2;

bool makeSeeThrough(QWidget *widget)
{
    const int count = widget->property(kSeeThroughCount).toInt();
    if (count == 0) {
        const int flags = (widget->testAttribute(Qt::WA_OpaquePaintEvent) ? kOpaquePaint : 0)
            | (widget->autoFillBackground() ? kAutoFill : 0);
        if (flags == 0)
            return false;
        widget->setProperty(kOpaqueFlags, flags);
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        widget->setAutoFillBackground(false);
    }
    widget->setProperty(kSeeThroughCount, count + 1);
    return true;
}

void setOpaqueFlags(QWidget *widget, int flags)
{
    widget->setAttribute(Qt::WA_OpaquePaintEvent, (flags & kOpaquePaint) != 0);
    widget->setAutoFillBackground((flags & kAutoFill) != 0);
}

// While root and what it holds are painted into a picture, each shows its background again,
// also where a run around root made it see-through.
class BackgroundsBack {
public:
    explicit BackgroundsBack(QWidget *root)
    {
        for (QWidget *w : root->findChildren<QWidget *>())
            take(w);
        take(root);
    }
    ~BackgroundsBack()
    {
        for (const QPointer<QWidget> &w : m_seeThrough) {
            if (w)
                setOpaqueFlags(w, 0);
        }
    }

private:
    void take(QWidget *w)
    {
        if (w->property(kSeeThroughCount).toInt() == 0)
            return;
        setOpaqueFlags(w, w->property(kOpaqueFlags).toInt());
        m_seeThrough.emplace_back(w);
    }
    std::vector<QPointer<QWidget>> m_seeThrough;
};

void restoreOpaque(QWidget *widget)
{
    const int count = widget->property(kSeeThroughCount).toInt();
    if (count > 1) {
        widget->setProperty(kSeeThroughCount, count - 1);
        return;
    }
    const int flags = widget->property(kOpaqueFlags).toInt();
    widget->setProperty(kSeeThroughCount, QVariant());
    widget->setProperty(kOpaqueFlags, QVariant());
    setOpaqueFlags(widget, flags);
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

PictureRun::~PictureRun() = default;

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

bool PictureRun::isOpaque(const QWidget *widget)
{
    if (widget->property(kSeeThroughCount).toInt() > 0)
        return widget->property(kOpaqueFlags).toInt() != 0;
    return widget->testAttribute(Qt::WA_OpaquePaintEvent) || widget->autoFillBackground();
}

bool PictureRun::paintsPicture(const QWidget *widget)
{
    const PictureRun *run = widget ? of(widget) : nullptr;
    return run && !run->m_grabbing;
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
    const bool starting = m_look.isRest();
    m_look = {};
    for (const Source &s : m_sources)
        m_look = m_look.then(s.look);
    if (m_look.isRest()) {
        finish(tellRunsAround);
        return;
    }
    // Taken now when it shows, else as it is shown: a widget built with its entrance is not laid
    // out yet. One that has shown nothing so far (see grab()) takes it as it comes in sight.
    const bool comesInSight
        = !starting && m_picture.isNull() && !m_grabQueued && m_look.opacity > 0.0 && !m_widget->size().isEmpty();
    const bool grabbed = (starting || comesInSight) && m_widget->isVisible();
    if (grabbed)
        grab();
    else if (starting)
        holdAll();
    m_widget->update();
    QEvent changed(lookChangedEvent());
    QCoreApplication::sendEvent(m_widget, &changed);
    if (!grabbed && tellRunsAround)
        showInRunsAround();
}

void PictureRun::seeThrough(QWidget *widget)
{
    if (makeSeeThrough(widget))
        m_cleared.emplace_back(widget);
}

void PictureRun::holdAll()
{
    seeThrough(m_widget);
    for (QObject *child : m_widget->children()) {
        if (child->isWidgetType())
            hold(static_cast<QWidget *>(child));
    }
}

void PictureRun::hold(QWidget *child)
{
    if (child->isWindow() || child->testAttribute(Qt::WA_ForceUpdatesDisabled))
        return;
    child->setUpdatesEnabled(false);
    m_held.emplace_back(child);
    seeThrough(child);
    for (QWidget *w : child->findChildren<QWidget *>()) {
        if (!w->isWindow())
            seeThrough(w);
    }
}

void PictureRun::let(QWidget *child)
{
    // A child being deleted has left its pointers already: only a live one is found.
    const auto it = std::ranges::find_if(m_held, [child](const QPointer<QWidget> &w) { return w == child; });
    if (it == m_held.end())
        return;
    m_held.erase(it);
    child->setUpdatesEnabled(true);
    std::erase_if(m_cleared, [child](const QPointer<QWidget> &w) {
        if (w && (w == child || child->isAncestorOf(w))) {
            restoreOpaque(w);
            return true;
        }
        return false;
    });
}

void PictureRun::release()
{
    for (const QPointer<QWidget> &w : m_cleared) {
        if (w)
            restoreOpaque(w);
    }
    for (const QPointer<QWidget> &w : m_held) {
        if (w)
            w->setUpdatesEnabled(true);
    }
    m_cleared.clear();
    m_held.clear();
}

void PictureRun::grab()
{
    // The children and their backgrounds come back for the picture.
    release();
    m_grabQueued = false;
    if (m_widget->size().isEmpty()) {
        // Nothing to show until it is laid out; a resize takes the picture then.
        m_picture = QPixmap();
        holdAll();
        return;
    }
    if (m_look.opacity <= 0.0) {
        // Out of sight, as a page fading in is at its first frame: the picture waits for the first
        // look that shows it, and the runs around learn that it shows nothing now.
        m_picture = QPixmap();
        holdAll();
        showInRunsAround();
        return;
    }
    const double ratio = m_widget->devicePixelRatioF();
    m_picture = QPixmap(m_widget->size() * ratio);
    m_picture.setDevicePixelRatio(ratio);
    m_picture.fill(Qt::transparent);
    {
        // Widget by widget: Qt's own pass leaves out all that a run around this one holds.
        const BackgroundsBack backgrounds(m_widget);
        QPainter painter(&m_picture);
        m_grabbing = true;
        paintWidgetTree(m_widget, painter, QPoint(), m_widget->rect());
        m_grabbing = false;
    }
    holdAll();
    showInRunsAround();
}

void PictureRun::retake(const QRect &area)
{
    // A whole picture on its way covers this too.
    if (m_picture.isNull() || m_grabQueued || m_grabbing)
        return;
    release();
    {
        const BackgroundsBack backgrounds(m_widget);
        QPainter painter(&m_picture);
        painter.setCompositionMode(QPainter::CompositionMode_Clear);
        painter.fillRect(area, Qt::transparent);
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        m_grabbing = true;
        paintWidgetTree(m_widget, painter, QPoint(), area);
        m_grabbing = false;
    }
    holdAll();
    m_widget->update();
    showInRunsAround();
}

void PictureRun::showInRunsAround()
{
    if (!m_widget->isVisible())
        return;
    // The nearest run around shows this one; it tells the ones around it in turn.
    for (QWidget *outer = m_widget->parentWidget(); outer; outer = outer->parentWidget()) {
        if (PictureRun *run = of(outer)) {
            run->retake(QRect(m_widget->mapTo(outer, QPoint()), m_widget->size()));
            return;
        }
        if (outer->isWindow())
            return;
    }
}

void PictureRun::grabLater()
{
    if (m_grabQueued)
        return;
    m_grabQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_finished && m_grabQueued) {
                grab();
                m_widget->update();
            }
        },
        Qt::QueuedConnection);
}

void PictureRun::finish(bool tellRunsAround)
{
    m_finished = true;
    m_widget->removeEventFilter(this);
    release();
    m_picture = QPixmap();
    m_widget->update();
    QEvent changed(lookChangedEvent());
    QCoreApplication::sendEvent(m_widget, &changed);
    // At rest it paints itself, also in the picture of a run around it.
    if (tellRunsAround)
        showInRunsAround();
    deleteLater();
}

bool PictureRun::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_widget || m_finished || m_grabbing)
        return false;
    switch (event->type()) {
    case QEvent::ChildAdded:
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            hold(static_cast<QWidget *>(child));
        return false;
    case QEvent::ChildRemoved:
        // A child taken elsewhere paints again; one being deleted is no longer watched.
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            let(static_cast<QWidget *>(child));
        return false;
    case QEvent::Show:
        grab();
        return false;
    case QEvent::Resize:
        // Children are laid out after this event: a widget that has some takes its picture once
        // they are, one without takes it at once, so its next paint finds one.
        if (m_widget->findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            grabLater();
        else
            grab();
        return false;
    case QEvent::Paint:
        break;
    default:
        return false;
    }
    if (m_picture.isNull() && m_look.opacity > 0.0)
        grabLater();
    // With none taken yet the widget paints nothing.
    if (m_picture.isNull() || m_look.opacity <= 0.0)
        return true;
    QPainter painter(m_widget);
    const QTransform transform = m_look.transformAbout(QRectF(m_widget->rect()).center());
    if (!transform.isIdentity())
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setTransform(transform);
    painter.setOpacity(std::min(m_look.opacity, 1.0));
    painter.drawPixmap(QPointF(), m_picture);
    return true;
}

} // namespace ivra::ui
