/*
 * Waits for the app's first window to come to rest, saves its picture and ends the event loop with
 * the outcome as exit code. The event filter picks the window and starts the poll timer, poll()
 * decides when it is at rest, and capture() finishes the run. The object must exist before the
 * window is shown, since it learns of the window only from its Show event.
 */
#include "screenshot_taker.h"
#include "host_log.h"

#include <core/loaded_objects.h>
#include <core/peak_memory.h>
#include <ui/paint/first_frame.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPixmap>
#include <QWidget>

namespace ivra::host {

ScreenshotTaker::ScreenshotTaker(QString path, QElapsedTimer started, std::function<bool()> isMoving, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
    , m_started(started)
    , m_isMoving(std::move(isMoving))
    , m_poll(this)
{
    // A filter on the application object sees the events of the widgets too, so nobody has to pass
    // the window in.
    QCoreApplication::instance()->installEventFilter(this);
    connect(&m_poll, &Timer::timeout, this, &ScreenshotTaker::poll);
    singleShot(kGiveUpMs, this, [this] {
        if (m_window)
            return;
        log(lcHost(), QStringLiteral("No window was shown; no screenshot written"));
        QCoreApplication::exit(1);
    });
}

bool ScreenshotTaker::eventFilter(QObject *watched, QEvent *event)
{
    // Child widgets get Show events as well, hence the isWindow() test below; once a window is
    // held, later ones such as dialogs are passed over.
    if (event->type() == QEvent::Show && !m_window) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->isWindow()) {
            m_window = widget;
            m_shownAtMs = clock().elapsedMs();
            m_poll.start(kPollMs);
            ui::afterFirstFrame(widget, this, [this] {
                log(lcHost(),
                    QStringLiteral("First frame painted after %1 ms (peak memory %2 MB, %3 shared objects)")
                        .arg(m_started.elapsed())
                        .arg(double(peakResidentBytes()) / 1e6, 0, 'f', 1)
                        .arg(loadedSharedObjects()));
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void ScreenshotTaker::poll()
{
    const qint64 now = clock().elapsedMs();
    // Any movement restarts the quiet time. If quiet begins at 200 ms and polls come every 16 ms,
    // the one at 312 ms is the first to reach kQuietMs; movement at 248 ms would start the count
    // anew. m_settledMs keeps the beginning of the quiet, so the logged time leaves out the wait
    // that confirmed it.
    if (m_isMoving()) {
        m_quietSinceMs = -1;
    } else if (m_quietSinceMs < 0) {
        m_quietSinceMs = now;
        m_settledMs = m_started.elapsed();
    }
    const bool settled = m_quietSinceMs >= 0 && now - m_quietSinceMs >= kQuietMs;
    if (!settled && now - m_shownAtMs < kSettleCapMs)
        return;
    m_poll.stop();
    log(lcHost(),
        settled ? QStringLiteral("Settled after %1 ms").arg(m_settledMs)
                : QStringLiteral("Still moving after %1 ms, captured anyway").arg(m_started.elapsed()));
    capture();
}

void ScreenshotTaker::capture()
{
    const QFileInfo target(m_path);
    // m_window turns null if the window was destroyed meanwhile; the chain then stops before
    // grab() and the run ends with exit code 1.
    const bool written = m_window && QDir().mkpath(target.absolutePath()) && m_window->grab().save(m_path, "PNG");
    log(lcHost(),
        written ? QStringLiteral("Screenshot written to ") + target.absoluteFilePath()
                : QStringLiteral("Could not write the screenshot to ") + target.absoluteFilePath());
    QCoreApplication::exit(written ? 0 : 1);
}

} // namespace ivra::host
