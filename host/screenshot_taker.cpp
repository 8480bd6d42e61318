#include "screenshot_taker.h"

#include <core/clock.h>
#include <core/log.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace ivra::host {

ScreenshotTaker::ScreenshotTaker(QString path, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
{
    QCoreApplication::instance()->installEventFilter(this);
    singleShot(kGiveUpMs, this, [this] {
        if (m_seenWindow)
            return;
        log(QStringLiteral("No window was shown; no screenshot written"));
        QCoreApplication::exit(1);
    });
}

bool ScreenshotTaker::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show && !m_seenWindow) {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (widget && widget->isWindow()) {
            m_seenWindow = true;
            singleShot(kSettleMs, this, [this, window = QPointer(widget)] { capture(window); });
        }
    }
    return QObject::eventFilter(watched, event);
}

void ScreenshotTaker::capture(QWidget *window)
{
    const QFileInfo target(m_path);
    const bool written = window && QDir().mkpath(target.absolutePath()) && window->grab().save(m_path, "PNG");
    log(written ? QStringLiteral("Screenshot written to ") + target.absoluteFilePath()
                : QStringLiteral("Could not write the screenshot to ") + target.absoluteFilePath());
    QCoreApplication::exit(written ? 0 : 1);
}

} // namespace ivra::host
