#pragma once

#include <chat/engine/chat_message.h>

#include <QWidget>

#include <functional>
#include <memory>

class QVBoxLayout;

namespace ivra::kit {
class HeldShadows;
class IvraRichText;
} // namespace ivra::kit
namespace ivra::ui {
class Haptics;
}

namespace ivra::chat {

class ChatButton;
class ChatWorking;

// A row of the conversation: one message's bubble, as wide as the list, the bubble at most
// maxShare of it and at most maxWidth.
class ChatBubbleRow : public QWidget {
    Q_OBJECT
public:
    ChatBubbleRow(QWidget *parent, std::shared_ptr<IvraChatMessage> message);
    [[nodiscard]] const std::shared_ptr<IvraChatMessage> &message() const { return m_message; }
    // Shows the message's current state; status is the working line for a busy answer.
    virtual void sync(const QString &status) = 0;

protected:
    std::shared_ptr<IvraChatMessage> m_message;
};

// The tutor's bubble: the working indicator, the growing or finished answer with a copy button,
// or the failure with a retry action. haptics feels the taps on copy and retry.
class ChatAiBubble final : public ChatBubbleRow {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> retry;
        std::function<void(QString)> copy;
    };
    // glows: of the list, which paints the avatar's glow.
    ChatAiBubble(QWidget *parent, kit::HeldShadows &glows, std::shared_ptr<IvraChatMessage> message, Actions actions,
        ui::Haptics &haptics);
    void sync(const QString &status) override;

    [[nodiscard]] kit::IvraRichText *answer() const { return m_answer; }
    [[nodiscard]] ChatWorking *working() const { return m_working; }
    [[nodiscard]] ChatButton *retryButton() const { return m_retry; }
    [[nodiscard]] ChatButton *copyButton() const { return m_copy; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Body;
    void fitWidth();

    Actions m_actions;
    ui::Haptics &m_haptics;
    Body *m_body;
    QVBoxLayout *m_content;
    ChatWorking *m_working = nullptr;
    kit::IvraRichText *m_answer = nullptr;
    QWidget *m_failure = nullptr;
    ChatButton *m_retry = nullptr;
    ChatButton *m_copy;
};

// The student's bubble on the trailing side: photo, file chip and text.
class ChatUserBubble final : public ChatBubbleRow {
    Q_OBJECT
public:
    ChatUserBubble(QWidget *parent, std::shared_ptr<IvraChatMessage> message);
    void sync(const QString &) override { }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Body;
    Body *m_body;
};

} // namespace ivra::chat
