#include "leftover_objects.h"

#include <core/clock.h>

#include <QCoreApplication>
#include <QNetworkReply>
#include <QThread>
#include <QTimer>

#include <mutex>
#include <unordered_set>

// QtCore's table of object hooks (private header qhooks_p.h); its layout is a stable interface
// that debugging tools rely on.
extern quintptr qtHookData[];

namespace ivra::test {

namespace {

enum HookIndex { AddQObject = 3, RemoveQObject = 4 };
using ObjectHook = void (*)(QObject *);

std::mutex g_mutex;
std::unordered_set<QObject *> g_made;
Qt::HANDLE g_mainThread = nullptr;
ObjectHook g_nextAdd = nullptr;
ObjectHook g_nextRemove = nullptr;

void objectMade(QObject *object)
{
    // Objects of other threads belong to Qt's workers and may be mid-destruction at any time.
    if (QThread::currentThreadId() == g_mainThread) {
        const std::lock_guard lock(g_mutex);
        g_made.insert(object);
    }
    if (g_nextAdd)
        g_nextAdd(object);
}

void objectGone(QObject *object)
{
    {
        const std::lock_guard lock(g_mutex);
        g_made.erase(object);
    }
    if (g_nextRemove)
        g_nextRemove(object);
}

QString owner(const QObject *object)
{
    const QObject *parent = object->parent();
    if (!parent)
        return QStringLiteral("no parent");
    const QString name = parent->objectName();
    return QStringLiteral("in %1%2").arg(QLatin1String(parent->metaObject()->className()),
        name.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(name));
}

QString describe(QObject *object)
{
    if (auto *reply = qobject_cast<QNetworkReply *>(object))
        return QStringLiteral("QNetworkReply %1 (%2, %3)")
            .arg(reply->url().toString(), reply->isRunning() ? QStringLiteral("running") : QStringLiteral("finished"),
                owner(reply));
    // An idle timer with an owner is a member waiting for use (a shared frame timer, a service's
    // retry); one with no owner lives in a waiting coroutine's frame or was lost.
    if (auto *timer = qobject_cast<Timer *>(object))
        return timer->isActive() || !timer->parent()
            ? QStringLiteral("ivra::Timer of %1 ms (%2)").arg(timer->interval()).arg(owner(timer))
            : QString();
    auto *timer = qobject_cast<QTimer *>(object);
    // A clock timer's own QTimer is told under its owner; an idle QTimer is a member waiting for use.
    if (!timer || !timer->isActive() || qobject_cast<Timer *>(timer->parent()))
        return {};
    return QStringLiteral("QTimer of %1 ms (%2)").arg(timer->interval()).arg(owner(timer));
}

} // namespace

void followObjects()
{
    g_mainThread = QThread::currentThreadId();
    g_nextAdd = reinterpret_cast<ObjectHook>(qtHookData[AddQObject]);
    g_nextRemove = reinterpret_cast<ObjectHook>(qtHookData[RemoveQObject]);
    qtHookData[AddQObject] = reinterpret_cast<quintptr>(&objectMade);
    qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&objectGone);
}

void startCountingLeftovers()
{
    const std::lock_guard lock(g_mutex);
    g_made.clear();
}

QStringList leftoverTimersAndReplies()
{
    // What was handed to deleteLater() is gone at the loop's next turn: not a leftover.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const std::lock_guard lock(g_mutex);
    QStringList found;
    for (QObject *object : g_made)
        if (const QString line = describe(object); !line.isEmpty())
            found.append(line);
    found.sort();
    return found;
}

} // namespace ivra::test
