#pragma once

#include <core/clock.h>

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

namespace ivra::host {

// Headless runs: once the first window has been shown and has settled (no animation that ends
// is running and the splash is gone, for a few frames in a row), writes a PNG of it and ends
// the event loop (exit code 0 when written, 1 otherwise). Logs the time to the first painted
// frame (with the peak memory and the shared objects mapped then) as it happens, and the time to
// settle.
class ScreenshotTaker final : public QObject {
    Q_OBJECT
public:
    // Quiet this long counts as settled: a finished transition may start the next one a frame later.
    static constexpr int kQuietMs = 100;
    static constexpr int kPollMs = 16;
    // A page whose animations never end is captured anyway.
    static constexpr int kSettleCapMs = 10000;
    // A run that never shows a window must still end.
    static constexpr int kGiveUpMs = 60000;

    // started runs from the start of the program; the logged times count from it. isMoving
    // says whether the app's window is still changing.
    ScreenshotTaker(QString path, QElapsedTimer started, std::function<bool()> isMoving, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void poll();
    void capture();

    QString m_path;
    QElapsedTimer m_started;
    std::function<bool()> m_isMoving;
    QPointer<QWidget> m_window;
    Timer m_poll;
    qint64 m_shownAtMs = -1; // on the app clock, as the waits
    qint64 m_quietSinceMs = -1;
    qint64 m_settledMs = -1;
};

} // namespace ivra::host
