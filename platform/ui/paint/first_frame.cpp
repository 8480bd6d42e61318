#include "first_frame.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace ivra::ui {

namespace {

class FirstFrameWatch final : public QObject {
public:
    FirstFrameWatch(QWidget *window, QObject *context, std::function<void()> done)
        : QObject(window)
        , m_window(window)
        , m_context(context)
        , m_done(std::move(done))
    {
        // The native window may not exist yet: the filter sees it once it does.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && watched->isWindowType() && watched == m_window->windowHandle()
            && m_window->windowHandle()->isExposed()) {
            qApp->removeEventFilter(this);
            // Queued: the exposure paints the window only once this filter has returned.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_context)
                        m_done();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    QPointer<QObject> m_context;
    std::function<void()> m_done;
};

} // namespace

void afterFirstFrame(QWidget *window, QObject *context, std::function<void()> done)
{
    new FirstFrameWatch(window, context, std::move(done));
}

} // namespace ivra::ui
