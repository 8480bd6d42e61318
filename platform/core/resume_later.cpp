/*
 * Queues suspended coroutines and resumes them from posted event loop turns, or all together in
 * resumeWaitingNow(). A posted turn carries only its entry's number, so if the entry was drained
 * meanwhile the turn finds nothing and returns.
 */
#include "resume_later.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <deque>
#include <utility>

namespace ivra {

namespace {

struct Waiting {
    quint64 id;
    std::coroutine_handle<> handle;
};

// Numbered, so a posted turn never resumes a later coroutine whose frame reuses the address
// of one resumeWaitingNow() already finished.
struct WaitingList {
    std::deque<Waiting> entries;
    quint64 nextId = 0;
};

WaitingList &waitingList()
{
    static WaitingList list;
    return list;
}

void resumeIfWaiting(quint64 id)
{
    auto &entries = waitingList().entries;
    const auto it = std::find_if(entries.begin(), entries.end(), [id](const Waiting &w) { return w.id == id; });
    if (it == entries.end())
        return;
    const std::coroutine_handle<> handle = it->handle;
    // Erased before resuming: the coroutine may call resumeLater() and change the deque, which
    // would invalidate the iterator.
    entries.erase(it);
    handle.resume();
}

} // namespace

void resumeLater(std::coroutine_handle<> handle)
{
    WaitingList &list = waitingList();
    const quint64 id = list.nextId++;
    list.entries.push_back({ id, handle });
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [id] { resumeIfWaiting(id); }, Qt::QueuedConnection);
}

void resumeWaitingNow()
{
    auto &entries = waitingList().entries;
    // Tested afresh each round, as a resumed coroutine may add entries; a coroutine that requeues
    // itself endlessly would keep this from returning.
    while (!entries.empty()) {
        const std::coroutine_handle<> handle = entries.front().handle;
        entries.pop_front();
        handle.resume();
    }
}

int waitingToResume()
{
    return int(waitingList().entries.size());
}

} // namespace ivra
