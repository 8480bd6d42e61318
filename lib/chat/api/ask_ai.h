#pragma once

#include <chat/engine/api/chat_topic.h>

#include <optional>

class QWidget;

namespace ivra::ui {
class Haptics;
}

namespace ivra::chat {

// How a feature opens the tutor chat about its material: the topic waits in one slot until the
// next chat page takes it.
class IvraAskAI {
public:
    // The topic the next chat page takes; at most one, the latest stored.
    static std::optional<IvraChatTopic> pending;

    // A light tap on haptics, stores the topic as pending and pushes the route "chat" over
    // context's page. Returns at once.
    static void open(QWidget *context, ui::Haptics &haptics, IvraChatTopic topic);

    // The pending topic, emptying the slot: each stored topic reaches exactly one chat page.
    [[nodiscard]] static std::optional<IvraChatTopic> take();
};

} // namespace ivra::chat
