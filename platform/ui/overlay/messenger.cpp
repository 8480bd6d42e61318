/*
 * Turns requests for snack bars and toasts into MessageViews on one host and hands them to two
 * separate lanes, so one kind doesn't wait for the other. The messenger is a child of its host,
 * which is how of() finds it while walking up from a widget. It also filters the host's events and
 * has both lanes place their messages again when the host is resized.
 */
#include "messenger.h"

#include "message_lane.h"
#include "message_view.h"

#include <ui/layout/visual_parent.h>

#include <QEvent>
#include <QLabel>
#include <QWidget>

namespace ivra::ui {

namespace {

// The QPointer clears itself when the messenger it holds is destroyed, so the next one constructed
// becomes the global one.
QPointer<Messenger> &globalMessenger()
{
    static QPointer<Messenger> messenger;
    return messenger;
}

QWidget *contentOf(const MessageLane *lane)
{
    return lane->current() ? lane->current()->content() : nullptr;
}

} // namespace

Messenger::Messenger(QWidget *host)
    : QObject(host)
    , m_host(host)
    , m_snackBars(new MessageLane(this))
    , m_toasts(new MessageLane(this))
{
    host->installEventFilter(this);
    if (!globalMessenger())
        globalMessenger() = this;
}

Messenger *Messenger::of(const QWidget *context)
{
    for (const QWidget *w = context; w; w = visualParent(w)) {
        // Direct children only: a recursive search from an outer widget could return the messenger
        // of some other host nested inside it.
        if (auto *messenger = w->findChild<Messenger *>(QString(), Qt::FindDirectChildrenOnly))
            return messenger;
    }
    return nullptr;
}

Messenger *Messenger::global()
{
    return globalMessenger();
}

void Messenger::showSnackBar(QWidget *content, const SnackBarOptions &options)
{
    MessageView::Style style;
    style.edge = MessageView::Style::Edge::Bottom;
    style.fullWidth = true;
    style.margin = options.margin;
    style.padding = options.padding;
    style.backgroundColor = options.backgroundColor;
    style.cornerRadius = options.cornerRadius;
    style.durationMs = options.durationMs;
    m_snackBars->enqueue(new MessageView(m_host, content, style));
}

void Messenger::showSnackBar(const QString &text, const SnackBarOptions &options)
{
    auto *label = new QLabel(text);
    // Wrapping makes the label's height depend on its width, which MessageView::place() asks for,
    // so a long text grows the bar in height.
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: white;"));
    showSnackBar(label, options);
}

void Messenger::hideCurrentSnackBar()
{
    m_snackBars->hideCurrent();
}

QWidget *Messenger::currentSnackBar() const
{
    return contentOf(m_snackBars);
}

void Messenger::showToast(QWidget *content, const ToastOptions &options)
{
    MessageView::Style style;
    const bool top = options.position == ToastOptions::Position::Top;
    style.edge = top ? MessageView::Style::Edge::Top : MessageView::Style::Edge::Bottom;
    style.fullWidth = false;
    // Only the chosen edge gets a margin, so the toast is centred over the host's full width. With
    // a margin of 50 on a host 600 high, a bottom toast ends at row 549. Padding and background
    // keep the style's defaults, so the content brings its own look.
    style.margin = top ? QMargins(0, options.margin, 0, 0) : QMargins(0, 0, 0, options.margin);
    style.durationMs = options.durationMs;
    m_toasts->enqueue(new MessageView(m_host, content, style));
}

QWidget *Messenger::currentToast() const
{
    return contentOf(m_toasts);
}

bool Messenger::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_host && event->type() == QEvent::Resize) {
        m_snackBars->place();
        m_toasts->place();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ivra::ui
