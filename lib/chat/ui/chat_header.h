#pragma once

#include <chat/engine/api/chat_topic.h>

#include <QWidget>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace ivra::kit {
class HeldShadows;
class IvraRoundIcon;
} // namespace ivra::kit

namespace ivra::chat {

// The chat's header: back, the tutor's picture, name and role, history and new chat; below,
// what the chat is about when it has a titled topic.
class ChatHeader final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> back;
        std::function<void()> history;
        std::function<void()> newChat;
    };
    // glows: of what holds the header, with room around it, which paints the avatar's glow.
    ChatHeader(QWidget *parent, kit::HeldShadows &glows, Actions actions);

    void setTopic(const std::optional<IvraChatTopic> &topic);
    // The topic strip's text, empty when there is none.
    [[nodiscard]] QString topicText() const { return m_topicText; }
    [[nodiscard]] kit::IvraRoundIcon *backButton() const { return m_back; }
    [[nodiscard]] kit::IvraRoundIcon *historyButton() const { return m_history; }
    [[nodiscard]] kit::IvraRoundIcon *newChatButton() const { return m_newChat; }

private:
    Actions m_actions;
    QVBoxLayout *m_column;
    kit::IvraRoundIcon *m_back;
    kit::IvraRoundIcon *m_history;
    kit::IvraRoundIcon *m_newChat;
    QWidget *m_strip = nullptr;
    QString m_topicText;
};

} // namespace ivra::chat
