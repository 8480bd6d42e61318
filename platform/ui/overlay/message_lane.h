#pragma once

#include <core/clock.h>

#include <QObject>
#include <QPointer>

#include <deque>

namespace ivra::ui {

class MessageView;

// Shows messages of one kind one at a time: each stays for its duration (one without a duration
// until it is hidden), then the next in line comes. Hiding the current one brings the next at once while it fades out.
class MessageLane final : public QObject {
    Q_OBJECT
public:
    explicit MessageLane(QObject *parent);

    void enqueue(MessageView *view);
    void hideCurrent();
    [[nodiscard]] MessageView *current() const { return m_current; }
    // The host was resized.
    void place();

private:
    void showNext();

    QPointer<MessageView> m_current;
    std::deque<QPointer<MessageView>> m_queue;
    Timer m_timer;
};

} // namespace ivra::ui
