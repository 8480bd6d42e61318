#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace ivra::study {

// Runs refresh once on the event loop's next turn however often it is asked for before then:
// the refresh replaces the widgets whose tap asked for it, so that tap's handler returns first.
class QueuedRefresh {
public:
    QueuedRefresh(QObject *owner, std::function<void()> refresh);
    void request();

private:
    QObject *m_owner;
    std::function<void()> m_refresh;
    bool m_queued = false;
};

// Empties content for a rebuild: its child widgets go (later, as one of them may be handling
// the event that asked for it) and so does its layout.
void clearForRebuild(QWidget *content);

} // namespace ivra::study
