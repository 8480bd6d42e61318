/*
 * Shows the slot's current entry as a ready image and turns input into signals. refresh() renders
 * once per entry change and keeps the result; painting and link lookup then use that same result,
 * so a click matches what is on screen. A left press stays a click until the pointer has moved far
 * enough to be a drag, and the release reports one or the other.
 */
#include "widget_window.h"

#include <model/texts.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ivra::widgets {

WidgetWindow::WidgetWindow(WidgetSlot *slot, qreal scale)
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnBottomHint)
    , m_slot(slot)
    , m_scale(scale)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // The host holds the window in a unique_ptr, so closing it must not delete it as well.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    const IvraWidgetKind &kind = slot->kind();
    // Without a text of its own a name reads as its key, never as nothing.
    setAccessibleName(ivraLocalizedString(kind.nameKey, kind.nameKey));
    setAccessibleDescription(ivraLocalizedString(kind.descriptionKey, kind.descriptionKey));
    setFixedSize((ivraDesignSize(slot->placement().family) * scale).toSize());
    connect(slot, &WidgetSlot::entryChanged, this, &WidgetWindow::refresh);
    refresh();
}

void WidgetWindow::refresh()
{
    if (!m_slot)
        return;
    IvraRenderRequest request { .kind = m_slot->placement().kind, .family = m_slot->placement().family };
    request.entry = m_slot->entry();
    // Rendered in device pixels: scale 1 on a screen of ratio 2 gives an image twice the window's
    // size, which paintEvent() fits into rect().
    request.scale = m_scale * devicePixelRatioF();
    m_rendered = ivraRender(request);
    update();
}

QUrl WidgetWindow::linkAt(const QPointF &pos) const
{
    // Tap targets are in design units: at scale 1.5 a click at (150, 75) is looked up at (100,
    // 50).
    const QPointF point = pos / m_scale;
    for (const IvraTapTarget &target : m_rendered.targets) {
        if (target.rect.contains(point))
            return target.url;
    }
    return m_rendered.link;
}

void WidgetWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Source mode replaces the old pixels; blending a transparent colour over them would change
    // nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QRectF(rect()), m_rendered.image);
}

void WidgetWindow::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_pressAt = event->globalPosition().toPoint();
    m_dragOffset = event->globalPosition().toPoint() - pos();
}

void WidgetWindow::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragOffset)
        return;
    const QPoint global = event->globalPosition().toPoint();
    if (m_pressAt && (global - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    // From here on it is a drag, even if the pointer returns to where it was pressed.
    m_pressAt.reset();
    move(global - *m_dragOffset);
}

void WidgetWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = m_pressAt.has_value();
    m_pressAt.reset();
    m_dragOffset.reset();
    if (click)
        Q_EMIT linkActivated(linkAt(event->position()));
    else
        Q_EMIT moved(pos());
}

void WidgetWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // A key press has no position, so it opens the widget's own link and not a tile's.
        Q_EMIT linkActivated(m_rendered.link);
        return;
    case Qt::Key_Menu:
        Q_EMIT menuRequested(mapToGlobal(rect().center()));
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void WidgetWindow::contextMenuEvent(QContextMenuEvent *event)
{
    Q_EMIT menuRequested(event->globalPos());
}

} // namespace ivra::widgets
